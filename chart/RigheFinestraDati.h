#pragma once
// What the data window shows for the day under a horizontal position: the
// date and prices of the day (five header rows) and one row per series of the
// chart's indicators, each in its colour. Series without a value for that
// day show "----".
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class IndicatoriTitolo;
class Pannelli;
class Titolo;

class RigheFinestraDati {
public:
    struct Riga {
        QString etichetta;
        QString valore;
        uint32_t colore = 0; // RGB, red in the low byte
    };

    std::vector<Riga> intestazione; // date, open, close, high, low
    std::vector<Riga> indicatori;

    // The rows of the day at X; nullopt when X lies after the last day.
    static std::optional<RigheFinestraDati> Calcola(const Titolo &t, IndicatoriTitolo &ind, const Pannelli &pannelli,
                                                    float X);
};
