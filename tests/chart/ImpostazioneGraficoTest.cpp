/*
 * Tests how a chart's setup is saved as numbered key/value rows for a security and replayed into a
 * new Grafico. The Impostazioni fixture sets global note defaults and creates security 1 "XYZ".
 * Its apri method sizes a chart and names the security, which loads whatever rows are stored.
 * righeSalvate reads the rows back and checks their numbering, and testoDi flattens rows to text
 * so a mismatch prints readably. The last test drives ImpostazioneGrafico::Riproduci against a
 * recording ComandiImpostazione with no chart at all, to pin down how each row is parsed.
 */
#include "ArchivioGrafico.h"
#include "chart/ComandiGrafico.h"
#include "chart/ComandiImpostazione.h"
#include "chart/Grafico.h"
#include "chart/ImpostazioneGrafico.h"
#include "chart/Testo.h"
#include <QLabel>

using namespace archivio_grafico;

namespace {
using Righe = ImpostazioneGrafico::Righe;

// Returns the rows stored for a code in num_riga order and expects them numbered 0, 1, 2… with no
// gap. A badly numbered row fails its EXPECT_EQ but is still collected, so the content comparison
// that follows still runs.
Righe righeSalvate(int16_t cod)
{
    auto st = BancaDati().prepare(QStringLiteral(
        "SELECT num_riga, tipo_valore, valore FROM ImpostazioneGraficoTitolo WHERE cod_titolo = ?1 ORDER BY num_riga"));
    st.bind(1, static_cast<int>(cod));
    Righe r;
    int attesa = 0;
    while (st.next()) {
        EXPECT_EQ(st.integer(0), attesa++);
        r.push_back({st.value(1).toString(), st.value(2).toString()});
    }
    return r;
}

// Writes rows straight through DBDati without a chart, so a test can plant exact or damaged
// content. An empty list wipes the stored setup.
void salvaRighe(int16_t cod, const Righe &r) { DBDati::SalvaImpostazioneGrafico(cod, r); }

class Impostazioni : public ArchivioGrafico {
protected:
    // These globals are the note font and colours a new note starts from. The expected TESTO rows
    // carry the same font name, bold and italic values.
    void SetUp() override {
        ArchivioGrafico::SetUp();
        Globale::CommentiFontName = QStringLiteral("Arial");
        Globale::CommentiFontSize = 10;
        Globale::CommentiFontBold = false;
        Globale::CommentiFontItalic = false;
        Globale::CommentiForeColor = 0;
        Globale::CommentiBackColor = 16777215;
        titolo(1, "XYZ", giorni(QDate(2003, 1, 2), 260));
    }
    // Loading happens when the name is set: after this call the saved rows have already been
    // replayed and the status line has been written.
    void apri(Grafico &g) {
        g.resize(800, 600);
        g.setNometitolo("XYZ");
    }
};

// Produces one "key=value" line per row, in order, so both content and sequence are compared.
QString testoDi(const Righe &r)
{
    QString s;
    for (const auto &x : r)
        s += x.tipo_valore + QLatin1Char('=') + x.valore + QLatin1Char('\n');
    return s;
}
} // namespace

