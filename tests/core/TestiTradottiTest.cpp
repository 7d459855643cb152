// Every text the program hands to the translation has an English entry.
// The program's sources are read as a stream of tokens; a text is a string
// literal given as the first argument of TraduciMessaggio or of one of the
// program's own functions that pass their first argument on to it.
#include "core/ErroreNumerato.h"
#include "core/FileGruppoLavoro.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/KeyedCollection.h"
#include "core/Sqlite.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/LettoreBinario.h"
#include "TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Token {
    enum Tipo { Nome, Testo, Segno, Altro } tipo;
    QString valore;
    int riga;
};

QString leggiTesto(const QString &s, qsizetype &i)
{
    QString r;
    while (i < s.size() && s[i] != u'"') {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar e = s[i + 1];
            r += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
            i += 2;
        } else {
            r += s[i++];
        }
    }
    ++i;
    return r;
}

// Comments and preprocessor lines are dropped; adjacent string literals join.
QList<Token> tokens(const QString &s)
{
    QList<Token> out;
    int riga = 1;
    bool inizioRiga = true;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto aggiungi = [&](Token::Tipo t, const QString &v) {
        if (t == Token::Testo && !out.isEmpty() && out.last().tipo == Token::Testo)
            out.last().valore += v;
        else
            out.append({t, v, riga});
        inizioRiga = false;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\n') {
            ++riga;
            inizioRiga = true;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (s.mid(i, 2) == u"//") {
            while (i < n && s[i] != u'\n')
                ++i;
        } else if (s.mid(i, 2) == u"/*") {
            const qsizetype fine = s.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = fine < 0 ? n : fine + 2;
            riga += int(QStringView(s).mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'#' && inizioRiga) {
            while (i < n && s[i] != u'\n') {
                if (s[i] == u'\\' && i + 1 < n && s[i + 1] == u'\n')
                    ++riga, ++i;
                ++i;
            }
        } else if (c == u'"') {
            ++i;
            aggiungi(Token::Testo, leggiTesto(s, i));
        } else if (c == u'\'') {
            for (++i; i < n && s[i] != u'\''; ++i)
                if (s[i] == u'\\')
                    ++i;
            ++i;
            aggiungi(Token::Altro, QString());
        } else if (c.isLetter() || c == u'_' || c.isDigit()) {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || (c.isDigit() && (s[j] == u'.' || s[j] == u'\''))))
                ++j;
            const QString parola = s.mid(i, j - i);
            i = j;
            // u"..", u8"..", L".." are literals with a prefix.
            if (i < n && s[i] == u'"' && (parola == u"u" || parola == u"u8" || parola == u"U" || parola == u"L")) {
                ++i;
                aggiungi(Token::Testo, leggiTesto(s, i));
            } else {
                aggiungi(c.isDigit() ? Token::Altro : Token::Nome, parola);
            }
        } else if (s.mid(i, 2) == u"::" || s.mid(i, 2) == u"->") {
            aggiungi(Token::Segno, s.mid(i, 2));
            i += 2;
        } else {
            aggiungi(Token::Segno, QString(c));
            ++i;
        }
    }
    return out;
}

struct Sorgente {
    QString file;
    QList<Token> t;
    bool e(qsizetype k, const QString &v) const { return k >= 0 && k < t.size() && t[k].valore == v && t[k].tipo != Token::Testo; }
    // The index where argument n of the call whose "(" is at k starts.
    qsizetype argomento(qsizetype k, int n) const
    {
        for (qsizetype j = k + 1; n > 0 && j < t.size(); ++j) {
            if (e(j, "(") || e(j, "{"))
                j = chiusa(j);
            else if (e(j, ")"))
                return t.size();
            else if (e(j, ","))
                --n;
            if (n == 0)
                return j + 1;
        }
        return k + 1;
    }
    // Index of the bracket closing the one at k.
    qsizetype chiusa(qsizetype k) const
    {
        const QString apre = t[k].valore, chiude = apre == u"(" ? QStringLiteral(")") : QStringLiteral("}");
        int livello = 0;
        for (qsizetype j = k; j < t.size(); ++j) {
            if (t[j].tipo != Token::Segno)
                continue;
            if (t[j].valore == apre)
                ++livello;
            else if (t[j].valore == chiude && --livello == 0)
                return j;
        }
        return t.size() - 1;
    }
};

