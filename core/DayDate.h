#pragma once
#include <QDate>
#include <cstdint>

// One trading day of one security.
struct DayDate {
    QDate Data;
    float Apertura = 0;
    float Chiusura = 0;
    float Massimo = 0;
    float Minimo = 0;
    int32_t Volume = 0;   // thousands
    float XData = 0;      // centre of the day in chart units, written by the date strip
    float Variazione = 0; // percent change of the close against the previous day
};
