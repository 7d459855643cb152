#include "dataimport/NumeroTesto.h"
#include "core/Internationalization.h"
#include "core/Numeri.h"
#include "core/SpaziValore.h"
#include "dataimport/ErroreImportazione.h"
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
bool spazio(QChar c) { return c == u' ' || c == u'\t'; }
bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }
// Text files from the web also pad with no-break spaces.
bool spazioLargo(QChar c) { return spazio(c) || c == QChar(0xA0) || c == QChar(0x202F); }

// Prices and volumes are short: a buffer on the stack, the heap only for long texts.
struct Buffer {
    char corto[64];
    std::string lungo;
    size_t n = 0;
    void push_back(char c)
    {
        if (n < sizeof corto - 1)
            corto[n] = c;
        else {
            if (lungo.empty())
                lungo.assign(corto, n);
            lungo.push_back(c);
        }
        ++n;
    }
    size_t size() const { return n; }
    bool empty() const { return n == 0; }
    void resize(size_t m)
    {
        n = m;
        if (!lungo.empty())
            lungo.resize(m);
    }
    const char *c_str()
    {
        if (!lungo.empty() && n >= sizeof corto - 1)
            return lungo.c_str();
        corto[n] = '\0';
        return corto;
    }
};

// How a text writes its numbers: "." or "," as the decimal mark, and maybe a
// mark of its own as well; the other of the two as grouping, or none.
struct Scrittura {
    QChar decimale = u'.';
    QStringView altroDecimale;
    QChar gruppo;             // null: no grouping
    bool spaziLarghi = false; // no-break spaces are blanks too
};

// The number at the start of testo into letto: [+-]digits[.digits]
// [(E|D)[+-]digits], blanks skipped wherever they stand, grouping marks only
// between groups of three digits; an exponent mark without digits is left
// out. A grouped number starts with a group of one to three digits, the
// first not 0 ("0,125" is no grouped 125). True when the whole text is one
// such number; `raggruppato` says whether it had grouping marks.
bool leggiNumero(QStringView t, const Scrittura &s, Buffer &letto, bool &raggruppato)
{
    enum { Segno, Intero, Decimali, Esponente, SegnoEsponente, CifreEsponente } stato = Segno;
    size_t primaDellEsponente = 0;
    int cifreGruppo = 0; // digits since the last grouping mark, or of the first group
    raggruppato = false;
    bool cifraMantissa = false, primaZero = false;
    qsizetype i = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (s.spaziLarghi ? spazioLargo(c) : spazio(c))
            continue;
        const bool punto = c == s.decimale || (!s.altroDecimale.isEmpty() && t.mid(i).startsWith(s.altroDecimale) &&
                                               (i += s.altroDecimale.size() - 1, true));
        if (stato == Segno && (c == u'+' || c == u'-')) {
            letto.push_back(static_cast<char>(c.unicode()));
            stato = Intero;
        } else if (cifra(c)) {
            letto.push_back(static_cast<char>(c.unicode()));
            if (stato == Segno)
                stato = Intero;
            if (stato == Intero && !cifraMantissa)
                primaZero = c == u'0';
            cifraMantissa = cifraMantissa || stato == Intero || stato == Decimali;
            if (stato == Intero) {
                ++cifreGruppo;
                if (raggruppato && cifreGruppo > 3)
                    return false;
            } else if (stato == Esponente || stato == SegnoEsponente) {
                stato = CifreEsponente;
            }
        } else if (!s.gruppo.isNull() && c == s.gruppo && stato == Intero && cifreGruppo >= 1 &&
                   (raggruppato ? cifreGruppo == 3 : cifreGruppo <= 3 && !primaZero)) {
            raggruppato = true;
            cifreGruppo = 0;
        } else if (punto && (stato == Segno || stato == Intero)) {
            if (raggruppato && cifreGruppo != 3)
                return false;
            letto.push_back('.');
            stato = Decimali;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && (stato == Intero || stato == Decimali) &&
                   cifraMantissa) {
            if (raggruppato && stato == Intero && cifreGruppo != 3)
                return false;
            primaDellEsponente = letto.size();
            letto.push_back('e');
            stato = Esponente;
        } else if ((c == u'+' || c == u'-') && stato == Esponente) {
            letto.push_back(static_cast<char>(c.unicode()));
            stato = SegnoEsponente;
        } else {
            break;
        }
    }
    const bool esponenteMonco = stato == Esponente || stato == SegnoEsponente;
    if (esponenteMonco)
        letto.resize(primaDellEsponente);
    return i == t.size() && !esponenteMonco && !(stato == Intero && raggruppato && cifreGruppo != 3);
}
} // namespace

int64_t NumeroTesto::Prezzo(double valore)
{
    if (!Numeri::PrezzoAmmesso(valore))
        throw ErroreImportazione(ErroreImportazione::Overflow,
                                 Internationalization::TraduciMessaggio(
                                     QStringLiteral("Il prezzo {1} è fuori dai limiti dell'archivio (al massimo {2})"),
                                     QString(), QString::number(valore, 'g', 17),
                                     QString::number(Numeri::PrezzoMassimo, 'f', 4)));
    return static_cast<int64_t>(std::nearbyint(valore * 10000.0));
}

bool NumeroTesto::SottoIlDecimillesimo(double valore)
{
    return valore != 0 && Numeri::PrezzoAmmesso(valore) && Prezzo(valore) == 0;
}

