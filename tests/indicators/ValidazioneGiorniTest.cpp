/*
 * Tests the check on a days box: Controlla returns an empty message for a whole number from 1 to
 * 32767 and a message naming the fault otherwise, and Giorni returns the value to use. The C
 * locale makes "." the decimal point.
 */
#include "indicators/ValidazioneGiorni.h"
#include <QLocale>
#include <gtest/gtest.h>

TEST(ValidazioneGiorni, CheckWhenLeavingTheBoxAndValueOnOk)
{
    QLocale::setDefault(QLocale::c());
    const QString numerico = QStringLiteral("Giorni deve essere numerico");
    const QString positivo = QStringLiteral("Giorni deve essere > 0");
    const QString troppi = QStringLiteral("Giorni deve essere compreso tra 1 e 32767");
    const QString frazione = QStringLiteral("Giorni deve essere un numero intero di giorni (es. 14)");
    struct Caso { const char *testo; QString messaggio; int16_t giorni; };
    // Giorni gives 0 for fractions, non-numbers and values over 32767, but passes -3 through.
    // "14.0" counts as whole, and "1e9" is numeric but out of range.
    const Caso casi[] = {
        {"14", {}, 14},
        {" 20 ", {}, 20},
        {"2.5", frazione, 0}, // a period is a whole number of days
        {"3.5", frazione, 0},
        {"0.4", frazione, 0},
        {"14.0", {}, 14},
        {"0", positivo, 0},
        {"-3", positivo, -3},
        {"abc", numerico, 0},
        {"", numerico, 0},
        {"32767", {}, 32767},
        {"32767.5", frazione, 0},
        {"40000", troppi, 0},
        {"1e9", troppi, 0},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(ValidazioneGiorni::Controlla(QString::fromUtf8(c.testo)), c.messaggio) << c.testo;
        EXPECT_EQ(ValidazioneGiorni::Giorni(QString::fromUtf8(c.testo)), c.giorni) << c.testo;
    }
    QLocale::setDefault(QLocale::system());
}
