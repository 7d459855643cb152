/*
 * Adapts the settings replay to one chart window. Each replayed command goes to the chart it
 * holds, and status texts go to the main window only when there is one.
 */
#pragma once
#include "chart/ComandiImpostazione.h"

class Grafico;

// Replays saved settings into a chart window through its commands.
class ComandiGrafico : public ComandiImpostazione {
public:
    // Holds the chart by reference, so the chart must outlive this object.
    explicit ComandiGrafico(Grafico &g) : g_(g) {}

    void AggiungiRSI(int16_t G, int32_t Color, int16_t StileLinea) override;
    void AggiungiMedia(int16_t G, int32_t T, int32_t Color, int16_t StileLinea) override;
    void AggiungiStochastic(int16_t G, int32_t Tipo, int16_t SlowingPeriod, int16_t GiorniD, int32_t MetodoMA,
                            int32_t Color, int32_t ColoreD, int16_t StileLinea, int16_t StilelineaD) override;
    void AttivaVolume() override;
    void AttivaOBV() override;
    void AttivaMACD() override;
    void AttivaPistaCiclica() override;
    void AggiungiBollingerBands() override;
    // Returns the note by reference, as the chart gives it back.
    Testo &AggiungiTesto(const QString &Text, const QDate &x, float y, int32_t coloretesto,
                         int32_t coloresfondo) override;
    void ImpostaGraphStyle(int16_t stile) override;
    void Stato(const QString &chiave, const QString &testo) override;

private:
    Grafico &g_;
};
