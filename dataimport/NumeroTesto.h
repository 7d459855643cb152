#pragma once
// Numbers as imported text carries them: read leniently, then turned into the
// fixed-point prices and 32-bit volumes the archive writers take.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

class NumeroTesto {
public:
    // Blanks anywhere are ignored, "." is the decimal point, an optional sign
    // and exponent are accepted, reading stops at the first character that does
    // not fit; nothing readable gives 0.
    static double Leggi(QStringView testo);

    // What a field holds for Leggi: a number, nothing readable (empty, "N/A"),
    // or a value no price or volume can be: "nan", "inf" or digits that the
    // range of a double cannot hold (1e999 reads as 0).
    enum class Contenuto { Numero, Illeggibile, NonFinito };
    static Contenuto Esamina(QStringView testo);
    // The same, with the number read (Leggi) when it is one.
    static Contenuto Esamina(QStringView testo, double &numero);

    // A field of a text file in the file's own convention: `decimale` is the
    // page's decimal separator ("," makes "." the grouping; any other makes
    // "," the grouping), blanks and one pair of double quotes around the
    // field are not part of it, grouping stands only between groups of three
    // digits. Vuoto: nothing in it; NonDisponibile: no digit at all ("N/A",
    // "-"); Illeggibile: digits that are no number in that convention;
    // NonFinito: nan, inf or past the range of a double.
    enum class Campo { Numero, Vuoto, NonDisponibile, Illeggibile, NonFinito };
    static Campo LeggiCampo(QStringView testo, QStringView decimale, double &numero);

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
