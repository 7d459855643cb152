// Every text the program hands to the translation has an English entry.
// The program's sources are read as a stream of tokens; a text is a string
// literal given as the first argument of TraduciMessaggio or of one of the
// program's own functions that pass their first argument on to it.
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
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

// The translating functions: TraduciMessaggio, the marker of texts
// translated later, and every function whose first text parameter goes on
// to one of them. Names are kept per file and qualified by their namespace
// or class for calls from other files.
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
    bool chiamata(const Sorgente &s, qsizetype k) const
    {
        const QString nome = s.t[k].valore;
        if (s.e(k - 1, ".") || s.e(k - 1, "->"))
            return false;
        if (nome == u"TraduciMessaggio")
            return true;
        if (s.e(k - 1, "::"))
            return k >= 2 && qualificati_.contains(s.t[k - 2].valore + QStringLiteral("::") + nome);
        return locali_.value(s.file).contains(nome);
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
                const QString parametro = primoTesto(s, k + 2, fine);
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
                    locali_[s.file].insert(nome);
                    nuovi = true;
                }
                if (!ambito.isEmpty() && !qualificati_.contains(ambito + QStringLiteral("::") + nome)) {
                    qualificati_.insert(ambito + QStringLiteral("::") + nome);
                    nuovi = true;
                }
            }
        }
        return nuovi;
    }

    // The name of the first parameter declared as a QString or a char pointer.
    static QString primoTesto(const Sorgente &s, qsizetype da, qsizetype a)
    {
        bool testo = false;
        QString ultimo;
        for (qsizetype j = da; j < a; ++j) {
            const Token &x = s.t[j];
            if (x.tipo == Token::Nome && (x.valore == u"QString" || x.valore == u"char"))
                testo = true;
            else if (x.tipo == Token::Nome)
                ultimo = x.valore;
            if (x.valore == u"," || x.valore == u"=" || j + 1 == a) {
                if (testo && !ultimo.isEmpty() && ultimo != u"const")
                    return ultimo;
                if (x.valore == u",")
                    testo = false, ultimo.clear();
                else
                    return QString();
            }
        }
        return QString();
    }

    // Whether the body calls a translating function with the parameter as
    // its first argument (as it stands, trimmed or decoded).
    bool passaAvanti(const Sorgente &s, const QString &p, qsizetype da, qsizetype a) const
    {
        for (qsizetype j = da; j < a; ++j) {
            if (s.t[j].tipo != Token::Nome || !s.e(j + 1, "(") || !chiamata(s, j))
                continue;
            qsizetype x = j + 2;
            if (s.e(x, "QString") && s.e(x + 1, "::") && s.e(x + 2, "fromUtf8") && s.e(x + 3, "("))
                x += 4;
            if (s.e(x, p) && (s.e(x + 1, ")") || s.e(x + 1, ",") || s.e(x + 1, ".")))
                return true;
        }
        return false;
    }

    QHash<QString, QSet<QString>> locali_;
    QSet<QString> qualificati_;
};

struct Uso {
    QString testo, dove;
    bool composto;
};

QList<Sorgente> sorgentiDelProgramma()
{
    QList<Sorgente> out;
    for (const char *cartella : {"core", "chart", "indicators", "shell", "trading", "dataimport", "app"}) {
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

QList<Uso> testiTradotti(const QList<Sorgente> &sorgenti)
{
    const Traduttori traduttori(sorgenti);
    QList<Uso> usi;
    for (const Sorgente &s : sorgenti)
        for (qsizetype k = 0; k + 1 < s.t.size(); ++k) {
            if (s.t[k].tipo != Token::Nome || !s.e(k + 1, "(") || !traduttori.chiamata(s, k))
                continue;
            if (const auto l = letterale(s, k + 2))
                usi.append({l->first, s.file + u':' + QString::number(s.t[k].riga),
                            !s.e(l->second, ")") && !s.e(l->second, ",")});
        }
    return usi;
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
