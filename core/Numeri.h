#pragma once
// Rounding and checked integer conversions with the rules the archive and
// the imports rely on: halves go to the even neighbour, and a value that
// does not fit its integer type raises error 6 "Overflow".
#include <cstdint>
#include <string>
#include <string_view>

namespace Numeri {

// Rounds to the given number of decimals, halves to even. The value is
// taken as its shortest decimal form, so 2.00005 is a half and 2.00015
// rounds up.
double ArrotondaMetaPari(double valore, int decimali);

// Prices keep four decimals.
inline double ArrotondaPrezzo(double valore) { return ArrotondaMetaPari(valore, 4); }

// The largest price the archive holds with its four decimals exact: 2^53 - 1
// ten-thousandths, the whole numbers a double holds without a gap.
inline constexpr double PrezzoMassimo = 9007199254740991.0 / 10000.0;
// False for a price beyond it, NaN and infinities included.
inline bool PrezzoAmmesso(double prezzo) { return prezzo >= -PrezzoMassimo && prezzo <= PrezzoMassimo; }

// To the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
double ArrotondaIntero(double valore);

// Half-even rounding to a 16-bit or 32-bit integer; overflow (or NaN) throws.
int16_t CInt(double valore);
int32_t CLng(double valore);

// Adds one in the last place of a text of decimal digits, carrying to the
// left ("199" gives "200", "99" gives "100").
void IncrementaCifre(std::string &cifre);

// A decimal text "[+-]digits[.digits][e[+-]digits]" read with "." as the
// point whatever the process locale; the whole text must be the number.
// Too large gives an infinity, too small a zero; no number gives NaN.
double LeggiDecimale(std::string_view testo);
// Whether such a text has a digit other than 0 before its exponent: a
// number not 0, even where LeggiDecimale or a narrower type gives 0.
bool MantissaNonZero(std::string_view testo);

// Range checks of an integer already whole.
int16_t Int16(int64_t valore);
int32_t Int32(int64_t valore);

} // namespace Numeri
