#pragma once
// Share splits: adjusting the stored prices of a security before a split
// date, undoing it, and the split records. Failures reach the caller as
// DbError (or ErroreNumerato for a factor that cannot be used) and change
// nothing.
#include <QDate>
#include <cstdint>

namespace DBDati {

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

// Applies a split and stores its record in one transaction. When the range
// holds no price row nothing is stored and the result is 0.
int32_t RegistraSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                      const QDate &dataPrimoValore);
// Undoes a split and deletes its record in one transaction.
int32_t CancellaSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                      const QDate &dataPrimoValore);

} // namespace DBDati
