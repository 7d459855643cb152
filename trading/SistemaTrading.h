#pragma once
// What the three trading systems share: the security and start date, the
// price day of a trade and its commission, the stop loss, the simulated day
// with its trade rows, and the frame of a run with its progress and cancel
// question. Each system adds its indicator, its range and its rule.
#include "core/DBDatiTrading.h"
#include "core/Progresso.h"
#include "core/Titolo.h"
#include "trading/StopLoss.h"
#include "trading/TradingSystem.h"
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What the parameter dialog shows for the chosen combo entries, as shown.
struct TestiParametri {
    QString tipoMedia;
    QString tipoAcquisto;
};

class SistemaTrading : public TradingSystem {
public:
    SistemaTrading();

    // Type code of the archive rows: 1, 2 or 3.
    virtual int16_t TipoTS() const = 0;

    ::Titolo *Titolo() const { return titolo_; }
    void setTitolo(::Titolo *vData) { titolo_ = vData; }
    const QDate &DataInizio() const { return dataInizio_; }
    void setDataInizio(const QDate &d) { dataInizio_ = d; }
    // 0 close of the signal day, 1 open of the next day, 2 open of the day after.
    int16_t TipoAcqVend() const { return tipoAcqVend_; }
    void setTipoAcqVend(int16_t vData) { tipoAcqVend_ = vData; }
    bool Annullato() const { return annullato_; }

    // Where a run reports its steps and learns of a cancel; none by default.
    void setProgresso(Progresso *p) { progresso_ = p ? p : &muto_; }

    // The signal of the last day with the check parameters: 0 none, 1 buy,
    // 2 sell; D receives the date of the last day. Throws when the security
    // has too few days for the check.
    virtual int32_t CheckLastDay(QDate &D) = 0;

    // The run-parameter rows of this system for its security, in order.
    virtual std::vector<DBDati::ParametroTS> RigheParametri(const TestiParametri &testi) const = 0;

    // Ottimizza, with the run-parameter rows of testi replacing the old ones
    // together with the trades: a run that fails or is killed leaves both old.
    void OttimizzaConParametri(const TestiParametri &testi);

    void SalvaTrade(const QDate &DataAcq, const Valore &PrezzoAcq, const QDate &DataVen, const Valore &PrezzoVen,
                    const QString &MotivoVendita = QString()) override;
    void EliminaVecchiDati() override;
    void CalcolaPrezzoTrading(int16_t IdxStart, QDate &DataTrade, Valore &valoretrading, bool Acquisto) override;

    // The first day of the current month one year back.
    static QDate DataInizioPredefinita(const QDate &oggi = QDate::currentDate());
    // The start proposed for a security: as above from its last day when its
    // data end before today, and never before its first day. Without days,
    // the default.
    static QDate DataInizioProposta(const ::DayDates &giorni, const QDate &oggi = QDate::currentDate());
    // The date of the first day the run simulates, with the first period it
    // tries; DataInizio when the security has no days or too few for it.
    QDate DataInizioUsata() const;
    // DataInizio is after the security's last day: the run simulates the
    // whole history from the indicator's first day.
    bool InizioDopoUltimoGiorno() const;

protected:
    StopLoss &stop() { return stop_; }
    const StopLoss &stop() const { return stop_; }

    // The first of DataInizio and the three following dates that is a day of
    // the security; 0 when none is.
    int IndiceInizio() const;
    // The index of the first day simulated with the first period tried: the
    // start index, never before the first day of that period's indicator.
    virtual int PrimoGiornoSimulato() const = 0;

    // Runs corpo with the progress range set, then replaces the old trades
    // with the new ones at once: an archive failure, or the program ending
    // during the run, leaves the old trades as they were, and other commands
    // may write the archive while the run lets window events run.
    void EseguiRun(int32_t primo, int32_t ultimo, const std::function<void()> &corpo);

    // Asks for confirmation when the user pressed cancel. True when confirmed:
    // the trades are deleted (and the run's parameters written) and Annullato
    // is set.
    bool ControllaAnnullamento();