TEST_F(Impostazioni, RigheScritteERiprodotteInUnGraficoUguale)
{
    Grafico g;
    apri(g);
    ComandiGrafico c(g);
    c.AttivaVolume();
    c.AggiungiRSI(14, 255, 0);
    c.AggiungiMedia(20, 1, 16711680, 2);
    c.AggiungiBollingerBands();
    c.ImpostaGraphStyle(1);
    Testo &nota = g.AggiungiTesto("Max", QDate(2003, 3, 5), 12.5f, 0, 16777215);
    g.AggiungiTesto("via", QDate(2003, 3, 6), 11.0f);
    // Notes are numbered from 1. Selecting note 2 ("via") and deleting it leaves only "Max" to be
    // saved.
    g.testi().setSelezionato(2);
    g.testi().CancellaSelezionato();
    // The saved FONTSIZE is read from the note's label (9.75), not from the global default of 10.
    QFont f = nota.Label()->font();
    f.setPointSizeF(9.75);
    nota.Label()->setFont(f);
    g.SalvaImpostazioneGrafico();

    // Indicator blocks come out in the order they were added. The moving average's arguments (20,
    // 1, 16711680, 2) are saved as GIORNI 20, COLORE 16711680, STILELINEA 2 and TIPOMEDIA 1. POSX
    // holds the note's date as yyyymmdd, so 5 March 2003 becomes 20030305.
    const Righe attese = {
        {"INDICATORE", "START"}, {"NOME", "VOLUME"}, {"INDICATORE", "END"},
        {"INDICATORE", "START"}, {"NOME", "RSI"}, {"GIORNI", "14"}, {"COLORE", "255"}, {"STILELINEA", "0"},
        {"INDICATORE", "END"},
        {"INDICATORE", "START"}, {"NOME", "MEDIAMOBILE"}, {"GIORNI", "20"}, {"COLORE", "16711680"},
        {"STILELINEA", "2"}, {"TIPOMEDIA", "1"}, {"INDICATORE", "END"},
        {"INDICATORE", "START"}, {"NOME", "BOLLINGERBANDS"}, {"INDICATORE", "END"},
        {"TIPO_VISUALIZZAZIONE", "1"},
        {"TESTO", "START"}, {"PACCHETTI", "1"}, {"PACCHETTO_001", "Max"}, {"COLORE", "0"},
        {"COLORESFONDO", "16777215"}, {"FONTNAME", "Arial"}, {"FONTSIZE", "9.75"}, {"FONTBOLD", "FALSE"},
        {"FONTITALIC", "FALSE"}, {"POSX", "20030305"}, {"POSY", "12.5"}, {"WIDTH", "200"}, {"HEIGHT", "100"},
        {"TESTO", "END"},
    };
    const Righe salvate = righeSalvate(1);
    EXPECT_EQ(testoDi(salvate), testoDi(attese));

    Grafico g2;
    apri(g2);
    EXPECT_TRUE(messaggi_.messaggi.empty());
    // "Step 4/4" is written only when saved rows were found and fully replayed; with no rows the
    // status stays at "Step 3/4".
    EXPECT_EQ(principale_.stato["TitleValue"], "Step 4/4 completato");
    EXPECT_TRUE(g2.pannelli().EsisteIndicatore(0));
    EXPECT_TRUE(g2.pannelli().EsisteIndicatore(1));
    EXPECT_NE(g2.indicatori().bollingerBands(), nullptr);
    ASSERT_EQ(g2.testi().Count(), 1);
    EXPECT_EQ(g2.testi().Item(1).Label()->font().pointSizeF(), 9.75);
    // A second save replaces the stored rows instead of appending to them, so the numbering starts
    // again at 0.
    g2.SalvaImpostazioneGrafico();
    EXPECT_EQ(testoDi(righeSalvate(1)), testoDi(attese)); // same rows, numbered from 0 again
}

TEST_F(Impostazioni, GraficoVuotoUnaSolaRiga)
{
    Grafico g;
    apri(g);
    // With no stored rows, a new chart defaults to style 1. Saving it still writes that one style
    // row.
    EXPECT_EQ(principale_.stato["TitleValue"], "Step 3/4 completato"); // no saved rows
    EXPECT_EQ(g.TipoGrafico(), 1);
    g.SalvaImpostazioneGrafico();
    EXPECT_EQ(testoDi(righeSalvate(1)), "TIPO_VISUALIZZAZIONE=1\n");
}

