/*
 * Tries every pair of a short and a longer moving-average period in the configured ranges and
 * simulates the crossover system on the security's closes for each pair. Averages come from a
 * cache that lives for one run. When the cache does not return an average, the object's own
 * MediaMobile members hold it. corta_ and lunga_ point at whichever object holds the current pair.
 * Transizione is a two-state machine fed one day at a time. CheckLastDay rebuilds both averages
 * with the check periods and evaluates only the last day.
 */
#include "trading/MelTS.h"
#include "indicators/MediaMobileCache.h"
#include "indicators/SerieGiorni.h"
#include <algorithm>
#include <stdexcept>

void MelTS::Ottimizza()
{
    EseguiRun(minShort_, maxShort_, [this] {
        const int n = numeroGiorni();
        const std::vector<float> chiusure = SerieGiorni::chiusure(giorniTitolo());
        MediaMobileCache cache;
        // Each average once per run; periods the cache cannot keep are
        // computed into the system's own object.
        auto media = [&](int p, MediaMobile &propria) -> const MediaMobile * {
            if (const MediaMobile *m = cache.GetMediaMobileElement(p, tipoMM_))
                return m;
            // Reset so that no series or setting of the previous period survives.
            propria = MediaMobile();
            propria.setGiorni(static_cast<int16_t>(p));
            propria.setTipo(tipoMM_);
            if (!propria.CalcolaSerie(chiusure.data(), n))
                return nullptr;
            cache.Add(propria);
            const MediaMobile *m = cache.GetMediaMobileElement(p, tipoMM_);
            return m ? m : &propria;
        };
        bool fine = false;
        for (int32_t s = minShort_; s <= maxShort_ && !fine; ++s) {
            // Short periods with no value in the data are skipped, but they still count in the
            // progress.
            if (s < n) {
                corta_ = media(s, cortaPropria_);
                // A short average that cannot be computed ends the whole search, and its step is
                // not reported.
                if (!corta_)
                    break;
                for (int32_t l = s + 1; l <= maxLong_; ++l) {
                    if (l <= n) {
                        lunga_ = media(l, lungaPropria_);
                        // The state is seeded from the first day both averages have.
                        ImpostaStatoIniziale(1);
                        CalcolaTrading();
                    }
                    // Cancellation is checked after every pair, even skipped ones.
                    if (ControllaAnnullamento()) {
                        fine = true;
                        break;
                    }
                }
            }
            if (!fine)
                progresso_->StepEseguiti(s);
        }
        // The cache dies with this lambda, so pointers into it must not outlive the run.
        corta_ = lunga_ = nullptr;
    });
}

int MelTS::UltimoGiorno() const
{
    return std::min({numeroGiorni(), corta_->mDati().Count() + corta_->Ritardo(),
                     lunga_->mDati().Count() + lunga_->Ritardo()});
}

void MelTS::ImpostaStatoIniziale(int k)
{
    offset_ = lunga_->Giorni() - corta_->Giorni();
    // The two series begin on different days; offset_ lines them up on one day. With short 5 and
    // long 20, offset_ is 15, and k=1 compares long[0] with short[15], both day 20.
    stato_ = lunga_->mDati().data()[k - 1].Valore > corta_->mDati().data()[k + offset_ - 1].Valore ? 1 : 0;
}

inline int MelTS::Transizione(int i)
{
    // Day i is index i minus the period in each series, so with period 5, day 5 is index 0.
    const float s = corta_->mDati().data()[i - corta_->Giorni()].Valore;
    const float l = lunga_->mDati().data()[i - lunga_->Giorni()].Valore;
    // State 1 means the long average is above: the short one crossing above returns 1. In state 0,
    // crossing below returns 2.
    if (stato_ == 1 && s > l) {
        stato_ = 0;
        return 1;
    }
    if (stato_ == 0 && s < l) {
        stato_ = 1;
        return 2;
    }
    return 0;
}

void MelTS::CalcolaTrading()
{
    const int l = lunga_->Giorni();
    // The pair's key in the results, such as "5,20".
    giorniTS_ = QString::number(corta_->Giorni()) + QLatin1Char(',') + QString::number(l);
    SimulaGiorni(PrimoGiorno(l), UltimoGiorno(), [this](int i) { return Transizione(i); });
}

int32_t MelTS::CheckLastDay(QDate &D)
{
    // The check computes into the own members, so pointers left from a run are dropped first.
    corta_ = lunga_ = nullptr;
    cortaPropria_ = MediaMobile();
    cortaPropria_.setGiorni(cortaCheck_);
    cortaPropria_.setTipo(tipoCheck_);
    lungaPropria_ = MediaMobile();
    lungaPropria_.setGiorni(lungaCheck_);
    lungaPropria_.setTipo(tipoCheck_);
    const std::vector<float> chiusure = SerieGiorni::chiusure(giorniTitolo());
    const int n = numeroGiorni();
    if (!cortaPropria_.CalcolaSerie(chiusure.data(), n) || !lungaPropria_.CalcolaSerie(chiusure.data(), n))
        throw std::runtime_error("averages of the check not computed");
    corta_ = &cortaPropria_;
    lunga_ = &lungaPropria_;
    // Long index k-1 is day n-1, so the state is seeded on the day before the last. With n=100 and
    // long 20, k=80 and index 79 is day 99. kCorta is the same day's position in the short series:
    // with short 5 it is 95, and index 94 is day 99.
    const int k = n - lungaCheck_;
    // The short value of day n - 1 must exist too (a short period not below the long one).
    const int kCorta = k + lungaCheck_ - cortaCheck_;
    if (k < 1 || kCorta < 1 || UltimoGiorno() < n)
        throw std::runtime_error("too few days for the check");
    ImpostaStatoIniziale(k);
    // giorni() is read from 0, so index n-1 is the last day, the one Transizione(n) judges.
    D = giorni()[n - 1].Data;
    return Transizione(n);
}

// No day before the first long value, nor before the chosen start.
int MelTS::PrimoGiorno(int l) const { return std::max(IndiceInizio(), l); }

// The first long average tried is one day longer than the first short one.
int MelTS::PrimoGiornoSimulato() const { return PrimoGiorno(minShort_ + 1); }

std::vector<DBDati::ParametroTS> MelTS::RigheParametri(const TestiParametri &testi) const
{
    auto righe = RigheIniziali();
    righe.push_back(Riga("Tipo Media Mobile", testi.tipoMedia));
    righe.push_back(Riga("GG Inizio Media Mobile Corta", QString::number(minShort_)));
    righe.push_back(Riga("GG Fine Media Mobile Corta", QString::number(maxShort_)));
    righe.push_back(Riga("GG Fine Media Mobile Lunga", QString::number(maxLong_)));
    RigheFinali(righe, testi);
    return righe;
}
