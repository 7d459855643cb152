// The number and date readers. The first line of the input is a date format
// and its separator ("DDMMYYYY|/"); every later line goes through each
// reader of numbers and dates; every four bytes of the input are read as a
// Metastock number and its date digits.
#include "FuzzSupport.h"
#include "core/ErroreNumerato.h"
#include "core/Numeri.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FloatMBF.h"
#include "dataimport/FormatoData.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/Metastock.h"
#include "dataimport/NumeroTesto.h"
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <optional>

namespace {
void numero(const QString &testo)
{
    // A field read in either convention is a finite number when it is one,
    // and not 0 when it has a digit other than 0 before any exponent.
    double v = 0;
    for (const QString &decimale : {QStringLiteral(","), QStringLiteral(".")}) {
        double campo = 0;
        if (NumeroTesto::LeggiCampo(testo, decimale, campo) != NumeroTesto::Campo::Numero)
            continue;
        if (!std::isfinite(campo))
            Fuzz::Violazione("a field read as a number is not finite");
        const QString mantissa = testo.section(QRegularExpression(QStringLiteral("[eEdD]")), 0, 0);
        if (campo == 0 && mantissa.contains(QRegularExpression(QStringLiteral("[1-9]"))))
            Fuzz::Violazione("a field with a digit not 0 read as 0");
        v = campo;
    }
    try {
        NumeroTesto::Prezzo(v);
    } catch (const ErroreImportazione &) {
    }
    if (const std::optional<int32_t> volume = NumeroTesto::Volume(v); volume && std::fabs(*volume - v) > 0.5)
        Fuzz::Violazione("a volume is not the nearest whole number");
    try {
        Numeri::CLng(v);
        Numeri::CInt(v);
    } catch (const ErroreNumerato &) {
    }
}

void dataMetastock(double valore)
{
    if (Metastock::DataRecord(valore) != Metastock::ConvertiDataMetastock(Metastock::CifreData(valore)))
        Fuzz::Violazione("a record's date differs from the date of its digits");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    QByteArray testo = Fuzz::Dati(dati, dimensione);
    const QList<QByteArray> formato = Fuzz::PrimaRiga(testo).split('|');
    std::optional<FormatoData> lettore;
    try {
        lettore.emplace(QString::fromUtf8(formato.value(0)), QString::fromUtf8(formato.value(1)));
    } catch (const ErroreImportazione &) {
    }
    int lette = 0;
    for (const QByteArray &grezza : testo.split('\n')) {
        if (++lette > 64)
            break;
        const QString riga = QString::fromUtf8(grezza);
        numero(riga);
        if (lettore)
            lettore->Converti(riga);
        ImportaDati::LeggiData(riga);
        Metastock::ConvertiDataMetastock(riga);
    }
    for (size_t i = 0; i + 4 <= dimensione && i < 256; i += 4) {
        dataMetastock(FloatMBF::InIEEE(dati + i));
        float ieee;
        std::memcpy(&ieee, dati + i, 4);
        dataMetastock(ieee);
    }
    return 0;
}
