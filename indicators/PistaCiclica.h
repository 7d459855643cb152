#pragma once
// Cycle track: by how many percent each close lies above or below its
// exponential 10-day average. A day whose average is 0 has no value (NaN).
#include "indicators/OscillatorePannello.h"

class PistaCiclica : public OscillatorePannello {
public:
    static constexpr int16_t Periodo = 10;

    PistaCiclica() : OscillatorePannello(RGB(0, 0, 230), 0, true) {}
    int Ritardo() const override { return Periodo - 1; }
    bool Calcola(const DayDates &DatiTitolo) override;
    void DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const override;

protected:
    int TipoIndicatore() const override { return 5; }
    bool Decimali() const override { return true; }
    QString TestoRiga() const override { return QStringLiteral("Pista"); }
    void DisegnaSeguito(Superficie &AreaGrafico, int16_t, int16_t, int16_t) const override
    {
        AreaGrafico.setDrawStyle(StileLinea());
    }
};
