#pragma once
// On-balance volume, in thousands of the days' volumes; one value per day.
#include "indicators/OscillatorePannello.h"

class OBV : public OscillatorePannello {
public:
    OBV() : OscillatorePannello(RGB(0, 0, 230), 2, false) {}
    int Ritardo() const override { return 0; }
    // Always succeeds.
    bool Calcola(const DayDates &DatiTitolo) override;
    void DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const override;

protected:
    int TipoIndicatore() const override { return 2; }
    bool Decimali() const override { return false; }
    QString TestoRiga() const override { return QStringLiteral("OBV"); }
};
