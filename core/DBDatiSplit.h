#pragma once
// Share splits: adjusting the stored prices of a security before a split
// date, undoing it, and the split records. Failures reach the caller as
// DbError (or ErroreNumerato for a factor that cannot be used) and change
// nothing.
#include <QDate>
#include <cstdint>
#include <stdexcept>

namespace DBDati {

// A split that would take a price past what the archive holds, or a price
// that is not 0 to 0: nothing is changed.
class PrezzoSplitNonAmmesso : public std::runtime_error {
public:
    PrezzoSplitNonAmmesso(const QDate &giorno, double prezzo, double risultato)
        : std::runtime_error("split price out of range"), giorno(giorno), prezzo(prezzo), risultato(risultato) {}
    QDate giorno;
    double prezzo, risultato;
};

// The first date a split adjusts when it covers every earlier day; a null
// date means the same.
QDate PrimaDataSplit();

// Multiplies the prices (rounded to four decimals, halves to even) and
// divides the volumes by k = iniziale / finale when both are positive, else
// by fattore, for the days from dataPrimoValore up to the day before
// dataSplit. Returns the number of price rows in that range.
int32_t ApplicaSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                     const QDate &dataPrimoValore);
// ApplicaSplit with the share counts exchanged and the factor inverted.
int32_t AnnullaSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                     const QDate &dataPrimoValore);

// The split record; DataPrimoValore is stored as NULL for the first date.
void InserisciSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                    const QDate &dataPrimoValore);
void EliminaSplit(int16_t cod, const QDate &data);
bool EsisteSplit(int16_t cod, const QDate &data);

// Applies a split and stores its record, with the rows as they were before
// it, in one transaction. When the range holds no price row nothing is
// stored and the result is 0. Throws PrezzoSplitNonAmmesso, changing nothing.
int32_t RegistraSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                      const QDate &dataPrimoValore);
// Undoes a split and deletes its record in one transaction: the rows it left
// as they were get back their stored values exactly; the others, and those
// of a split recorded without them, are scaled by the inverse factor.
int32_t CancellaSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                      const QDate &dataPrimoValore);

} // namespace DBDati