// A literal given as an argument starting at k: "..", QStringLiteral(".."),
// QString::fromUtf8(".."), QLatin1String(".."); the index after it.
std::optional<std::pair<QString, qsizetype>> unLetterale(const Sorgente &s, qsizetype k)
{
    if (k < s.t.size() && s.t[k].tipo == Token::Testo)
        return std::pair{s.t[k].valore, k + 1};
    const QList<QStringList> involucri = {{"QStringLiteral"}, {"QString", "::", "fromUtf8"}, {"QLatin1String"},
                                          {"QLatin1StringView"}, {"QString"}};
    for (const QStringList &inv : involucri) {
        qsizetype j = k;
        bool ok = true;
        for (const QString &p : inv)
            ok = ok && s.e(j++, p);
        if (ok && s.e(j, "(") && j + 2 < s.t.size() && s.t[j + 1].tipo == Token::Testo && s.e(j + 2, ")"))
            return std::pair{s.t[j + 1].valore, j + 3};
    }
    return std::nullopt;
}

// Literals joined with "+" make one text.
std::optional<std::pair<QString, qsizetype>> letterale(const Sorgente &s, qsizetype k)
{
    auto l = unLetterale(s, k);
    while (l && s.e(l->second, "+"))
        if (const auto altro = unLetterale(s, l->second + 1))
            l = std::pair{l->first + altro->first, altro->second};
        else
            break;
    return l;
}

// The translating functions: TraduciMessaggio and every function whose
// first text parameter goes on to one of them, with the place of that
// parameter. Names are kept per file and qualified by their namespace or
// class for calls from other files.
class Traduttori {
public:
    explicit Traduttori(const QList<Sorgente> &sorgenti)
    {
        for (bool nuovi = true; nuovi;) {
            nuovi = false;
            for (const Sorgente &s : sorgenti)
                nuovi = cerca(s) || nuovi;
        }
    }
    // Whether the name at k (followed by "(") calls a translating function.
    bool chiamata(const Sorgente &s, qsizetype k) const { return !testi(s, k).isEmpty(); }
    // The places of the translated texts among the arguments of the call at k; none for another call.
    QList<int> testi(const Sorgente &s, qsizetype k) const
    {
        const QString nome = s.t[k].valore;
        if (s.e(k - 1, ".") || s.e(k - 1, "->"))
            return {};
        if (nome == u"TraduciMessaggio")
            return {0};
        if (nome == u"TraduciConteggio") // the text for one, then the text for any other count
            return {1, 2};
        int posto = -1;
        if (s.e(k - 1, "::"))
            posto = k >= 2 ? qualificati_.value(s.t[k - 2].valore + QStringLiteral("::") + nome, -1) : -1;
        else
            posto = locali_.value(s.file).value(nome, -1);
        return posto < 0 ? QList<int>() : QList<int>{posto};
    }
    // Where the translated texts of the call at k start.
    QList<qsizetype> iniziTesti(const Sorgente &s, qsizetype k) const
    {
        QList<qsizetype> inizi;
        for (int posto : testi(s, k))
            inizi << s.argomento(k + 1, posto);
        return inizi;
    }

private:
    bool cerca(const Sorgente &s)
    {
        bool nuovi = false;
        QList<std::pair<QString, int>> spazi; // open namespaces and their brace level
        int livello = 0;
        for (qsizetype k = 0; k < s.t.size(); ++k) {
            const Token &tk = s.t[k];
            if (tk.tipo == Token::Segno && tk.valore == u"{") {
                ++livello;
            } else if (tk.tipo == Token::Segno && tk.valore == u"}") {
                --livello;
                if (!spazi.isEmpty() && spazi.last().second == livello)
                    spazi.removeLast();
            } else if (tk.valore == u"namespace" && s.e(k + 2, "{")) {
                spazi.append({s.t[k + 1].valore, livello});
            } else if (tk.valore == u"namespace" && s.e(k + 1, "{")) {
                spazi.append({QString(), livello});
            } else if (tk.tipo == Token::Nome && s.e(k + 1, "(") && !s.e(k - 1, ".") && !s.e(k - 1, "->")) {
                const qsizetype fine = s.chiusa(k + 1);
                qsizetype corpo = fine + 1;
                while (s.e(corpo, "const") || s.e(corpo, "override") || s.e(corpo, "noexcept"))
                    ++corpo;
                if (!s.e(corpo, "{"))
                    continue;
                const auto [parametro, posto] = primoTesto(s, k + 2, fine);
                if (parametro.isEmpty() || !passaAvanti(s, parametro, corpo, s.chiusa(corpo)))
                    continue;
                QString ambito;
                if (s.e(k - 1, "::") && k >= 2)
                    ambito = s.t[k - 2].valore;
                else
                    for (const auto &[nome, l] : spazi)
                        if (!nome.isEmpty())
                            ambito = nome;
                const QString nome = tk.valore;
                if (!locali_[s.file].contains(nome)) {
                    locali_[s.file].insert(nome, posto);
                    nuovi = true;
                }
                if (!ambito.isEmpty() && !qualificati_.contains(ambito + QStringLiteral("::") + nome)) {
                    qualificati_.insert(ambito + QStringLiteral("::") + nome, posto);
                    nuovi = true;
                }
            }
        }
        return nuovi;
    }

