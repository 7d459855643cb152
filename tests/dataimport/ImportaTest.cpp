// The price writers: day and security codes, price rows, groups, securities made by hand.
#include "ArchivioImport.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/Importa.h"
#include <sqlite3.h>
#include <limits>
#include <vector>

class ImportaTest : public ArchivioImport {
protected:
    // Securities "Titolo t" with ticker "Tt", t from 0; their codes.
    static std::vector<int16_t> creaTitoli(Importa &w, int quanti)
    {
        std::vector<int16_t> codici;
        for (int t = 0; t < quanti; ++t) {
            QString n = QStringLiteral("Titolo %1").arg(t), k = QStringLiteral("T%1").arg(t);
            codici.push_back(w.TrovaCreaTitolo(n, k, nullptr));
        }
        return codici;
    }
};

TEST_F(ImportaTest, CodiciDeiGiorniEDeiTitoli)
{
    Importa w(BancaDati());
    EXPECT_EQ(w.TrovaCodGiorno(QDate(2004, 1, 5)), 1);
    EXPECT_EQ(w.TrovaCodGiorno(QDate(2004, 1, 2)), 2);
    EXPECT_EQ(w.TrovaCodGiorno(QDate(2004, 1, 5)), 1);
    EXPECT_EQ(conta("Giorno"), 2);
    QString n = "Alfa", t = "ALF";
    EXPECT_EQ(w.TrovaCreaTitolo(n, t, nullptr), 1);
    QString n2 = "Beta", t2 = " BET ";
    EXPECT_EQ(w.TrovaCreaTitolo(n2, t2, nullptr), 2);
    QString n3 = "Altro nome", t3 = "alf";       // tickers compare without regard to case
    EXPECT_EQ(w.TrovaCreaTitolo(n3, t3, nullptr), 1);
    EXPECT_EQ(valore("SELECT desc_titolo FROM Titolo WHERE cod_titolo = 1").toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(valore("SELECT cod_yahoo FROM Titolo WHERE cod_titolo = 2").toString(), QStringLiteral("BET"));

    BancaDati().exec("INSERT INTO Giorno (cod_giorno, Data) VALUES (32767, '1990-01-01')");
    try {
        w.TrovaCodGiorno(QDate(1990, 1, 2));
        FAIL() << "a day code beyond 32767 was made";
    } catch (const ErroreImportazione &e) {
        EXPECT_EQ(e.numero(), ErroreImportazione::Overflow);
    }
}

// The codes a writer remembers go with a transaction that rolls back: the
// day made there is gone, and its code goes to the next new day.
TEST_F(ImportaTest, UnGiornoAnnullatoNonERicordato)
{
    Importa w(BancaDati());
    QString n = "Alfa", t = "ALF";
    const int16_t cod = w.TrovaCreaTitolo(n, t, nullptr);
    {
        SqlTransaction annullata(BancaDati());
        EXPECT_EQ(w.TrovaCodGiorno(QDate(2004, 1, 5)), 1);
    }
    SqlTransaction transazione(BancaDati());
    EXPECT_EQ(w.TrovaCodGiorno(QDate(2004, 1, 2)), 1);
    const int16_t giorno = w.TrovaCodGiorno(QDate(2004, 1, 5));
    EXPECT_EQ(giorno, 2);
    w.SalvaChiusura(cod, giorno, 15000, 1000, 14000, 13000, 16000);
    transazione.commit();
    EXPECT_EQ(valore("SELECT Data FROM Giorno WHERE cod_giorno = 2").toString(), QStringLiteral("2004-01-05"));
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 5)));
}

TEST_F(ImportaTest, UnaSecondaRigaAggiornaLaPrima)
{
    Importa w(BancaDati());
    QString n = "Alfa", t = "ALF";
    const int16_t cod = w.TrovaCreaTitolo(n, t, nullptr);
    const int16_t giorno = w.TrovaCodGiorno(QDate(2004, 1, 5));
    EXPECT_FALSE(w.EsisteChiusura(cod, giorno));
    w.SalvaChiusura(cod, giorno, 15000, 1000, 14000, 13000, 16000);
    EXPECT_TRUE(w.EsisteChiusura(cod, giorno));
    w.SalvaChiusura(cod, giorno, 25000, 2000, 24000, 23000, 26000);
    EXPECT_EQ(conta("Chiusura"), 1);
    const auto r = riga("ALF", QDate(2004, 1, 5));
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->chiusura, 2.5);
    EXPECT_DOUBLE_EQ(r->apertura, 2.4);
    EXPECT_DOUBLE_EQ(r->minimo, 2.3);
    EXPECT_DOUBLE_EQ(r->massimo, 2.6);
    EXPECT_EQ(r->volume, 2000);
}

