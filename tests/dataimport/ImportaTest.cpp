// The price writers: day and security codes, price rows, groups, securities made by hand.
#include "ArchivioImport.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/Importa.h"

class ImportaTest : public ArchivioImport {};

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
