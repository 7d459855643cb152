#pragma once
// The daily rows of one security as the daily values editor shows and saves
// them: cells in the user's locale, edited cells read back, and the save of a
// range of rows through the price writers.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct RigaValori {
    QDate data;
    // Date, open, close, low, high, volume as the grid shows them.
    std::array<QString, 6> celle;
    // The archive's values when loaded: a cell whose text is unchanged is
    // saved with them, so the two shown decimals never cut a stored price.
    std::array<double, 4> prezzi{}; // open, close, low, high
    int64_t volume = 0;
    // Cells the user changed in the editor; the others keep the stored value
    // bit for bit, whatever the grid shows of it.
    std::array<bool, 6> modificata{};
};

class ValoriTitolo {
public:
    explicit ValoriTitolo(int16_t codiceTitolo) : cod_(codiceTitolo) {}

    // desc_titolo of the security; empty when there is none.
    QString Nome() const;
    // Its days in ascending date order.
    std::vector<RigaValori> Carica() const;

    static QString TestoPrezzo(double valore);
    static QString TestoVolume(int64_t volume);
    // The value the editor starts from: what the user typed in the cell, else
    // the whole stored value in the user's locale (not the grid's rounded form).
    static QString ValoreIniziale(const RigaValori &riga, int colonna);

    // Saves the rows primo to ultimo (0-based, both included) in one
    // transaction. A cell that is neither empty nor a number, or a value the
    // archive cannot hold, is refused with a message and nothing is written.
    bool Salva(const std::vector<RigaValori> &righe, int primo, int ultimo) const;

private:
    int16_t cod_;
};