TEST_F(ImportaTest, GruppiDelTitolo)
{
    Importa w(BancaDati());
    for (const char *g : {"Italia", "Azioni", "Banche", "Grandi"})
        w.AggiungiGruppoMercato(g);
    w.AggiungiGruppoMercato("");
    w.AggiungiGruppoMercato("italia");
    EXPECT_EQ(conta("Gruppo_Titolo"), 4);

    QString n = "Alfa", t = "ALF";
    Importa::Gruppi quattro{"Italia", "Azioni", "Banche", "Grandi"};
    w.TrovaCreaTitolo(n, t, &quattro);
    EXPECT_EQ(gruppi("ALF"), QStringList({"Italia", "Azioni", "Banche", "Grandi"}));

    // No group column: the stored groups stay.
    w.TrovaCreaTitolo(n, t, nullptr);
    EXPECT_EQ(gruppi("ALF"), QStringList({"Italia", "Azioni", "Banche", "Grandi"}));

    // N/A in any case means no group, and the caller sees it cleared.
    Importa::Gruppi na{"n/A", "Azioni", "", "N/a"};
    w.TrovaCreaTitolo(n, t, &na);
    EXPECT_TRUE(na[0].isEmpty());
    EXPECT_TRUE(na[3].isEmpty());
    EXPECT_EQ(gruppi("ALF"), QStringList({"<null>", "Azioni", "<null>", "<null>"}));
    EXPECT_EQ(conta("Gruppo_Titolo"), 4);
}

TEST_F(ImportaTest, TitoloCreatoAMano)
{
    Importa w(BancaDati());
    QString codice = "CODICELUNGO123", nome = " Alfa ";
    EXPECT_EQ(w.CreaTitolo(codice, nome), 1);
    EXPECT_EQ(codice, QStringLiteral("CODICELUNG"));
    EXPECT_EQ(valore("SELECT desc_titolo FROM Titolo WHERE cod_yahoo = 'CODICELUNG'").toString(), QStringLiteral("Alfa"));
    QString altro = "X", stesso = "ALFA";
    EXPECT_EQ(w.CreaTitolo(altro, stesso), 1);
    EXPECT_EQ(conta("Titolo"), 1);
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("Titolo creato correttamente."));
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Nessuna);
    EXPECT_EQ(messaggi.messaggi[1].testo, QStringLiteral("Già esiste un titolo con questo nome."));
    EXPECT_EQ(messaggi.messaggi[1].icona, Messaggi::Icona::Errore);
}

TEST_F(ImportaTest, RecordMetastockNelPeriodo)
{
    Importa w(BancaDati());
    QString n = "Alfa", t = "ALF";
    const int16_t cod = w.TrovaCreaTitolo(n, t, nullptr);
    const QDate da(2004, 1, 5), al(2004, 1, 7);
    for (float data : {1040104.f, 1040105.f, 1040106.f, 1040107.f, 1040108.f})
        w.ImportaRecordMetastock({data, 1.5f, 1.75f, 1.25f, 1.5f, 1000.f, 0.f}, cod, da, al);
    EXPECT_EQ(conta("Chiusura"), 3);
    EXPECT_TRUE(riga("ALF", da));
    EXPECT_TRUE(riga("ALF", al));
    EXPECT_DOUBLE_EQ(riga("ALF", da)->massimo, 1.75);
    EXPECT_THROW(w.ImportaRecordMetastock({1040231.f, 1, 1, 1, 1, 0, 0}, cod, da, al), ErroreImportazione);
    EXPECT_THROW(w.ImportaRecordMetastock({1040106.f, 1, 1, 1, 1, 3e9f, 0}, cod, da, al), ErroreImportazione);
}

