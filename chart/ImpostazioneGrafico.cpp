/*
 * Converts a chart's state to and from a flat, ordered list of type/value rows. Scrivi fills the
 * list through a Scrittore, wrapping each indicator and each note between START and END rows of
 * the same type and cutting note text into numbered packets of at most 100 characters. Riproduci
 * walks the rows, gathers each START block into a keyed collection with raccogli and hands it to
 * CaricaIndicatore or CaricaTesto, which act on the chart through ComandiImpostazione. A missing
 * key, a text that must be a number and is not, or a block with no END row throws
 * std::runtime_error, which Riproduci turns into Esito::Interrotto.
 */
#include "chart/ImpostazioneGrafico.h"
#include "chart/ComandiImpostazione.h"
#include "chart/Pannelli.h"
#include "chart/TestoCollection.h"
#include "core/Internationalization.h"
#include "core/KeyedCollection.h"
#include "core/Numeri.h"
#include "indicators/IndicatoriTitolo.h"
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace ImpostazioneGrafico {
namespace {

// The maximum number of UTF-16 code units in one stored packet of note text.
constexpr int LunghezzaPacchetto = 100;

QString T(const QString &testo) { return Internationalization::TraduciMessaggio(testo); }

// Appends rows in call order, and that order is the order the archive keeps and Riproduci replays.
class Scrittore {
public:
    void riga(const char *chiave, const QString &valore) { righe.push_back({QString::fromLatin1(chiave), valore}); }
    void riga(const char *chiave, int64_t valore) { riga(chiave, QString::number(valore)); }
    void riga(const QString &chiave, const QString &valore) { righe.push_back({chiave, valore}); }
    // The START and END values sit under the block's own type, which is how raccogli finds the
    // matching end row.
    void blocco(const char *tipo, bool inizio) { riga(tipo, QString::fromLatin1(inizio ? "START" : "END")); }
    // A block holding only a NOME row, for panes and overlays that store no parameters.
    void pannello(const char *nome) {
        blocco("INDICATORE", true);
        riga("NOME", QString::fromLatin1(nome));
        blocco("INDICATORE", false);
    }
    Righe righe;
};

QString vero(bool v) { return QString::fromLatin1(v ? "TRUE" : "FALSE"); }

// Up to four decimals with a point, no trailing zeros.
QString decimale4(double v)
{
    // Rounds with Numeri::ArrotondaMetaPari to four places, then strips zeros and any bare point.
    // For example, 12.5 gives "12.5000", then "12.5"; 10 gives "10.0000", then "10.", then "10".
    // The 'f' format always writes a point, so the stripping never eats digits before it.
    QString s = QString::number(Numeri::ArrotondaMetaPari(v, 4), 'f', 4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

void scriviTesto(Scrittore &s, const Testo &t)
{
    s.blocco("TESTO", true);
    const QString &testo = t.Text();
    // a character outside the basic plane (a surrogate pair) never splits
    // between two packets: alone, neither half can be stored
    QStringList pacchetti;
    // Cuts the text into packets of up to 100 units. For example, 250 plain characters give
    // packets of 100, 100 and 50. If unit 100 of a packet would be the high half of a pair, that
    // packet takes 99 units and the pair starts the next one. Empty text gives zero packets.
    for (qsizetype i = 0; i < testo.size();) {
        qsizetype n = std::min<qsizetype>(LunghezzaPacchetto, testo.size() - i);
        if (i + n < testo.size() && testo.at(i + n - 1).isHighSurrogate() && testo.at(i + n).isLowSurrogate())
            --n;
        pacchetti.push_back(testo.mid(i, n));
        i += n;
    }
    // The count row comes before the packets. Packet keys are zero-padded to three digits
    // (PACCHETTO_001, PACCHETTO_002, and so on), as CaricaTesto expects.
    s.riga("PACCHETTI", pacchetti.size());
    for (qsizetype k = 0; k < pacchetti.size(); ++k)
        s.riga(QStringLiteral("PACCHETTO_%1").arg(k + 1, 3, 10, QLatin1Char('0')), pacchetti.at(k));
    s.riga("COLORE", t.colore);
    s.riga("COLORESFONDO", t.coloresfondo);
    // A note without a label is written with the font details of a default QFont.
    const QFont f = t.Label() ? t.Label()->font() : QFont();
    s.riga("FONTNAME", f.family().trimmed());
    s.riga("FONTSIZE", decimale4(f.pointSizeF()));
    s.riga("FONTBOLD", vero(f.bold()));
    s.riga("FONTITALIC", vero(f.italic()));
    // POSX is written as eight digits year-month-day, which CaricaTesto reads back by position.
    // POSY is written with up to seven significant digits.
    s.riga("POSX", t.PosX.toString(QStringLiteral("yyyyMMdd")));
    s.riga("POSY", QString::number(static_cast<double>(t.PosY), 'g', 7));
    s.riga("WIDTH", t.Width);
    s.riga("HEIGHT", t.Height);
    s.blocco("TESTO", false);
}

using Blocco = KeyedCollection<QString>;

// Every read of a key goes through here, so a missing key throws and aborts the replay.
const QString &voce(const Blocco &b, const char *chiave)
{
    const QString k = QString::fromLatin1(chiave);
    if (!b.Exists(k))
        throw std::runtime_error("missing key in a settings block");
    return b.Item(k);
}

// The lenient reads use Val: a text that does not start with a number reads as 0 instead of
// throwing. The result is then converted to 16 or 32 bits by Numeri::CInt or Numeri::CLng.
double lenient(const Blocco &b, const char *chiave) { return Val(voce(b, chiave)); }
int16_t intero16(const Blocco &b, const char *chiave) { return Numeri::CInt(lenient(b, chiave)); }
int32_t intero32(const Blocco &b, const char *chiave) { return Numeri::CLng(lenient(b, chiave)); }

// A whole value converted strictly: the text must be a number.
double numero(const QString &testo)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok)
        throw std::runtime_error("not a number in a note block");
    return v;
}

// The status line is set before the indicator is added. A name matched by none of the branches
// gets an empty label and calls no command, so its block is skipped without error.
void CaricaIndicatore(const Blocco &b, ComandiImpostazione &c)
{
    const QString nome = voce(b, "NOME");
    QString cosa;
    // The stored text of the period is shown as it is; the period it reads as chooses the word.
    if (nome == QLatin1String("RSI"))
        cosa = Internationalization::TraduciConteggio(intero16(b, "GIORNI"), QStringLiteral("RSI a {1} giorno"),
                                                      QStringLiteral("RSI a {1} giorni"), voce(b, "GIORNI"));
    else if (nome == QLatin1String("MEDIAMOBILE"))
        cosa = Internationalization::TraduciConteggio(intero16(b, "GIORNI"), QStringLiteral("Media Mobile a {1} giorno"),
                                                      QStringLiteral("Media Mobile a {1} giorni"), voce(b, "GIORNI"));
    else if (nome == QLatin1String("VOLUME"))
        cosa = T(QStringLiteral("Volume"));
    else if (nome == QLatin1String("OBV") || nome == QLatin1String("MACD"))
        cosa = nome;
    else if (nome == QLatin1String("PICI"))
        cosa = T(QStringLiteral("Pista Ciclica"));
    else if (nome == QLatin1String("STOCHASTIC"))
        cosa = T(QStringLiteral("Oscillatore Stocastico"));
    c.Stato(QStringLiteral("CurrentCursor"), T(QStringLiteral("Loading")) + u' ' + cosa);

    if (nome == QLatin1String("RSI")) {
        c.AggiungiRSI(intero16(b, "GIORNI"), intero32(b, "COLORE"), intero16(b, "STILELINEA"));
    } else if (nome == QLatin1String("MEDIAMOBILE")) {
        c.AggiungiMedia(intero16(b, "GIORNI"), intero32(b, "TIPOMEDIA"), intero32(b, "COLORE"),
                        intero16(b, "STILELINEA"));
    } else if (nome == QLatin1String("VOLUME")) {
        c.AttivaVolume();
    } else if (nome == QLatin1String("OBV")) {
        c.AttivaOBV();
    } else if (nome == QLatin1String("MACD")) {
        c.AttivaMACD();
    } else if (nome == QLatin1String("BOLLINGERBANDS")) {
        c.AggiungiBollingerBands();
    } else if (nome == QLatin1String("PICI")) {
        c.AttivaPistaCiclica();
    } else if (nome == QLatin1String("STOCHASTIC")) {
        // The type argument is not stored: it is 3 when the stored slowing period is 1 and 1
        // otherwise.
        const int16_t slow = intero16(b, "GIORNISLOW");
        c.AggiungiStochastic(intero16(b, "GIORNIK"), slow == 1 ? 3 : 1, slow, intero16(b, "GIORNID"),
                             intero32(b, "METHODD"), intero32(b, "COLORK"), intero32(b, "COLORD"),
                             intero16(b, "STILELINEAK"), intero16(b, "STILELINEAD"));
    }
}

void CaricaTesto(const Blocco &b, ComandiImpostazione &c)
{
    // The date parts are read strictly from fixed positions: four digits of year, then two of
    // month, two of day.
    const QString posx = voce(b, "POSX");
    const int anno = Numeri::CInt(numero(posx.left(4)));
    const int mese = Numeri::CInt(numero(posx.mid(4, 2)));
    const int giorno = Numeri::CInt(numero(posx.mid(6, 2)));
    // months and days beyond their range run on into the next month or year
    const QDate data = QDate(anno, 1, 1).addMonths(mese - 1).addDays(giorno - 1);
    const auto y = static_cast<float>(Val(voce(b, "POSY")));

    // Packets are joined in key order from PACCHETTO_001 to the stored count; a missing packet
    // throws. A count of 0 or less gives empty text.
    const int16_t n = Numeri::CInt(numero(voce(b, "PACCHETTI")));
    QString testo;
    for (int k = 1; k <= n; ++k) {
        const QString chiave = QStringLiteral("PACCHETTO_%1").arg(k, 3, 10, QLatin1Char('0'));
        if (!b.Exists(chiave))
            throw std::runtime_error("missing text packet");
        testo += b.Item(chiave);
    }
    const int32_t colore = Numeri::CLng(numero(voce(b, "COLORE")));
    const int32_t sfondo = Numeri::CLng(numero(voce(b, "COLORESFONDO")));
    const int16_t w = Numeri::CInt(numero(voce(b, "WIDTH")));
    const int16_t h = Numeri::CInt(numero(voce(b, "HEIGHT")));
    const QString nomeFont = voce(b, "FONTNAME");
    // FONTSIZE is read leniently; a size of 0 or less keeps the label's current size. Bold and
    // italic are on only when the stored text is exactly "TRUE".
    const double dimensione = lenient(b, "FONTSIZE");
    const bool grassetto = voce(b, "FONTBOLD") == QLatin1String("TRUE");
    const bool corsivo = voce(b, "FONTITALIC") == QLatin1String("TRUE");

    // Every field is parsed before the note is added, so a bad field throws without adding a
    // half-read note. Width and height are set on the stored note; the font changes apply only
    // when the note has a label.
    Testo &t = c.AggiungiTesto(testo, data, y, colore, sfondo);
    t.Width = w;
    t.Height = h;
    if (QLabel *l = t.Label()) {
        QFont f = l->font();
        f.setFamily(nomeFont);
        if (dimensione > 0)
            f.setPointSizeF(dimensione);
        f.setBold(grassetto);
        f.setItalic(corsivo);
        l->setFont(f);
    }
}

// Collects the rows after a start row up to its end row; i moves to the end row.
Blocco raccogli(const Righe &righe, size_t &i, const QString &tipo)
{
    Blocco b;
    for (++i; i < righe.size(); ++i) {
        const auto &r = righe[i];
        if (r.tipo_valore == tipo && r.valore == QLatin1String("END"))
            return b;
        b.Add(r.valore, r.tipo_valore);
    }
    throw std::runtime_error("settings block without its end row");
}

} // namespace

double Val(const QString &testo)
{
    // All whitespace is removed first, then the leading number is taken. " 1 2.5x" reads as 12.5,
    // "-.5e2" as -50, "1e" as 1 (an exponent needs digits), and "abc" as 0.
    static const QRegularExpression spazi(QStringLiteral("\\s"));
    QString s = testo;
    s.remove(spazi);
    static const QRegularExpression numeroIniziale(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = numeroIniziale.match(s);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

Righe Scrivi(const Pannelli &pannelli, IndicatoriTitolo &indicatori, bool bollinger, int16_t graphStyle,
             const TestoCollection &testi)
{
    Scrittore s;
    // Panes are written first in a fixed order: kinds 0, 2, 4 and 5. RSI and stochastic panes get
    // no block of their own; their indicator blocks carry them.
    const std::pair<int16_t, const char *> pannelliNominati[] = {{0, "VOLUME"}, {2, "OBV"}, {4, "MACD"}, {5, "PICI"}};
    for (const auto &[tipo, nome] : pannelliNominati)
        if (pannelli.EsisteIndicatore(tipo))
            s.pannello(nome);
    for (const RSI &r : indicatori.rsis()) {
        s.blocco("INDICATORE", true);
        s.riga("NOME", QStringLiteral("RSI"));
        s.riga("GIORNI", r.Giorni());
        s.riga("COLORE", r.colore());
        s.riga("STILELINEA", r.StileLinea());
        s.blocco("INDICATORE", false);
    }
    for (const MediaMobile &m : indicatori.medieMobili()) {
        s.blocco("INDICATORE", true);
        s.riga("NOME", QStringLiteral("MEDIAMOBILE"));
        s.riga("GIORNI", m.Giorni());
        s.riga("COLORE", m.colore());
        s.riga("STILELINEA", m.StileLinea());
        s.riga("TIPOMEDIA", m.Tipo());
        s.blocco("INDICATORE", false);
    }
    for (const Stochastic &st : indicatori.stochastics()) {
        s.blocco("INDICATORE", true);
        s.riga("NOME", QStringLiteral("STOCHASTIC"));
        s.riga("GIORNISLOW", st.GiorniSlowingPeriod());
        s.riga("GIORNIK", st.GiorniPercK());
        s.riga("GIORNID", st.GiorniPercD());
        s.riga("METHODD", st.PercDMethod());
        s.riga("COLORK", st.colorePercKLine());
        s.riga("COLORD", st.colorePercDLine());
        s.riga("STILELINEAK", st.StileLineaK());
        s.riga("STILELINEAD", st.StilelineaD());
        s.blocco("INDICATORE", false);
    }
    // Bollinger bands come after all indicator blocks, followed by the style row and the notes.
    if (bollinger)
        s.pannello("BOLLINGERBANDS");
    s.riga("TIPO_VISUALIZZAZIONE", graphStyle);
    // Notes are counted from 1 and deleted ones are skipped, so on replay the remaining notes get
    // consecutive indices again.
    for (int i = 1; i <= testi.Count(); ++i)
        if (!testi.Item(i).Cancellato())
            scriviTesto(s, testi.Item(i));
    return std::move(s.righe);
}

Esito Riproduci(const Righe &righe, ComandiImpostazione &comandi)
{
    // An empty list returns before any command or status message.
    if (righe.empty())
        return Esito::NessunaRiga;
    try {
        for (size_t i = 0; i < righe.size(); ++i) {
            const auto &r = righe[i];
            if (r.tipo_valore == QLatin1String("INDICATORE") && r.valore == QLatin1String("START")) {
                // raccogli leaves i on the END row, and the loop's increment then steps past it.
                // Rows of any type other than the three recognised ones are skipped.
                const Blocco b = raccogli(righe, i, r.tipo_valore);
                CaricaIndicatore(b, comandi);
            } else if (r.tipo_valore == QLatin1String("TIPO_VISUALIZZAZIONE")) {
                // The style value is read leniently, so a non-numeric value sets style 0.
                comandi.ImpostaGraphStyle(Numeri::CInt(Val(r.valore)));
            } else if (r.tipo_valore == QLatin1String("TESTO") && r.valore == QLatin1String("START")) {
                const Blocco b = raccogli(righe, i, r.tipo_valore);
                CaricaTesto(b, comandi);
            }
        }
    } catch (const std::exception &) {
        return Esito::Interrotto;
    }
    // The final status text is set only when every row was replayed without an exception.
    comandi.Stato(QStringLiteral("TitleValue"), T(QStringLiteral("Step 4/4 completato")));
    return Esito::Completato;
}

} // namespace ImpostazioneGrafico
