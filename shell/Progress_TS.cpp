#include "shell/Progress_TS.h"
#include "shell/TraduciForm.h"
#include "shell/frmPrincipale.h"
#include "indicators/Disposizione.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

Progress_TS::Progress_TS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Progress_TS"));
    setWindowTitle(QStringLiteral("Attendere...."));
    pbStep = new QProgressBar(this);
    pbStep->setObjectName(QStringLiteral("pbStep"));
    pbStep->setRange(0, 100);
    pbStep->setTextVisible(false);
    // A bar long enough to read the progress by.
    pbStep->setMinimumWidth(pbStep->fontMetrics().averageCharWidth() * 50);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setAutoDefault(false);
    // The bar, and below it the button in the middle.
    auto *colonna = new QVBoxLayout;
    colonna->addWidget(pbStep);
    colonna->addWidget(cmdAnnulla, 0, Qt::AlignHCenter);
    Disposizione::AdattaAlContenuto(this, colonna);
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { annullato_ = true; });
    cmdAnnulla->hide();
    Internationalization::TraduciForm(this);
    if (frmPrincipale *principale = PrincipaleShell()) {
        compiti_ = &principale->Compiti();
        compiti_->Inizia();
    }
}

Progress_TS::~Progress_TS()
{
    if (compiti_)
        compiti_->Finisce();
}

void Progress_TS::WithAnnulla(bool v)
{
    withAnnulla_ = v;
    cmdAnnulla->setVisible(v);
}

// The bar counts in int; larger ranges (byte counts) are scaled down.
int Progress_TS::scala(int64_t v) const
{
    const int64_t ampiezza = max_ - min_;
    const int64_t limite = std::numeric_limits<int>::max();
    if (ampiezza <= limite && min_ >= -limite && max_ <= limite)
        return static_cast<int>(v);
    const double f = static_cast<double>(limite) / static_cast<double>(ampiezza);
    return static_cast<int>(static_cast<double>(v - min_) * f);
}

void Progress_TS::MinStep(int64_t v)
{
    min_ = v;
    pbStep->setRange(scala(min_), scala(max_));
}

void Progress_TS::MaxStep(int64_t v)
{
    max_ = v;
    pbStep->setRange(scala(min_), scala(max_));
}

void Progress_TS::reject()
{
    if (withAnnulla_)
        cmdAnnulla->click();
}

void Progress_TS::closeEvent(QCloseEvent *e)
{
    e->ignore();
    reject();
}

void Progress_TS::Titolo(const QString &testo) { setWindowTitle(testo); }

void Progress_TS::Intervallo(int64_t minStep, int64_t maxStep)
{
    MaxStep(maxStep);
    MinStep(minStep);
}

void Progress_TS::StepEseguiti(int64_t passo)
{
    pbStep->setValue(scala(std::clamp(passo, min_, max_)));
    // Tasks step once a row: letting events run at every step would spend
    // most of an import in the event loop. About 60 times a second keeps the
    // window drawn and a cancel or close reaching the task.
    constexpr qint64 kIntervalloEventiMs = 16;
    if (ultimiEventi_.isValid() && !ultimiEventi_.hasExpired(kIntervalloEventiMs))
        return;
    QCoreApplication::processEvents();
    // Counted from after the events, so the task has its own share of time.
    ultimiEventi_.start();
    if (compiti_ && compiti_->ChiusuraRichiesta())
        throw CompitoInterrotto();
}
