/*
 * Keeps a chart's stochastic oscillators, refusing duplicates by K, kind and D or by key, and
 * counts them by kind.
 */
#include "indicators/Stochastics.h"
#include "indicators/AvvisoIndicatore.h"

Stochastic *Stochastics::Add(int16_t Giorni, int32_t Tipo, int16_t SlowingPeriod, const DayDates &mDati,
                             int16_t GiorniD, int32_t MetodoMA, int32_t colore, int32_t ColoreD, int16_t StileLinea,
                             int16_t StilelineaD, const QString &sKey)
{
    // The slowing period decides the kind (a slow request with slowing 1
    // makes a fast one): the duplicate test looks at the kind it will have.
    const int32_t tipo = SlowingPeriod == 1 ? Stochastic::Fast : Stochastic::Slow;
    if (EsisteStochastic(Giorni, tipo, GiorniD) || (!sKey.isEmpty() && Exists(sKey))) {
        AvvisoIndicatore::duplicato(QStringLiteral("L'oscillatore stocastico che vuoi inserire è già presente nel grafico"));
        return nullptr;
    }
    auto s = std::make_unique<Stochastic>();
    s->setGiorniPercK(Giorni);
    s->setColorePercKLine(colore);
    s->setStileLineaK(StileLinea);
    // The kind is set first, then the slowing period. The second setter fixes both, so
    // SlowingPeriod keeps its value and decides the kind, matching tipo above. The reverse order
    // would reset the period to 1 or 3.
    s->setPercKSlowingPeriod(Tipo);
    s->setGiorniSlowingPeriod(SlowingPeriod);
    s->setGiorniPercD(GiorniD);
    s->setColorePercDLine(ColoreD);
    s->setStilelineaD(StilelineaD);
    s->setPercDMethod(MetodoMA);
    // On failure the oscillator is freed without being added.
    if (!s->Calcola(mDati))
        return nullptr;
    return aggiungi(std::move(s), sKey);
}

bool Stochastics::EsisteStochastic(int16_t G, int32_t T, int16_t GiorniD) const
{
    for (const Stochastic &s : *this)
        if (s.GiorniPercK() == G && s.PercKSlowingPeriod() == T && s.GiorniPercD() == GiorniD)
            return true;
    return false;
}

int16_t Stochastics::CountByType(int32_t T) const
{
    int16_t n = 0;
    for (const Stochastic &s : *this)
        if (s.PercKSlowingPeriod() == T)
            ++n;
    return n;
}