    // The periods primo..ultimo of a one-indicator run. A period below the
    // number of days is computed by calcola, which sets the starting state
    // and returns false when the indicator cannot be computed (the run stops
    // there); the period is then reported and simulated. A confirmed cancel
    // stops the run too.
    template <typename Calcola>
    void ProvaPeriodi(int32_t primo, int32_t ultimo, Calcola calcola);

    // Days primo..ultimo with the stop loss first and then the rule, which
    // returns 1 to buy, 2 to sell, 0 otherwise; a position still open after
    // the loop is closed at the plain close of the last day.
    template <typename Regola>
    void SimulaGiorni(int primo, int ultimo, Regola regola);

    // The run-parameter rows every system writes, around its own ones.
    std::vector<DBDati::ParametroTS> RigheIniziali() const;
    void RigheFinali(std::vector<DBDati::ParametroTS> &righe, const TestiParametri &testi) const;
    static DBDati::ParametroTS Riga(const char *nome, const QString &valore);

    // The security's days; during a run, the copy taken when it started.
    const ::DayDates &giorniTitolo() const { return copia_ ? *copia_ : titolo_->DayDates(); }
    const DayDate *giorni() const { return giorniTitolo().data(); }
    int numeroGiorni() const { return copia_ || titolo_ ? giorniTitolo().Count() : 0; }

    int32_t stato_ = 0;
    int32_t posizione_ = 0;
    QString giorniTS_;
    Progresso *progresso_;

private:
    ::Titolo *titolo_ = nullptr;
    QDate dataInizio_;
    int16_t tipoAcqVend_ = 1;
    StopLoss stop_;
    bool annullato_ = false;
    ProgressoMuto muto_;
    DBDati::TradeNuovi *nuovi_ = nullptr;
    const TestiParametri *testiRun_ = nullptr;
    // A run lets window events run after each period, and the chart that owns
    // the security may close meanwhile: the run works on its own copy.
    std::unique_ptr<::DayDates> copia_;
    int16_t codiceRun_ = 0;
    int16_t codice() const { return copia_ ? codiceRun_ : titolo_->CodiceTitolo(); }
};

template <typename Calcola>
void SistemaTrading::ProvaPeriodi(int32_t primo, int32_t ultimo, Calcola calcola)
{
    const int n = numeroGiorni();
    for (int32_t g = primo; g <= ultimo; ++g) {
        bool ultimoPeriodo = false;
        if (g < n) {
            if (calcola(static_cast<int16_t>(g))) {
                progresso_->StepEseguiti(g);
                CalcolaTrading();
            } else {
                ultimoPeriodo = true;
            }
        }
        if (ControllaAnnullamento() || ultimoPeriodo)
            break;
    }
}

template <typename Regola>
void SistemaTrading::SimulaGiorni(int primo, int ultimo, Regola regola)
{
    const DayDate *d = giorni();
    const int n = numeroGiorni();
    Valore acq, ven;
    QDate dataAcq, dataVen;
    posizione_ = 0;
    for (int i = primo; i <= ultimo; ++i) {
        if (stop_.IsAttivo() && posizione_ == 1 && stop_.IsStopLoss(d[i - 1].Chiusura)) {
            CalcolaPrezzoTrading(static_cast<int16_t>(i), dataVen, ven, false);
            SalvaTrade(dataAcq, acq, dataVen, ven, QStringLiteral("SL"));
            posizione_ = 0;
        }
        switch (regola(i)) {
        case 1:
            if (posizione_ == 0) {
                CalcolaPrezzoTrading(static_cast<int16_t>(i), dataAcq, acq, true);
                stop_.setPrezzoAcq(acq.Valore);
                posizione_ = 1;
            }
            break;
        case 2:
            if (posizione_ == 1) {
                CalcolaPrezzoTrading(static_cast<int16_t>(i), dataVen, ven, false);
                SalvaTrade(dataAcq, acq, dataVen, ven);
                posizione_ = 0;
            }
            break;
        default:
            break;
        }
    }
    if (posizione_ == 1) {
        dataVen = d[n - 1].Data;
        ven.Valore = d[n - 1].Chiusura;
        SalvaTrade(dataAcq, acq, dataVen, ven);
        posizione_ = 0;
    }
}
