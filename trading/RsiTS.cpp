/*
 * Tries each RSI period in the configured range on the security's closes and simulates the zone
 * system for each one. The RSI object lives in rsi_ only during a run or a check. The state is the
 * zone: 0 below 30, 1 from 30 to below 70, 2 from 70 up. Transizione advances that state one day
 * at a time. CheckLastDay builds the check period's RSI and evaluates only the last day.
 */
#include "trading/RsiTS.h"
#include "indicators/SerieGiorni.h"
#include <stdexcept>

namespace {
constexpr float Inferiore = 30.0f;
constexpr float Superiore = 70.0f;
} // namespace

void RsiTS::Ottimizza()
{
    EseguiRun(minGiorniMM_, maxGiorniMM_, [this] {
        const std::vector<float> chiusure = SerieGiorni::chiusure(giorniTitolo());
        ProvaPeriodi(minGiorniMM_, maxGiorniMM_, [&](int16_t g) {
            rsi_ = std::make_unique<RSI>();
            rsi_->setGiorni(g);
            // Returning false reports a period whose RSI could not be computed.
            if (!rsi_->CalcolaSerie(chiusure.data(), numeroGiorni()))
                return false;
            ImpostaStatoIniziale(1);
            return true;
        });
        rsi_.reset();
    });
}

void RsiTS::ImpostaStatoIniziale(int k)
{
    const float v = rsi_->mDati().data()[k - 1].Valore;
    // A value of exactly 30 falls in the middle zone, and exactly 70 in the upper one.
    stato_ = v < Inferiore ? 0 : (v < Superiore ? 1 : 2);
}

inline int RsiTS::Transizione(int i)
{
    // The RSI's first value falls one day later than an average's would. With g=14, day 15 reads
    // index 0, and that is why PrimoGiorno starts at g+1.
    const float v = rsi_->mDati().data()[i - rsi_->Giorni() - 1].Valore;
    switch (stato_) {
    case 0:
        // Returns 1 on leaving the lower zone. A value of exactly 30 keeps state 0.
        if (v > Inferiore) {
            stato_ = 1;
            return 1;
        }
        break;
    case 1:
        if (v > Superiore) {
            // Entering the upper zone changes the state but returns no signal.
            stato_ = 2;
        } else if (v < Inferiore) {
            stato_ = 0;
            return 2;
        }
        break;
    case 2:
        if (v < Superiore) {
            stato_ = 1;
            return 2;
        }
        break;
    default:
        break;
    }
    return 0;
}

void RsiTS::CalcolaTrading()
{
    const int g = rsi_->Giorni();
    giorniTS_ = QString::number(g);
    // Unlike the average systems, the simulation runs to the last day of the data.
    SimulaGiorni(PrimoGiorno(g), numeroGiorni(), [this](int i) { return Transizione(i); });
}

int32_t RsiTS::CheckLastDay(QDate &D)
{
    rsi_ = std::make_unique<RSI>();
    rsi_->setGiorni(giorniCheck_);
    if (!rsi_->Calcola(Titolo()->DayDates()))
        throw std::runtime_error("RSI of the check not computed");
    const int n = numeroGiorni();
    // Index k-1 is day n-1 under Transizione's mapping. With n=100 and g=14, k=85, and index 84 is
    // day 99.
    const int k = n - giorniCheck_ - 1;
    if (k < 1)
        throw std::runtime_error("too few days for the check");
    ImpostaStatoIniziale(k);
    D = giorni()[n - 1].Data;
    return Transizione(n);
}

int RsiTS::PrimoGiorno(int g) const
{
    const int s = IndiceInizio();
    // A start index equal to g still gives g+1, the first day with an RSI value.
    return s > g ? s : g + 1;
}

int RsiTS::PrimoGiornoSimulato() const { return PrimoGiorno(minGiorniMM_); }

std::vector<DBDati::ParametroTS> RsiTS::RigheParametri(const TestiParametri &testi) const
{
    auto righe = RigheIniziali();
    righe.push_back(Riga("GG Inizio Rsi", QString::number(minGiorniMM_)));
    righe.push_back(Riga("GG Fine Rsi", QString::number(maxGiorniMM_)));
    RigheFinali(righe, testi);
    return righe;
}