    // The name and place of the first parameter declared as a QString or a char pointer.
    static std::pair<QString, int> primoTesto(const Sorgente &s, qsizetype da, qsizetype a)
    {
        bool testo = false;
        QString ultimo;
        int posto = 0;
        for (qsizetype j = da; j < a; ++j) {
            const Token &x = s.t[j];
            if (x.tipo == Token::Nome && (x.valore == u"QString" || x.valore == u"char"))
                testo = true;
            else if (x.tipo == Token::Nome)
                ultimo = x.valore;
            if (x.valore == u"," || x.valore == u"=" || j + 1 == a) {
                if (testo && !ultimo.isEmpty() && ultimo != u"const")
                    return {ultimo, posto};
                if (x.valore == u",")
                    testo = false, ultimo.clear(), ++posto;
                else
                    return {};
            }
        }
        return {};
    }

    // Whether the body calls a translating function with the parameter as
    // its text (as it stands, trimmed or decoded).
    bool passaAvanti(const Sorgente &s, const QString &p, qsizetype da, qsizetype a) const
    {
        for (qsizetype j = da; j < a; ++j) {
            if (s.t[j].tipo != Token::Nome || !s.e(j + 1, "(") || !chiamata(s, j))
                continue;
            for (qsizetype x : iniziTesti(s, j)) {
                if (s.e(x, "QString") && s.e(x + 1, "::") && s.e(x + 2, "fromUtf8") && s.e(x + 3, "("))
                    x += 4;
                if (s.e(x, p) && (s.e(x + 1, ")") || s.e(x + 1, ",") || s.e(x + 1, ".")))
                    return true;
            }
        }
        return false;
    }

    QHash<QString, QHash<QString, int>> locali_;
    QHash<QString, int> qualificati_;
};

struct Uso {
    QString testo, dove;
    bool composto;
};

QList<Sorgente> sorgentiDelProgramma()
{
    QList<Sorgente> out;
    for (const char *cartella : {"core", "finestre", "chart", "indicators", "shell", "trading", "dataimport", "app"}) {
        QDirIterator it(QStringLiteral(VELARIX_SOURCE_DIR "/") + QLatin1String(cartella),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString nome = QDir(QStringLiteral(VELARIX_SOURCE_DIR)).relativeFilePath(f.fileName());
            out.append({nome, tokens(QString::fromUtf8(f.readAll()))});
        }
    }
    return out;
}

// Wrappers that make a text of a literal: what they hold is the text itself.
const QSet<QString> involucri = {QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
                                 QStringLiteral("QLatin1StringView"), QStringLiteral("QString"),
                                 QStringLiteral("fromUtf8"), QStringLiteral("arg")};

// The literals between da and a that make up the text: those inside a call of
// `tradotti` are translated, those given to any other function (a settings
// key, a column name) are not shown; both are left out.
QList<std::pair<QString, int>> letteraliMostrati(const Sorgente &s, qsizetype da, qsizetype a, const Traduttori &tradotti)
{
    QList<std::pair<QString, int>> out;
    for (qsizetype j = da; j < a; ++j) {
        if (s.t[j].tipo == Token::Nome && s.e(j + 1, "(") && (tradotti.chiamata(s, j) || !involucri.contains(s.t[j].valore)))
            j = s.chiusa(j + 1);
        else if (s.t[j].tipo == Token::Testo)
            out.append({s.t[j].valore, s.t[j].riga});
    }
    return out;
}

