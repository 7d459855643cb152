#include "shell/Progress_TS.h"
#include "shell/TraduciForm.h"
#include "shell/frmPrincipale.h"
#include "core/CompitoLungo.h"
#include "finestre/Disposizione.h"
#include <QCloseEvent>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {
// While an archive transaction is open only the progress windows take the
// user's input, so that Cancel and Esc stop the task; any other window would
// meet rows a rollback may still take away, and the input it is sent
// meanwhile is dropped. A modal box opened meanwhile is answered as usual,
// and a close reaches every window: closing the program stops the task.
class SoloProgresso : public QObject {
public:
    SoloProgresso() { qApp->installEventFilter(this); }
    ~SoloProgresso() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Shortcut)
            return !prende(qobject_cast<QWidget *>(o));
        if (!e->isInputEvent() && t != QEvent::ShortcutOverride)
            return false;
        // The window system's windows pass each event on to a widget.
        if (!o->isWidgetType() || prende(static_cast<QWidget *>(o)))
            return false;
        if (t == QEvent::ShortcutOverride)
            e->accept(); // taken here, so that no menu shortcut fires
        return true;
    }

private:
    static bool prende(const QWidget *w)
    {
        if (w == nullptr)
            return false;
        const QWidget *finestra = w->window();
        const QWidget *modale = QApplication::activeModalWidget();
        return qobject_cast<const Progress_TS *>(finestra) != nullptr || (modale != nullptr && finestra == modale);
    }
};
} // namespace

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
    // The close box is offered only where it cancels; new flags hide a shown window.
    if (windowFlags().testFlag(Qt::WindowCloseButtonHint) != v) {
        const bool visibile = isVisible();
        setWindowFlag(Qt::WindowCloseButtonHint, v);
        if (visibile)
            show();
    }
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
    impostaIntervallo();
}

void Progress_TS::MaxStep(int64_t v)
{
    max_ = v;
    impostaIntervallo();
}

void Progress_TS::impostaIntervallo()
{
    pbStep->setRange(scala(min_), scala(max_));
    millesimo_ = std::max<int64_t>(1, (int64_t(pbStep->maximum()) - pbStep->minimum()) / 1000);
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
    // Tasks step once a row: letting events run at every step would spend
    // most of an import in the event loop, and so would the bar measuring
    // itself at every new value. Events run about 60 times a second, which
    // keeps the window drawn and a cancel or close reaching the task; the
    // bar is exact there and at the end of the range, and in between moves
    // by a thousandth of its range, finer than it is drawn.
    constexpr qint64 kIntervalloEventiMs = 16;
    const int valore = scala(std::clamp(passo, min_, max_));
    if (ultimiEventi_.isValid() && !ultimiEventi_.hasExpired(kIntervalloEventiMs)) {
        if (passo >= max_ || std::abs(int64_t(valore) - pbStep->value()) >= millesimo_)
            pbStep->setValue(valore);
        return;
    }
    pbStep->setValue(valore);
    std::optional<SoloProgresso> solo;
    if (CompitoLungo::TransazioneAperta())
        solo.emplace();
    QApplication::processEvents();
    // Counted from after the events, so the task has its own share of time.
    ultimiEventi_.start();
    if (compiti_ && compiti_->ChiusuraRichiesta())
        throw CompitoInterrotto();
}
