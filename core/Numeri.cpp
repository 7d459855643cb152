/*
 * Rounds doubles half to even, reads decimal text whatever the locale, and narrows to 16- or
 * 32-bit integers, throwing ErroreNumerato::Overflow when out of range. Decimal rounding works on
 * the value's shortest fixed text: it rounds the digit string, carries with IncrementaCifre and
 * reads the result back through LeggiDecimale.
 */
#include "core/Numeri.h"
#include "core/ErroreNumerato.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Numeri {

double ArrotondaIntero(double valore)
{
    if (!std::isfinite(valore))
        return valore;
    const double sotto = std::floor(valore);
    const double resto = valore - sotto; // exact for every double with a fraction
    if (resto > 0.5)
        return sotto + 1;
    if (resto < 0.5)
        return sotto;
    // fmod keeps the sign, so -2.5 gives floor -3 and fmod -1, hence -2.
    return std::fmod(sotto, 2.0) == 0 ? sotto : sotto + 1;
}

void IncrementaCifre(std::string &cifre)
{
    int i = static_cast<int>(cifre.size()) - 1;
    while (i >= 0 && cifre[static_cast<size_t>(i)] == '9')
        cifre[static_cast<size_t>(i--)] = '0';
    // When every digit is 9, or the text is empty, the carry runs off the left and a leading 1 is
    // added.
    if (i < 0)
        cifre.insert(cifre.begin(), '1');
    else
        ++cifre[static_cast<size_t>(i)];
}

double ArrotondaMetaPari(double valore, int decimali)
{
    if (!std::isfinite(valore) || decimali < 0)
        return valore;
    // Shortest fixed-point text that reads back as the same double.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, valore, std::chars_format::fixed);
    std::string testo(buf, res.ptr);
    const bool negativo = !testo.empty() && testo[0] == '-';
    if (negativo)
        testo.erase(0, 1);
    std::string interi = testo;
    std::string frazione;
    if (const auto punto = testo.find('.'); punto != std::string::npos) {
        interi = testo.substr(0, punto);
        frazione = testo.substr(punto + 1);
    }
    if (static_cast<int>(frazione.size()) <= decimali)
        return valore;

    std::string cifre = interi + frazione.substr(0, static_cast<size_t>(decimali));
    const char prima = frazione[static_cast<size_t>(decimali)];
    const bool restoOltre = frazione.find_first_not_of('0', static_cast<size_t>(decimali) + 1) != std::string::npos;
    bool su = false;
    // For 0.135 to 2 decimals, cifre is "013" and prima is '5' with nothing after it: an exact
    // half, and the odd 3 rounds up to "014". For 0.125, the even "012" stays.
    if (prima > '5' || (prima == '5' && restoOltre))
        su = true;
    else if (prima == '5')
        su = ((cifre.back() - '0') % 2) == 1;
    if (su)
        IncrementaCifre(cifre);
    // The carry may lengthen cifre, so the integer part is counted from the right. For 9.95 to 1
    // decimal, "99" becomes "100", interiN is 2 and the text is "10.0".
    const size_t interiN = cifre.size() - static_cast<size_t>(decimali);
    std::string risultato;
    risultato.reserve(cifre.size() + 2);
    if (negativo)
        risultato.push_back('-');
    risultato.append(cifre, 0, interiN);
    if (decimali > 0) {
        risultato.push_back('.');
        risultato.append(cifre, interiN, std::string::npos);
    }
    const double out = LeggiDecimale(risultato);
    return out == 0 ? 0.0 : out; // no negative zero
}

namespace {
// The power of ten of the leading digit plus the exponent: positive when a
// number out of range is too large, negative or zero when it is too small.
long ordineDiGrandezza(std::string_view testo)
{
    long ordine = 0;
    bool cifraVista = false;
    bool punto = false;
    size_t i = 0;
    // Once a nonzero digit is seen, digits before the point count up, while zeros just after the
    // point count down: "12.5" gives 2 and "0.001" gives -2.
    for (; i < testo.size() && testo[i] != 'e' && testo[i] != 'E'; ++i) {
        const char c = testo[i];
        if (c == '.') {
            punto = true;
        } else if (!cifraVista && c == '0') {
            if (punto)
                --ordine;
        } else {
            cifraVista = true;
            if (!punto)
                ++ordine;
        }
    }
    // Past half the range an exponent only says "too large" or "too small",
    // and the sum with the digits' order cannot overflow.
    constexpr long limite = std::numeric_limits<long>::max() / 2;
    long esponente = 0;
    if (i + 1 < testo.size()) {
        // from_chars accepts no leading '+', so it is skipped; an exponent too long to read keeps
        // only its sign.
        const char *inizio = testo.data() + i + 1 + (testo[i + 1] == '+' ? 1 : 0);
        const auto r = std::from_chars(inizio, testo.data() + testo.size(), esponente);
        if (r.ec == std::errc::result_out_of_range)
            esponente = *inizio == '-' ? -limite : limite;
        esponente = std::clamp(esponente, -limite, limite);
    }
    return ordine + esponente;
}
} // namespace

bool MantissaNonZero(std::string_view testo)
{
    return testo.substr(0, testo.find_first_of("eE")).find_first_of("123456789") != std::string_view::npos;
}

double LeggiDecimale(std::string_view testo)
{
    bool negativo = false;
    // The sign is put back at the end, so "-1e-400" reads as a negative zero.
    if (!testo.empty() && (testo[0] == '+' || testo[0] == '-')) {
        negativo = testo[0] == '-';
        testo.remove_prefix(1);
    }
    // Only digits or the point may follow: no second sign, no "inf" or "nan".
    if (testo.empty() || !((testo[0] >= '0' && testo[0] <= '9') || testo[0] == '.'))
        return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    const auto r = std::from_chars(testo.data(), testo.data() + testo.size(), v, std::chars_format::general);
    // Unread trailing text, or text from_chars cannot read at all such as ".", gives NaN.
    if (r.ptr != testo.data() + testo.size() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
        return std::numeric_limits<double>::quiet_NaN();
    // Here from_chars leaves v unset, so the order decides: "12e400" gives 402 and an infinity,
    // "0.05e-400" gives -401 and a zero.
    if (r.ec == std::errc::result_out_of_range)
        v = ordineDiGrandezza(testo) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negativo ? -v : v;
}

namespace {
template <typename T>
T controlla(double valore)
{
    const double r = ArrotondaIntero(valore);
    // The check sees the rounded value: 32767.5 goes to the even 32768 and overflows int16, while
    // 32766.5 gives 32766. Written as a negation so that NaN fails too.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) && r <= static_cast<double>(std::numeric_limits<T>::max())))
        throw ErroreNumerato::Overflow();
    return static_cast<T>(r);
}
template <typename T>
T controlla(int64_t valore)
{
    if (valore < std::numeric_limits<T>::min() || valore > std::numeric_limits<T>::max())
        throw ErroreNumerato::Overflow();
    return static_cast<T>(valore);
}
} // namespace

int16_t CInt(double valore) { return controlla<int16_t>(valore); }
int32_t CLng(double valore) { return controlla<int32_t>(valore); }
int16_t Int16(int64_t valore) { return controlla<int16_t>(valore); }
int32_t Int32(int64_t valore) { return controlla<int32_t>(valore); }

} // namespace Numeri