// A text put in a variable before the variable is used: the literals
// assigned or appended to the name given as the argument at x of the call at
// k, in the function around the call; with `tradotti`, only those it shows
// (letteraliMostrati).
QList<std::pair<QString, int>> assegnati(const Sorgente &s, qsizetype k, qsizetype x,
                                         const Traduttori *tradotti = nullptr)
{
    if (s.e(x, "QString") && s.e(x + 1, "::") && s.e(x + 2, "fromUtf8") && s.e(x + 3, "("))
        x += 4;
    if (x >= s.t.size() || s.t[x].tipo != Token::Nome || !(s.e(x + 1, ")") || s.e(x + 1, ",") || s.e(x + 1, ".")))
        return {};
    const QString nome = s.t[x].valore;
    QList<std::pair<QString, int>> out;
    int livello = 0;
    for (qsizetype j = k - 1; j > 0 && livello >= 0; --j) {
        if (s.e(j, "}"))
            ++livello;
        else if (s.e(j, "{"))
            --livello;
        else if (s.t[j].tipo == Token::Nome && s.t[j].valore == nome && (s.e(j + 1, "=") || s.e(j + 1, "+")))
        {
            qsizetype fine = j + 2;
            while (fine < s.t.size() && !s.e(fine, ";"))
                ++fine;
            if (tradotti)
                out += letteraliMostrati(s, j + 2, fine, *tradotti);
            else
                for (qsizetype v = j + 2; v < fine; ++v)
                    if (s.t[v].tipo == Token::Testo)
                        out.append({s.t[v].valore, s.t[v].riga});
        }
    }
    return out;
}

QList<Uso> testiTradotti(const QList<Sorgente> &sorgenti)
{
    const Traduttori traduttori(sorgenti);
    QList<Uso> usi;
    for (const Sorgente &s : sorgenti)
        for (qsizetype k = 0; k + 1 < s.t.size(); ++k) {
            if (s.t[k].tipo != Token::Nome || !s.e(k + 1, "(") || !traduttori.chiamata(s, k))
                continue;
            for (const qsizetype inizio : traduttori.iniziTesti(s, k)) {
                if (const auto l = letterale(s, inizio))
                    usi.append({l->first, s.file + u':' + QString::number(s.t[k].riga),
                                !s.e(l->second, ")") && !s.e(l->second, ",")});
                for (const auto &[testo, riga] : assegnati(s, k, inizio))
                    usi.append({testo, s.file + u':' + QString::number(riga), false});
            }
        }
    return usi;
}

// Where a text reaches the user as it is, and which arguments hold it: the
// description of an error (shown in message boxes and import log lines), a
// message box's text and title, an import log entry, a status bar text.
const QHash<QString, std::pair<int, int>> destinazioni = {
    {QStringLiteral("ErroreImportazione"), {1, 1}}, {QStringLiteral("DbError"), {1, 1}},
    {QStringLiteral("ErroreNumerato"), {1, 1}},     {QStringLiteral("CollectionError"), {1, 1}},
    {QStringLiteral("mostra"), {0, 1}},             {QStringLiteral("Aggiungi"), {0, 0}},
    {QStringLiteral("AggiungiSempre"), {0, 0}},     {QStringLiteral("SBGraficoTesto"), {1, 1}},
    {QStringLiteral("Stato"), {1, 1}},
};
// Files only the command-line tools reach; they speak English, as their usage does.
const QSet<QString> soloStrumenti = {QStringLiteral("core/ArchivioVuoto.cpp"),
                                     QStringLiteral("core/SchemaArchivio.cpp")};
// Shown as they are in every language: the program's name, "OK", and the notice
// of a language file that cannot be read (no translation is there to use).
const QSet<QString> invariati = {QStringLiteral("Velarix"), QStringLiteral("OK"),
                                 QStringLiteral("Language setting Problem"), QStringLiteral("Attention")};

// A literal that holds a word (two letters or more in a row), so a reader
// would read it in one language.
bool parola(const QString &testo)
{
    int lettere = 0;
    for (QChar c : testo) {
        lettere = c.isLetter() ? lettere + 1 : 0;
        if (lettere >= 2)
            return !invariati.contains(testo.trimmed());
    }
    return false;
}

// Literals holding a word that reach one of those places without passing
// through a translating function: as an argument or put into the variable
// given as one.
QStringList testiNonTradotti(const QList<Sorgente> &sorgenti)
{
    const Traduttori traduttori(sorgenti);
    QStringList out;
    for (const Sorgente &s : sorgenti) {
        if (soloStrumenti.contains(s.file))
            continue;
        for (qsizetype k = 0; k + 1 < s.t.size(); ++k) {
            // A translating function of that name is checked by the test above.
            if (s.t[k].tipo != Token::Nome || !s.e(k + 1, "(") || !destinazioni.contains(s.t[k].valore) ||
                traduttori.chiamata(s, k))
                continue;
            const auto [primo, ultimo] = destinazioni.value(s.t[k].valore);
            const qsizetype da = s.argomento(k + 1, primo);
            const qsizetype a = std::min(s.argomento(k + 1, ultimo + 1), s.chiusa(k + 1));
            QList<std::pair<QString, int>> testi = letteraliMostrati(s, da, a, traduttori);
            for (int n = primo; n <= ultimo; ++n)
                testi += assegnati(s, k, s.argomento(k + 1, n), &traduttori);
            for (const auto &[testo, riga] : testi)
                if (parola(testo))
                    out << s.file + u':' + QString::number(riga) + QStringLiteral(": ") + testo;
        }
    }
    return out;
}

} // namespace

