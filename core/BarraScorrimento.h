#pragma once

// How the chart's horizontal scroll bar is to be set for a window of days.
struct BarraScorrimento {
    int Minimo = 1;
    int Massimo = 1;
    int Valore = 1;
    int PassoPiccolo = 1;
    int PassoGrande = 10;
};