namespace {
// A price that is not 0 but that the four decimals would keep as 0 fails;
// the field's text is made only then, for the message.
template <class Testo>
int64_t prezzoCampo(double valore, char lettera, const Testo &testo)
{
    if (NumeroTesto::SottoIlDecimillesimo(valore))
        throw ErroreImportazione(ErroreImportazione::ValoreNonValido,
                                 Internationalization::TraduciMessaggio(
                                     QStringLiteral("Il campo {1} è più piccolo del decimo di millesimo che l'archivio tiene: {2}"),
                                     QString(), QString(QLatin1Char(lettera)), testo()));
    return NumeroTesto::Prezzo(valore);
}
} // namespace

int64_t NumeroTesto::PrezzoCampo(double valore, char lettera, QStringView testo)
{
    return prezzoCampo(valore, lettera, [testo] { return testo.toString(); });
}

int64_t NumeroTesto::PrezzoRecord(float valore, char lettera)
{
    return prezzoCampo(valore, lettera, [valore] {
        // The shortest digits of the record's own precision.
        std::array<char, 32> cifre{};
        const auto fine = std::to_chars(cifre.data(), cifre.data() + cifre.size(), valore).ptr;
        return QString::fromLatin1(cifre.data(), fine - cifre.data());
    });
}

namespace {
// The usual field, plain digits with at most one decimal mark and 15 digits,
// is exact as a whole number divided by a power of ten, which the full
// reading gives as well. False for anything else.
bool cifreSemplici(QStringView t, QChar decimale, double &numero)
{
    static constexpr double potenze[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QChar *p = t.begin();
    const QChar *const fine = t.end();
    const bool negativo = p != fine && *p == u'-';
    if (negativo)
        ++p;
    uint64_t mantissa = 0; // past 15 digits it may wrap, and is not used
    int cifre = 0;
    const QChar *punto = nullptr;
    for (; p != fine; ++p) {
        const unsigned valore = static_cast<unsigned>(p->unicode() - u'0');
        if (valore < 10) {
            mantissa = mantissa * 10 + valore;
            ++cifre;
        } else if (*p == decimale && !punto) {
            punto = p;
        } else {
            return false;
        }
    }
    if (cifre == 0 || cifre > 15)
        return false;
    const double v = static_cast<double>(mantissa) / potenze[punto ? fine - punto - 1 : 0];
    numero = negativo ? -v : v;
    return true;
}
} // namespace

QChar NumeroTesto::Gruppo(QStringView decimale) { return decimale == u"," ? u'.' : u','; }

NumeroTesto::Campo NumeroTesto::LeggiCampo(QStringView testo, QStringView decimale, double &numero, bool *raggruppato)
{
    if (raggruppato)
        *raggruppato = false;
    const bool virgola = decimale == u",";
    const QChar marca = virgola ? u',' : u'.';
    if (cifreSemplici(testo, marca, numero))
        return Campo::Numero;

    qsizetype da = 0, a = testo.size();
    while (da < a && spazioLargo(testo[da]))
        ++da;
    while (a > da && spazioLargo(testo[a - 1]))
        --a;
    if (a - da >= 2 && testo[da] == u'"' && testo[a - 1] == u'"') {
        ++da;
        --a;
    }
    const QStringView t = testo.mid(da, a - da);
    // No text of a number holds a control character, not even as a blank:
    // a field of one alone is no empty field either.
    bool cifre = false;
    for (QChar c : t) {
        if (SpaziValore::Controllo(c))
            return Campo::Illeggibile;
        cifre = cifre || cifra(c);
    }
    QStringView resto = SpaziValore::SenzaSpazi(t);
    if (resto.isEmpty())
        return Campo::Vuoto;
    if (!cifre) {
        if (resto.startsWith(u'+') || resto.startsWith(u'-'))
            resto = resto.mid(1);
        const bool nonNumero = resto.startsWith(u"nan", Qt::CaseInsensitive) || resto.startsWith(u"inf", Qt::CaseInsensitive);
        return nonNumero ? Campo::NonFinito : Campo::NonDisponibile;
    }

    const Scrittura scrittura{marca, virgola || decimale.isEmpty() || decimale == u"." ? QStringView() : decimale,
                              Gruppo(decimale), true};
    Buffer letto;
    bool conGruppi = false;
    if (!leggiNumero(t, scrittura, letto, conGruppi))
        return Campo::Illeggibile;
    const std::string_view cifreLette(letto.c_str(), letto.size());
    double v = Numeri::LeggiDecimale(cifreLette);
    if (std::isnan(v))
        return Campo::Illeggibile;
    if (!std::isfinite(v))
        return Campo::NonFinito;
    // Digits not all 0 that a double holds only as 0 read as the smallest
    // number of their sign, so that the rule for a price below the archive's
    // ten-thousandth refuses them as it refuses 1e-5.
    if (v == 0 && Numeri::MantissaNonZero(cifreLette))
        v = std::copysign(std::numeric_limits<double>::denorm_min(), cifreLette.front() == '-' ? -1.0 : 1.0);
    numero = v;
    if (raggruppato)
        *raggruppato = conGruppi;
    return Campo::Numero;
}

std::optional<int32_t> NumeroTesto::Volume(double valore)
{
    const double intero = std::nearbyint(valore);
    if (!std::isfinite(intero) || intero > 2147483647.0 || intero < -2147483648.0)
        return std::nullopt;
    return static_cast<int32_t>(intero);
}