TEST_F(Impostazioni, TestiInPacchettiTornanoUguali)
{
    // This string is exactly 100 characters long and its last one is a blank. Adding " fine "
    // therefore puts blanks at positions 100 and 101, and the test expects them to survive the
    // split into packets.
    const QString cento = QString(99, QLatin1Char('a')) + QLatin1Char(' ');
    const struct {
        QString testo;
        int pacchetti;
    } casi[] = {
        {"", 0},
        {QString(100, QLatin1Char('x')), 1},
        {QString(101, QLatin1Char('x')), 2},
        {cento + QStringLiteral(" fine "), 2}, // blanks at the 100th and 101st character
        {QStringLiteral("l'indice d'oro"), 1},
        {QStringLiteral("<b>grassetto</b>\nriga due"), 1},
        // a character outside the basic plane across the 100th place stays whole
        {QString(99, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80 fine"), 2},
        {QString::fromUtf8("\xF0\x9F\x93\x88").repeated(60), 2},
    };
    // The expected packet counts follow 100-character pieces: 0 for an empty text, 1 for 100
    // characters, 2 for 101. A surrogate pair placed across position 100 (99 x's plus an emoji
    // make 101 UTF-16 units) still gives 2 packets and is read back whole, and 60 emoji (120
    // units) also give 2.
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.testo.toStdString());
        // Clears the stored setup so that each case saves and counts only its own note.
        salvaRighe(1, {});
        {
            Grafico g;
            apri(g);
            Testo &t = g.AggiungiTesto(caso.testo, QDate(2003, 3, 5), 12.5f);
            QFont f = t.Label()->font();
            // A family name containing an apostrophe, like the "l'indice d'oro" text, has to
            // survive the save and the reload unchanged.
            f.setFamily(QStringLiteral("Font d'Autore"));
            t.Label()->setFont(f);
            g.SalvaImpostazioneGrafico();
        }
        const Righe r = righeSalvate(1);
        int pacchetti = 0;
        for (const auto &x : r)
            if (x.tipo_valore.startsWith(QLatin1String("PACCHETTO_")))
                ++pacchetti;
        EXPECT_EQ(pacchetti, caso.pacchetti);
        Grafico g;
        apri(g);
        ASSERT_EQ(g.testi().Count(), 1);
        EXPECT_EQ(g.testi().Item(1).Text(), caso.testo);
        EXPECT_EQ(g.testi().Item(1).Label()->text(), caso.testo);
        // The label shows the note as plain text, so "<b>" in a note is displayed literally
        // instead of formatting it.
        EXPECT_EQ(g.testi().Item(1).Label()->textFormat(), Qt::PlainText);
        EXPECT_EQ(g.testi().Item(1).Label()->font().family(), "Font d'Autore");
        EXPECT_EQ(g.testi().Item(1).PosY, 12.5f);
    }
}

// A security without volumes keeps the volume and OBV panes saved for it: the
// next save writes them again.
TEST_F(Impostazioni, PannelliDiVolumeSenzaVolumiRestanoSalvati)
{
    // Security 2 has 60 days and a zero third argument; the comment above calls it a security
    // without volumes.
    titolo(2, "Indice", giorni(QDate(2003, 1, 2), 60, 0));
    const Righe salvate = {{"INDICATORE", "START"}, {"NOME", "VOLUME"}, {"INDICATORE", "END"},
                           {"INDICATORE", "START"}, {"NOME", "OBV"}, {"INDICATORE", "END"},
                           {"TIPO_VISUALIZZAZIONE", "1"}};
    salvaRighe(2, salvate);
    Grafico g;
    g.resize(800, 600);
    g.setNometitolo("Indice");
    // Panes 0 and 2 come back from the stored VOLUME and OBV blocks even though this security has
    // no volumes.
    EXPECT_TRUE(g.pannelli().EsisteIndicatore(0));
    EXPECT_TRUE(g.pannelli().EsisteIndicatore(2));
    g.SalvaImpostazioneGrafico();
    EXPECT_EQ(testoDi(righeSalvate(2)), testoDi(salvate));
}

