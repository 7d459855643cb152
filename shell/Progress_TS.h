#pragma once
// The progress window of long tasks: a bar over the task's range and an
// optional "Annulla" button that only raises a flag the task reads after
// each step.
#include "core/Progresso.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class CompitiLunghi;
class QProgressBar;
class QPushButton;

class Progress_TS : public QDialog, public Progresso {
    Q_OBJECT
public:
    explicit Progress_TS(QWidget *parent = nullptr);
    ~Progress_TS() override;

    void Titolo(const QString &testo) override;
    void Intervallo(int64_t minStep, int64_t maxStep) override;
    void StepEseguiti(int64_t passo) override;
    bool Annullato() const override { return annullato_; }
    void AzzeraAnnullato() override { annullato_ = false; }

    void MinStep(int64_t v);
    void MaxStep(int64_t v);
    bool WithAnnulla() const { return withAnnulla_; }
    void WithAnnulla(bool v) override;

    QProgressBar *pbStep;
    QPushButton *cmdAnnulla;

protected:
    // The window goes only with its task: Esc and the close box press
    // "Annulla" when it is there and do nothing otherwise.
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    int scala(int64_t v) const;
    void impostaIntervallo();

    bool annullato_ = false;
    bool withAnnulla_ = false;
    int64_t min_ = 0, max_ = 100;
    int64_t millesimo_ = 1; // of the bar's range, at least 1
    // Since the window last let events run; not started before the first step.
    QElapsedTimer ultimiEventi_;
    // The main window's count of long tasks, which this window's task joins.
    QPointer<CompitiLunghi> compiti_;
};
