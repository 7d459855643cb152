#pragma once
// What the replay of saved chart settings drives: the chart's own commands,
// the ones its menus use, each called without relayout.
#include <QDate>
#include <QString>
#include <cstdint>

class Testo;

class ComandiImpostazione {
public:
    virtual ~ComandiImpostazione() = default;

    virtual void AggiungiRSI(int16_t G, int32_t Color, int16_t StileLinea) = 0;
    virtual void AggiungiMedia(int16_t G, int32_t T, int32_t Color, int16_t StileLinea) = 0;
    virtual void AggiungiStochastic(int16_t G, int32_t Tipo, int16_t SlowingPeriod, int16_t GiorniD, int32_t MetodoMA,
                                    int32_t Color, int32_t ColoreD, int16_t StileLinea, int16_t StilelineaD) = 0;
    virtual void AttivaVolume() = 0;
    virtual void AttivaOBV() = 0;
    virtual void AttivaMACD() = 0;
    virtual void AttivaPistaCiclica() = 0;
    virtual void AggiungiBollingerBands() = 0;
    virtual Testo &AggiungiTesto(const QString &Text, const QDate &x, float y, int32_t coloretesto,
                                 int32_t coloresfondo) = 0;
    virtual void ImpostaGraphStyle(int16_t stile) = 0;
    // Status bar panel "CurrentCursor" or "TitleValue".
    virtual void Stato(const QString &chiave, const QString &testo) = 0;
};
