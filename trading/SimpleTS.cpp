/*
 * Tries each moving-average period in the range and simulates the close-against-average system for
 * each one. The state is 1 when the close is at or above the average, else 0. Transizione returns
 * 1 when the close rises above the average and 2 when it falls below. CheckLastDay builds the
 * check period's average and evaluates only the last day.
 */
#include "trading/SimpleTS.h"
#include "indicators/SerieGiorni.h"
#include <algorithm>
#include <stdexcept>

void SimpleTS::Ottimizza()
{
    EseguiRun(minGiorniMM_, maxGiorniMM_, [this] {
        int s = IndiceInizio();
        // A start index of 0 is taken as day 1, the smallest k that ImpostaStatoIniziale accepts.
        if (s == 0)
            s = 1;
        const std::vector<float> chiusure = SerieGiorni::chiusure(giorniTitolo());
        ProvaPeriodi(minGiorniMM_, maxGiorniMM_, [&](int16_t g) {
            media_ = std::make_unique<MediaMobile>();
            media_->setGiorni(g);
            media_->setTipo(tipoMM_);
            if (!media_->CalcolaSerie(chiusure.data(), numeroGiorni()))
                return false;
            // A start day too late for the average keeps the state where it was.
            if (s <= media_->mDati().Count())
                ImpostaStatoIniziale(s);
            return true;
        });
        media_.reset();
    });
}

// The series plus its lag gives the last day that has an average value.
int SimpleTS::UltimoGiorno() const { return std::min(numeroGiorni(), media_->mDati().Count() + media_->Ritardo()); }

void SimpleTS::ImpostaStatoIniziale(int k)
{
    const int g = media_->Giorni();
    // Average index k-1 belongs to day k+g-1, whose close is giorni()[k+g-2]. With g=10 and k=1,
    // average[0] is compared with close index 9, which is day 10.
    stato_ = giorni()[k + g - 2].Chiusura >= media_->mDati().data()[k - 1].Valore ? 1 : 0;
}

inline int SimpleTS::Transizione(int i)
{
    const float c = giorni()[i - 1].Chiusura;
    // Day i reads close i-1 and average index i-g.
    const float a = media_->mDati().data()[i - media_->Giorni()].Valore;
    if (stato_ == 0 && c > a) {
        stato_ = 1;
        return 1;
    }
    if (stato_ == 1 && c < a) {
        stato_ = 0;
        return 2;
    }
    return 0;
}

void SimpleTS::CalcolaTrading()
{
    const int g = media_->Giorni();
    giorniTS_ = QString::number(g);
    SimulaGiorni(PrimoGiorno(g), UltimoGiorno(), [this](int i) { return Transizione(i); });
}

int32_t SimpleTS::CheckLastDay(QDate &D)
{
    media_ = std::make_unique<MediaMobile>();
    media_->setGiorni(giorniCheck_);
    media_->setTipo(tipoCheck_);
    if (!media_->Calcola(Titolo()->DayDates()))
        throw std::runtime_error("average of the check not computed");
    const int n = numeroGiorni();
    // Average index k-1 is day n-1. With n=100 and g=10, k=90 and index 89 is compared with close
    // index 98.
    const int k = n - giorniCheck_;
    if (k < 1 || UltimoGiorno() < n)
        throw std::runtime_error("too few days for the check");
    ImpostaStatoIniziale(k);
    D = giorni()[n - 1].Data;
    return Transizione(n);
}

int SimpleTS::PrimoGiorno(int g) const { return std::max(IndiceInizio(), g); }

int SimpleTS::PrimoGiornoSimulato() const { return PrimoGiorno(minGiorniMM_); }

std::vector<DBDati::ParametroTS> SimpleTS::RigheParametri(const TestiParametri &testi) const
{
    auto righe = RigheIniziali();
    righe.push_back(Riga("Tipo Media Mobile", testi.tipoMedia));
    righe.push_back(Riga("GG Inizio Media Mobile", QString::number(minGiorniMM_)));
    righe.push_back(Riga("GG Fine Media Mobile", QString::number(maxGiorniMM_)));
    RigheFinali(righe, testi);
    return righe;
}
