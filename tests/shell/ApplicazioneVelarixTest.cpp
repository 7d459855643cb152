/*
 * Checks that Protetto runs a task and passes back its result. When the task throws, Protetto
 * returns false and records exactly one error message titled "Errore". Numbered database errors
 * and numbered errors show as number and text. Any other standard exception shows its what() text.
 */
#include "TestSupport.h"
#include "core/ErroreNumerato.h"
#include "core/Sqlite.h"
#include "shell/ApplicazioneVelarix.h"
#include <gtest/gtest.h>

TEST(ApplicazioneVelarix, AnErrorInAnEventIsShownAndTheProgramGoesOn)
{
    MessaggiRegistrati messaggi;
    struct Caso {
        std::function<bool()> lavoro;
        bool esito;
        QString messaggio;
    };
    const Caso casi[] = {
        {[] { return true; }, true, QString()},
        {[]() -> bool { throw DbError(3021, QStringLiteral("No current record.")); }, false, "3021 No current record."},
        {[]() -> bool { throw ErroreNumerato::Overflow(); }, false, "6 Overflow"},
        {[]() -> bool { throw std::runtime_error("guasto"); }, false, "guasto"},
    };
    for (const Caso &c : casi) {
        // The list is cleared for each case, so the count refers to this call alone.
        messaggi.messaggi.clear();
        EXPECT_EQ(ApplicazioneVelarix::Protetto(c.lavoro), c.esito);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(messaggi.messaggi.empty());
            continue;
        }
        // ASSERT stops this case before the index below is read if the count is wrong.
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, c.messaggio);
        EXPECT_EQ(messaggi.messaggi[0].titolo, "Errore");
        EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Errore);
    }
}
