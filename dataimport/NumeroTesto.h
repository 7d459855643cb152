#pragma once
// Numbers as imported text carries them: read strictly, then turned into the
// fixed-point prices and 32-bit volumes the archive writers take.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

class NumeroTesto {
public:
    // The one reader of a number in an imported text field, in the file's own
    // convention: `decimale` is the decimal separator ("," makes "." the
    // grouping; any other makes "," the grouping; exchange files pass ".").
    // Blanks (spaces, tabs, no-break spaces) anywhere, and one pair of double
    // quotes around the field, are not part of it; an optional sign and an exponent (E or D) are taken. A
    // grouped number starts with one to three digits, the first not 0, and
    // has groups of three all the way. The whole field must be the number.
    // Vuoto: nothing in it; NonDisponibile: no digit at all ("N/A", "-");
    // Illeggibile: anything else that is no number in that convention, a
    // control character (NUL, CR, VT, FF, ...) anywhere included, alone too; NonFinito: nan, inf or past
    // the range of a double. Digits not all 0 too small for a double read as
    // the smallest double of their sign, never as 0. `raggruppato`, when
    // given, says whether the number had grouping marks.
    enum class Campo { Numero, Vuoto, NonDisponibile, Illeggibile, NonFinito };
    static Campo LeggiCampo(QStringView testo, QStringView decimale, double &numero, bool *raggruppato = nullptr);
    // The grouping mark that goes with a decimal separator.
    static QChar Gruppo(QStringView decimale);

    // A price as ten-thousandths, to the nearest one (a half goes to the even
    // neighbour). Throws Overflow for a value the archive cannot hold with
    // its four decimals (Numeri::PrezzoAmmesso), NaN and infinities included.
    static int64_t Prezzo(double valore);
    // True for a price within the archive's limits that is not 0 but that
    // its four decimals would keep as 0.
    static bool SottoIlDecimillesimo(double valore);
    // Prezzo of the price field `lettera` (C, O, L, H) whose text is `testo`;
    // a price that is not 0 but that the four decimals would keep as 0 throws
    // ValoreNonValido, so that no price turns into 0 without a word.
    static int64_t PrezzoCampo(double valore, char lettera, QStringView testo);
    // The same for a price of a binary record, which has no text of its own.
    static int64_t PrezzoRecord(float valore, char lettera);

    // The nearest whole number (a half goes to the even neighbour) when it
    // fits a signed 32-bit integer; nothing otherwise.
    static std::optional<int32_t> Volume(double valore);
};
