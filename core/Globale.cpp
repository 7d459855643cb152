/*
 * Shared text helpers, most of them building sort keys for list-view columns. ChiaveOrdinamento
 * picks a key by column tag; the text overloads first parse a date or number through the two local
 * readers, then the value overloads turn it into a fixed-width string whose character order
 * follows the value order. The other helpers trim, filter, look up items and name files, each on
 * its own.
 */
#include "core/Globale.h"
#include "core/DBDatiQuery.h"
#include "core/Formato.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace Globale {

QString TogliSpazi(const QString &s)
{
    qsizetype inizio = 0;
    qsizetype fine = s.size();
    // Only U+0020 counts: tabs and other whitespace stay, unlike QString::trimmed. An all-blank
    // text gives an empty string.
    while (inizio < fine && s.at(inizio) == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && s.at(fine - 1) == QLatin1Char(' '))
        --fine;
    return s.mid(inizio, fine - inizio);
}

QString RaddoppiaApici(const QString &s)
{
    QString r = TogliSpazi(s);
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return r;
}

QString FiltraCarattereNumerico(const QString &c)
{
    if (c.isEmpty())
        return QString();
    const QChar primo = c.at(0);
    // Digits are tested on the first character alone, while "." and "," must be the whole text.
    if ((primo >= QLatin1Char('0') && primo <= QLatin1Char('9')) || c == QLatin1String(".") || c == QLatin1String(","))
        return c;
    return QString();
}

int IndicePerItemData(const QList<QVariant> &itemData, int valore)
{
    // The scan runs from the end so the last match wins; entries that are not whole numbers are
    // skipped.
    for (qsizetype i = itemData.size() - 1; i >= 0; --i) {
        bool ok = false;
        const qlonglong v = itemData.at(i).toLongLong(&ok);
        if (ok && v == valore)
            return static_cast<int>(i);
    }
    return 0;
}

QStringList VociComboMercati()
{
    QStringList voci{QString()};
    auto st = DBDati::ApriMercati();
    while (st.next())
        voci << st.text(0);
    return voci;
}

QStringList ElencaFileMsql(const QString &cartella)
{
    return QDir(cartella).entryList(QStringList{QStringLiteral("*.msql")}, QDir::Files, QDir::Unsorted);
}

QString NomeFileErrore(const QString &percorso)
{
    const QFileInfo f(percorso);
    // completeBaseName drops only the last suffix: "dati/agg.v2.msql" gives "dati/agg.v2.err",
    // then "dati/agg.v2-2.err" and so on while each name exists.
    const QString base = f.dir().filePath(f.completeBaseName());
    QString nome = base + QStringLiteral(".err");
    for (int n = 2; QFileInfo::exists(nome); ++n)
        nome = base + QStringLiteral("-%1.err").arg(n);
    return nome;
}

void OrdinaStringhe(QStringList &elenco)
{
    std::sort(elenco.begin(), elenco.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseSensitive) < 0;
    });
}

QString ComplementaCifre(const QString &s)
{
    QString r = s;
    for (QChar &c : r) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(u'9' - (c.unicode() - u'0'));
        else if (c == QLatin1Char('-'))
            c = QLatin1Char(' ');
    }
    return r;
}

namespace {

QDateTime leggiData(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return QDateTime();
    const QLocale locale;
    const QString breve = Formato::FormatoDataBreve();
    const QStringList formati{
        breve + QStringLiteral(" HH:mm:ss"), breve + QStringLiteral(" HH:mm"), breve,
        locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd"),
    };
    for (const QString &f : formati) {
        // Formats are tried in order and the first that parses wins, so the program's short date
        // with seconds comes before the locale formats and ISO comes last.
        const QDateTime d = locale.toDateTime(t, f);
        if (d.isValid())
            return d;
    }
    return QDateTime();
}

bool leggiNumero(const QString &testo, double &valore)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    valore = QLocale().toDouble(t, &ok);
    if (!ok)
        valore = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(valore);
}

} // namespace

QString ChiaveData(const QString &testo)
{
    const QDateTime d = leggiData(testo);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
}

QString ChiaveNumero(const QString &testo)
{
    double v = 0;
    if (!leggiNumero(testo, v))
        return QString();
    return ChiaveNumero(v);
}

QString ChiaveData(const QDate &data) { return data.isValid() ? data.toString(QStringLiteral("yyyyMMdd000000")) : QString(); }

QString ChiaveNumero(double v)
{
    if (!std::isfinite(v))
        return QString();
    // 30 integer digits, a point and 30 decimals, zero-padded.
    QString chiave = QString::number(std::fabs(v), 'f', 30);
    const qsizetype punto = chiave.indexOf(QLatin1Char('.'));
    // Example: 5 prints as "5." and 30 zeros, so punto is 1 and 29 zeros are prepended; the point
    // always lands at position 30 for values under 10^30, so keys of positive numbers compare as
    // text the way the numbers do.
    chiave.prepend(QString(std::max<qsizetype>(0, 30 - punto), QLatin1Char('0')));
    if (v < 0)
        return QLatin1Char('&') + ComplementaCifre(chiave);
    return chiave;
}

QString ChiaveOrdinamento(const QString &testo, const QString &tag)
{
    const QString t = tag.toUpper();
    if (t == QLatin1String("DATE"))
        return ChiaveData(testo);
    if (t == QLatin1String("NUMBER"))
        return ChiaveNumero(testo);
    return testo;
}

bool OrdineCrescenteDopoClic(int colonnaOrdinata, bool crescente, int colonnaCliccata)
{
    if (colonnaCliccata != colonnaOrdinata)
        crescente = false;
    return !crescente;
}

} // namespace Globale