// Texts the program has always shown with a comma in them: no key can hold
// them, so they stay Italian in every language.
const QStringList storiciConVirgola = {
    QStringLiteral("La banca dati di Velarix deve essere convertita per funzionare correttamente."),
};

TEST(TestiTradotti, EveryTranslatedTextHasAnEnglishEntry)
{
    MessaggiRegistrati messaggi;
    ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    Globale::LinguaCorrente = QStringLiteral("English");
    const QList<Uso> usi = testiTradotti(sorgentiDelProgramma());
    QStringList mancano;
    for (const Uso &u : usi) {
        const QString testo = u.testo.trimmed();
        if (testo.isEmpty())
            continue;
        if (u.composto)
            mancano << u.dove + QStringLiteral(": joined to other text before the translation: ") + testo;
        else if (testo.contains(u',') &&
                 std::none_of(storiciConVirgola.begin(), storiciConVirgola.end(),
                              [&](const QString &s) { return testo.startsWith(s); }))
            mancano << u.dove + QStringLiteral(": holds a comma, which no key can: ") + testo;
        else if (!testo.contains(u',') && !Internationalization::Traduzione(QStringLiteral("MEX"), QStringLiteral("MEX"), testo))
            mancano << u.dove + QStringLiteral(": ") + testo;
    }
    Globale::LinguaCorrente.clear();
    // The scan must see the program's messages, or it proves nothing.
    EXPECT_GT(usi.size(), 100);
    EXPECT_EQ(mancano.join(u'\n').toStdString(), "");
}

TEST(TestiTradotti, NoTextReachesTheUserUntranslated)
{
    EXPECT_EQ(testiNonTradotti(sorgentiDelProgramma()).join(u'\n').toStdString(), "");
}

TEST(TestiTradotti, ErrorsOfTheArchiveAndTheReadersSpeakTheUsersLanguage)
{
    MessaggiRegistrati messaggi;
    ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    CartellaTemporanea dir;
    const QString gruppo = dir.file(QStringLiteral("Velarix.MDW"));
    FileGruppoLavoro::Scrivi(gruppo, {QStringLiteral("utente"), QStringLiteral("parola")});
    const auto descrizione = [](const std::function<void()> &f) -> QString {
        try {
            f();
        } catch (const DbError &e) {
            return e.descrizione();
        } catch (const ErroreNumerato &e) {
            return e.descrizione();
        } catch (const ErroreImportazione &e) {
            return e.descrizione();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    const struct {
        std::function<void()> errore;
        const char *italiano, *inglese;
    } casi[] = {
        {[&] { FileGruppoLavoro::Verifica(gruppo, {QStringLiteral("utente"), QStringLiteral("altra")}); },
         "Nome utente o password dell'archivio non validi", "Not a valid account name or password"},
        {[&] { FileGruppoLavoro::Verifica(dir.file(QStringLiteral("manca.MDW")), {}); },
         "non si può leggere", "cannot be read"},
        {[] { throw ErroreNumerato::DivisionePerZero(); }, "Divisione per zero", "Division by zero"},
        {[] { KeyedCollection<int> c; c.Item(1); }, "Indice non incluso nell'intervallo", "Subscript out of range"},
        {[] {
             const QByteArray dati("\x01");
             LettoreBinario(dati, QStringLiteral("F1.DAT")).Word();
         },
         "Il file F1.DAT finisce prima del previsto (byte 2 di 1).", "The file F1.DAT ends sooner than expected (byte 2 of 1)."},
    };
    for (const QString lingua : {QStringLiteral("Italian"), QStringLiteral("English")}) {
        Globale::LinguaCorrente = lingua;
        for (const auto &c : casi) {
            const QString atteso = QString::fromUtf8(lingua == u"English" ? c.inglese : c.italiano);
            const QString testo = descrizione(c.errore);
            EXPECT_TRUE(testo.contains(atteso)) << lingua.toStdString() << ": " << testo.toStdString();
        }
    }
    Globale::LinguaCorrente.clear();
}
