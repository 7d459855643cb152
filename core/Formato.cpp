/*
 * Formats and reads numbers and short dates in the default locale. Format parses a pattern into a
 * Modello and gets rounded digits from cifre. It then trims optional decimals and leading zeros,
 * groups thousands and adds the sign and percent. Numero and Singolo give shortest round-trip text
 * without grouping, which Leggi parses back with the same locale options.
 */
#include "core/Formato.h"
#include "core/Numeri.h"
#include "core/SpaziValore.h"
#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

namespace Formato {

namespace {

struct Modello {
    int interiMin = 0;
    bool raggruppa = false;
    bool punto = false;
    int decimaliMin = 0;
    int decimaliMax = 0;
    bool percento = false;
};

Modello leggiModello(const QString &m)
{
    Modello r;
    QString testo = m;
    if (testo.endsWith(QLatin1Char('%'))) {
        r.percento = true;
        testo.chop(1);
    }
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    const QString interi = punto < 0 ? testo : testo.left(punto);
    // Only the '0's count toward the minimum; a '#' before the point adds nothing, so "#,##0"
    // gives interiMin 1 with grouping on.
    r.interiMin = static_cast<int>(interi.count(QLatin1Char('0')));
    r.raggruppa = interi.contains(QLatin1Char(','));
    if (punto >= 0) {
        r.punto = true;
        const QString dec = testo.mid(punto + 1);
        r.decimaliMin = static_cast<int>(dec.count(QLatin1Char('0')));
        r.decimaliMax = static_cast<int>(dec.count(QLatin1Char('0')) + dec.count(QLatin1Char('#')));
    }
    return r;
}

// Digits of |valore| rounded half away from zero to `decimali` places:
// integer digits and exactly `decimali` fraction digits.
void cifre(double valore, int decimali, std::string &interi, std::string &frazione)
{
    char buf[64];
    // The value is first cut to 15 significant digits (one before the point plus 14), so a double
    // such as 0.285, stored just below it, rounds as written and not by its binary tail.
    const auto scientifico = std::to_chars(buf, buf + sizeof buf, std::fabs(valore), std::chars_format::scientific, 14);
    const double quindici = Numeri::LeggiDecimale(std::string_view(buf, static_cast<size_t>(scientifico.ptr - buf)));
    char fisso[400];
    const auto res = std::to_chars(fisso, fisso + sizeof fisso, quindici, std::chars_format::fixed);
    std::string testo(fisso, res.ptr);
    const auto p = testo.find('.');
    interi = p == std::string::npos ? testo : testo.substr(0, p);
    frazione = p == std::string::npos ? std::string() : testo.substr(p + 1);
    bool su = false;
    if (static_cast<int>(frazione.size()) > decimali) {
        // The first dropped digit decides: frazione "285" at 2 decimals keeps "28" and rounds up
        // because '5' >= '5'.
        su = frazione[static_cast<size_t>(decimali)] >= '5';
        frazione.resize(static_cast<size_t>(decimali));
    }
    frazione.append(static_cast<size_t>(decimali) - frazione.size(), '0');
    if (!su)
        return;
    std::string tutte = interi + frazione;
    // Incrementing the integer and fraction digits joined lets a carry cross the point; the split
    // then gives the last `decimali` digits to the fraction and every earlier one to the integer
    // part.
    Numeri::IncrementaCifre(tutte);
    interi = tutte.substr(0, tutte.size() - static_cast<size_t>(decimali));
    frazione = tutte.substr(tutte.size() - static_cast<size_t>(decimali));
}

} // namespace

QString Format(double valore, const QString &modello)
{
    const Modello m = leggiModello(modello);
    const QLocale locale;
    if (m.percento)
        valore *= 100.0;
    std::string interi, frazione;
    cifre(valore, m.decimaliMax, interi, frazione);

    // Optional decimals drop their trailing zeros.
    while (static_cast<int>(frazione.size()) > m.decimaliMin && !frazione.empty() && frazione.back() == '0')
        frazione.pop_back();
    // Leading zeros only as far as the pattern asks.
    const auto primaCifra = interi.find_first_not_of('0');
    // All-zero integer digits become empty here, so "#.##" shows .5 for 0.5, while "0.00" puts one
    // zero back through interiMin.
    interi = primaCifra == std::string::npos ? std::string() : interi.substr(primaCifra);
    if (static_cast<int>(interi.size()) < m.interiMin)
        interi.insert(0, static_cast<size_t>(m.interiMin) - interi.size(), '0');

    QString parteIntera;
    const QString gruppo = locale.groupSeparator();
    for (size_t i = 0; i < interi.size(); ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three: "1234567" becomes 1,234,567.
        if (m.raggruppa && i > 0 && (interi.size() - i) % 3 == 0)
            parteIntera += gruppo;
        parteIntera += QLatin1Char(interi[i]);
    }
    QString risultato = parteIntera;
    if (m.punto)
        risultato += locale.decimalPoint() + QString::fromLatin1(frazione.c_str());
    // The sign is dropped when every shown digit is zero, so -0.001 with "0.00" gives 0.00, not
    // -0.00.
    const bool zero = interi.find_first_not_of('0') == std::string::npos
        && frazione.find_first_not_of('0') == std::string::npos;
    if (valore < 0 && !zero)
        risultato.prepend(locale.negativeSign());
    if (m.percento)
        risultato += QLatin1Char('%');
    return risultato;
}

namespace {
QLocale localeSenzaGruppi()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}
} // namespace

// valore == 0 also holds for -0.0, and replacing it with 0.0 keeps a minus sign off a negative
// zero.
QString Numero(double valore)
{
    // The shortest digits that read back as the same double: every digit the
    // value holds, none it does not.
    return localeSenzaGruppi().toString(valore == 0 ? 0.0 : valore, 'f', QLocale::FloatingPointShortest);
}

QString Singolo(float valore)
{
    // The float's shortest text read as a double is the double with those digits.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, valore);
    // Reading the float's shortest digits as a double gives 0.002 for 0.002f, which then prints as
    // "0.002"; if that reading yields NaN, the widened float is printed.
    const double v = Numeri::LeggiDecimale(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    return localeSenzaGruppi().toString(std::isnan(v) ? static_cast<double>(valore) : v, 'f',
                                        QLocale::FloatingPointShortest);
}

bool Leggi(const QString &testo, double &valore)
{
    const std::optional<QStringView> t = SpaziValore::Valore(testo);
    if (!t)
        return false;
    bool ok = false;
    const double v = localeSenzaGruppi().toDouble(*t, &ok);
    // valore is written only on success, so every false return leaves the caller's value as it
    // was.
    if (!ok || !std::isfinite(v))
        return false;
    valore = v;
    return true;
}

QString Conteggio(int64_t conteggio) { return Format(static_cast<double>(conteggio), QStringLiteral("#,##0")); }

QString FormatoDataBreve()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year is widened in place: "dd/MM/yy" becomes "dd/MM/yyyy".
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString DataBreve(const QDate &data)
{
    if (!data.isValid())
        return QString();
    return QLocale().toString(data, FormatoDataBreve());
}

} // namespace Formato