// Each damaged case sits after a valid RSI block and before a style row of 3. The test expects
// loading to stop at the damage with exactly one error message, keep what was replayed before it
// (the RSI and its pane 1), skip the style row, and never report "Step 4/4".
TEST_F(Impostazioni, RigaDannosaFermaIlCaricamentoETieneIlRiprodotto)
{
    const Righe rsi = {{"INDICATORE", "START"}, {"NOME", "RSI"}, {"GIORNI", "14"}, {"COLORE", "255"},
                       {"STILELINEA", "0"}, {"INDICATORE", "END"}};
    // The damage cases are: a block with no end, a block with no NOME, a key given twice in one
    // block, a declared packet that is missing, and a colour that is not a number.
    const Righe casi[] = {
        {{"INDICATORE", "START"}, {"NOME", "MACD"}},                           // no end row
        {{"INDICATORE", "START"}, {"GIORNI", "5"}, {"INDICATORE", "END"}},     // no NOME
        {{"INDICATORE", "START"}, {"NOME", "RSI"}, {"NOME", "RSI"}, {"INDICATORE", "END"}}, // key twice
        {{"TESTO", "START"}, {"PACCHETTI", "2"}, {"PACCHETTO_001", "a"}, {"TESTO", "END"}}, // packet missing
        {{"TESTO", "START"}, {"PACCHETTI", "0"}, {"COLORE", "nero"}, {"COLORESFONDO", "0"}, {"FONTNAME", "Arial"},
         {"FONTSIZE", "8"}, {"FONTBOLD", "FALSE"}, {"FONTITALIC", "FALSE"}, {"POSX", "20030305"}, {"POSY", "1"},
         {"WIDTH", "200"}, {"HEIGHT", "100"}, {"TESTO", "END"}},                // colour not a number
    };
    for (const Righe &danno : casi) {
        SCOPED_TRACE(testoDi(danno).toStdString());
        Righe righe = rsi;
        righe.insert(righe.end(), danno.begin(), danno.end());
        righe.push_back({"TIPO_VISUALIZZAZIONE", "3"});
        salvaRighe(1, righe);
        // Messages and status left by the previous case are cleared, so the size and value checks
        // below see only this load.
        messaggi_.messaggi.clear();
        principale_.stato.clear();
        Grafico g;
        apri(g);
        // Damaged setup rows do not make the price data invalid.
        EXPECT_TRUE(g.IsDataOK());
        ASSERT_EQ(messaggi_.messaggi.size(), 1u);
        EXPECT_EQ(messaggi_.messaggi[0].testo, "Problemi riscontrati nel caricamento delle informazioni del grafico");
        EXPECT_EQ(messaggi_.messaggi[0].titolo, "Attenzione");
        EXPECT_EQ(messaggi_.messaggi[0].icona, Messaggi::Icona::Errore);
        EXPECT_EQ(g.indicatori().rsis().Count(), 1);
        EXPECT_TRUE(g.pannelli().EsisteIndicatore(1));
        EXPECT_EQ(g.TipoGrafico(), 1); // the style row after the damage was not reached
        EXPECT_NE(principale_.stato["TitleValue"], "Step 4/4 completato");
    }
}

namespace {
// Records what a replay asks for.
class ComandiRegistrati : public ComandiImpostazione {
public:
    // Each override logs only the arguments this test compares; the unnamed parameters are
    // ignored.
    void AggiungiRSI(int16_t G, int32_t, int16_t) override { log << QStringLiteral("RSI %1").arg(G); }
    void AggiungiMedia(int16_t G, int32_t T, int32_t C, int16_t S) override {
        log << QStringLiteral("MM %1 %2 %3 %4").arg(G).arg(T).arg(C).arg(S);
    }
    void AggiungiStochastic(int16_t G, int32_t Tipo, int16_t Slow, int16_t D, int32_t, int32_t, int32_t, int16_t,
                            int16_t) override {
        log << QStringLiteral("ST %1 %2 %3 %4").arg(G).arg(Tipo).arg(Slow).arg(D);
    }
    void AttivaVolume() override { log << "VOLUME"; }
    void AttivaOBV() override { log << "OBV"; }
    void AttivaMACD() override { log << "MACD"; }
    void AttivaPistaCiclica() override { log << "PICI"; }
    void AggiungiBollingerBands() override { log << "BB"; }
    // Returns a Note owned by the recorder, so the reference the replay receives stays valid for
    // as long as the recorder exists.
    Testo &AggiungiTesto(const QString &, const QDate &x, float, int32_t, int32_t) override {
        log << x.toString(Qt::ISODate);
        return nota;
    }
    void ImpostaGraphStyle(int16_t s) override { log << QStringLiteral("STILE %1").arg(s); }
    // Status updates go into the same log as commands, so the test also checks where they fall
    // relative to each command.
    void Stato(const QString &chiave, const QString &testo) override { log << chiave + QLatin1Char(':') + testo; }
    QStringList log;
    Testo nota;
};

// Wraps rows in a START/END pair of the given type, INDICATORE by default.
Righe blocco(const Righe &dentro, const char *tipo = "INDICATORE")
{
    Righe r{{tipo, "START"}};
    r.insert(r.end(), dentro.begin(), dentro.end());
    r.push_back({tipo, "END"});
    return r;
}
} // namespace