// A price of a binary record that the archive would keep as 0, or cannot
// hold at all, fails the record with the field named; an open of 0 is no open.
TEST_F(ImportaTest, RecordMetastockConUnPrezzoCheLArchivioNonTiene)
{
    Importa w(BancaDati());
    QString n = "Alfa", t = "ALF";
    const int16_t cod = w.TrovaCreaTitolo(n, t, nullptr);
    const QDate giorno(2004, 1, 5);
    const float inf = std::numeric_limits<float>::infinity();
    const struct { size_t campo; float valore; const char *messaggio; } casi[] = {
        {4, 0.00004f, "Il campo C è più piccolo del decimo di millesimo che l'archivio tiene: 4e-05"},
        {1, 0.00002f, "Il campo O è più piccolo del decimo di millesimo che l'archivio tiene: 2e-05"},
        {3, -0.00001f, "Il campo L è più piccolo del decimo di millesimo che l'archivio tiene: -1e-05"},
        {2, 3e38f, "Il prezzo "},
        {4, inf, "Il prezzo "},
        {4, std::numeric_limits<float>::quiet_NaN(), "Il prezzo "},
    };
    for (const auto &c : casi) {
        RecordDatiMetastock r{1040105.f, 1.5f, 1.75f, 1.25f, 1.5f, 1000.f, 0.f};
        r[c.campo] = c.valore;
        try {
            w.ImportaRecordMetastock(r, cod, giorno, giorno);
            ADD_FAILURE() << c.messaggio << ": accepted";
        } catch (const ErroreImportazione &e) {
            EXPECT_TRUE(e.descrizione().startsWith(QString::fromUtf8(c.messaggio))) << e.descrizione().toStdString();
        }
        EXPECT_EQ(conta("Chiusura"), 0) << c.messaggio;
    }
    ASSERT_TRUE(w.ImportaRecordMetastock({1040105.f, 0.f, 0.0001f, 0.0001f, 0.0001f, 1.f, 0.f}, cod, giorno, giorno));
    const auto salvata = riga("ALF", giorno);
    ASSERT_TRUE(salvata);
    EXPECT_DOUBLE_EQ(salvata->chiusura, 0.0001);
    EXPECT_DOUBLE_EQ(salvata->apertura, 0);
}

// Rows written in a transaction wait and go in key order: many securities'
// days, past the rows kept waiting at once, come out as written, and of two
// rows of one pair the later wins, whether they go in the same group or not.
TEST_F(ImportaTest, RigheDiUnaTransazioneScritteTutteEInOrdine)
{
    Importa w(BancaDati());
    constexpr int titoli = 20, giorni = 3500; // 70,000 rows, day by day as an exchange file lists them
    const std::vector<int16_t> codici = creaTitoli(w, titoli);
    {
        Importa::Transazione transazione(w);
        std::vector<int16_t> codiciGiorno;
        for (int g = 0; g < giorni; ++g)
            codiciGiorno.push_back(w.TrovaCodGiorno(QDate(2000, 1, 1).addDays(g)));
        w.SalvaChiusura(codici[3], codiciGiorno[7], 1, 1, 1, 1, 1);
        w.SalvaChiusura(codici[3], codiciGiorno[7], 2, 2, 2, 2, 2);
        for (int g = 0; g < giorni; ++g)
            for (int t = 0; t < titoli; ++t) {
                if (t == 5) // each day of this one twice, the first row wrong
                    w.SalvaChiusura(codici[t], codiciGiorno[g], 0, -1, 0, 0, 0);
                if (t != 3 || g != 7)
                    w.SalvaChiusura(codici[t], codiciGiorno[g], 10000 * (t + 1) + g, g, 0, 0, 0);
            }
        // The pair again, after the first rows went to the archive.
        w.SalvaChiusura(codici[3], codiciGiorno[7], 30000, 3, 0, 0, 0);
        EXPECT_TRUE(w.EsisteChiusura(codici[3], codiciGiorno[7]));
        transazione.commit();
    }
    EXPECT_EQ(conta("Chiusura"), titoli * giorni);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Chiusura WHERE QtaScambiate = -1").toInt(), 0);
    for (int t : {0, 3, 5, titoli - 1})
        for (int g : {0, 7, 1234, giorni - 1}) {
            const auto r = riga(QStringLiteral("T%1").arg(t), QDate(2000, 1, 1).addDays(g));
            ASSERT_TRUE(r) << t << " " << g;
            const bool coppia = t == 3 && g == 7;
            EXPECT_DOUBLE_EQ(r->chiusura, coppia ? 3.0 : (10000 * (t + 1) + g) / 10000.0) << t << " " << g;
            EXPECT_EQ(r->volume, coppia ? 3 : g) << t << " " << g;
        }
}