TEST(RiproduzioneImpostazioni, BlocchiLettiConNumeriIndulgenti)
{
    // In the first two cases GIORNISLOW decides the logged type: slow 1 gives "ST 14 3 1 3" (type
    // 3), and slow 3 gives "ST 14 1 3 3" (type 1).
    const struct {
        Righe righe;
        QStringList attesi;
    } casi[] = {
        {blocco({{"NOME", "STOCHASTIC"}, {"GIORNISLOW", "1"}, {"GIORNIK", "14"}, {"GIORNID", "3"}, {"METHODD", "1"},
                 {"COLORK", "255"}, {"COLORD", "230"}, {"STILELINEAK", "0"}, {"STILELINEAD", "2"}}),
         {"CurrentCursor:Loading Oscillatore Stocastico", "ST 14 3 1 3"}},
        {blocco({{"NOME", "STOCHASTIC"}, {"GIORNISLOW", "3"}, {"GIORNIK", "14"}, {"GIORNID", "3"}, {"METHODD", "1"},
                 {"COLORK", "255"}, {"COLORD", "230"}, {"STILELINEAK", "0"}, {"STILELINEAD", "2"}}),
         {"CurrentCursor:Loading Oscillatore Stocastico", "ST 14 1 3 3"}},
        // lenient numbers: blanks skipped, leading number, halves to even, no number is 0
        {blocco({{"nome", "MEDIAMOBILE"}, {"GIORNI", " 2 0.5gg"}, {"TIPOMEDIA", "x"}, {"COLORE", "12.5"},
                 {"STILELINEA", "3.5"}, {"ALTRO", "?"}}),
         {"CurrentCursor:Loading Media Mobile a  2 0.5gg giorni", "MM 20 0 12 4"}},
        {blocco({{"NOME", "BOLLINGERBANDS"}}), {"CurrentCursor:Loading ", "BB"}},
        {blocco({{"NOME", "IGNOTO"}}), {"CurrentCursor:Loading "}},
        {{{"SCONOSCIUTA", "1"}, {"TIPO_VISUALIZZAZIONE", "2.7"}}, {"STILE 3"}},
        // a date with months and days beyond their range runs on
        {blocco({{"PACCHETTI", "0"}, {"COLORE", "0"}, {"COLORESFONDO", "0"}, {"FONTNAME", "Arial"},
                 {"FONTSIZE", "8"}, {"FONTBOLD", "TRUE"}, {"FONTITALIC", "true"}, {"POSX", "20031332"},
                 {"POSY", "1"}, {"WIDTH", "20"}, {"HEIGHT", "30"}},
                "TESTO"),
         {"2004-02-01"}},
    };
    for (const auto &caso : casi) {
        ComandiRegistrati c;
        // Every non-empty replay ends with the "Step 4/4" status, which is appended to each case's
        // expected log.
        EXPECT_EQ(ImpostazioneGrafico::Riproduci(caso.righe, c), ImpostazioneGrafico::Esito::Completato);
        // In the lenient case, the lowercase key "nome" is accepted. " 2 0.5gg" reads as 20,
        // because blanks are skipped and 20.5 rounds half to even. "x" becomes 0, "12.5" becomes
        // 12, "3.5" becomes 4, and the unknown ALTRO row is ignored. The loading status quotes the
        // raw GIORNI text. In the last case, POSX 20031332 rolls month 13 into January 2004 and
        // day 32 into 1 February.
        QStringList attesi = caso.attesi;
        attesi << "TitleValue:Step 4/4 completato";
        EXPECT_EQ(c.log, attesi);
    }
    ComandiRegistrati vuoto;
    // An empty row list returns NessunaRiga and makes no call at all, not even a status update.
    EXPECT_EQ(ImpostazioneGrafico::Riproduci({}, vuoto), ImpostazioneGrafico::Esito::NessunaRiga);
    EXPECT_TRUE(vuoto.log.isEmpty());
}