// Past the rows a transaction keeps in memory, sorted runs go aside and are
// merged at commit: every row written once, in the archive, and of two rows
// of one pair in different runs the later one.
TEST_F(ImportaTest, RigheOltreLaMemoriaFuseAllaFine)
{
    Importa w(BancaDati());
    constexpr int titoli = 70, giorni = 30500; // 2,135,000 rows: past the 2,097,152 kept in memory
    const std::vector<int16_t> codici = creaTitoli(w, titoli);
    {
        Importa::Transazione transazione(w);
        std::vector<int16_t> codiciGiorno;
        for (int g = 0; g < giorni; ++g)
            codiciGiorno.push_back(w.TrovaCodGiorno(QDate(1950, 1, 1).addDays(g)));
        for (int g = 0; g < giorni; ++g)
            for (int t = 0; t < titoli; ++t)
                w.SalvaChiusura(codici[t], codiciGiorno[g], 10000 * (t + 1) + g, g, 0, 0, 0);
        // Pairs of the first run again, in the rows still in memory.
        w.SalvaChiusura(codici[3], codiciGiorno[7], 30000, 3, 0, 0, 0);
        w.SalvaChiusura(codici[0], codiciGiorno[0], 40000, 4, 0, 0, 0);
        transazione.commit();
    }
    EXPECT_EQ(conta("Chiusura"), titoli * giorni);
    for (int t : {0, 3, 5, titoli - 1})
        for (int g : {0, 7, 29999, giorni - 1}) {
            const auto r = riga(QStringLiteral("T%1").arg(t), QDate(1950, 1, 1).addDays(g));
            ASSERT_TRUE(r) << t << " " << g;
            const bool tre = t == 3 && g == 7, zero = t == 0 && g == 0;
            EXPECT_DOUBLE_EQ(r->chiusura, tre ? 3.0 : zero ? 4.0 : (10000 * (t + 1) + g) / 10000.0) << t << " " << g;
            EXPECT_EQ(r->volume, tre ? 3 : zero ? 4 : g) << t << " " << g;
        }
}

// Rows waiting when the engine ends the transaction go with it: none is
// written afterwards outside a transaction.
TEST_F(ImportaTest, RigheInAttesaVannoConLaTransazioneAnnullata)
{
    Importa w(BancaDati());
    QString n = "Alfa", t = "ALF";
    const int16_t cod = w.TrovaCreaTitolo(n, t, nullptr);
    const int16_t giorno = w.TrovaCodGiorno(QDate(2004, 1, 5));
    {
        Importa::Transazione transazione(w);
        w.SalvaChiusura(cod, giorno, 15000, 1000, 14000, 13000, 16000);
        BancaDati().exec("ROLLBACK");
        w.SalvaChiusura(cod, giorno, 15000, 1000, 14000, 13000, 16000);
        EXPECT_THROW(transazione.commit(), DbError);
    }
    EXPECT_EQ(conta("Chiusura"), 0);
}

// A daily row the archive refuses ends the file's transaction, even when
// the rows go while the file is still read: those waiting with it cannot be
// told apart, so nothing of the file stays.
TEST_F(ImportaTest, UnaRigaRifiutataAnnullaLaTransazione)
{
    Importa w(BancaDati());
    const std::vector<int16_t> codici = creaTitoli(w, 20);
    BancaDati().exec("CREATE TRIGGER no_chiusura BEFORE INSERT ON Chiusura WHEN NEW.QtaScambiate = 99 "
                     "BEGIN SELECT RAISE(ABORT, 'no'); END");
    for (const int giorni : {10, 3500}) { // refused at commit, or while rows are still written
        bool rifiutata = false;
        {
            Importa::Transazione transazione(w);
            for (int g = 0; g < giorni; ++g) {
                const int16_t giorno = w.TrovaCodGiorno(QDate(2004, 1, 1).addDays(g));
                for (const int16_t cod : codici) {
                    try {
                        w.SalvaChiusura(cod, giorno, 15000, g == 5 && cod == codici[7] ? 99 : 1, 0, 0, 0);
                    } catch (const DbError &) {
                        rifiutata = true; // an import goes on with its next line
                    }
                }
            }
            try {
                transazione.commit();
            } catch (const DbError &) {
                rifiutata = true;
            }
        }
        EXPECT_TRUE(rifiutata) << giorni;
        EXPECT_EQ(conta("Chiusura"), 0) << giorni;
        EXPECT_TRUE(sqlite3_get_autocommit(BancaDati().handle())) << giorni;
    }
}
