/*
 * Builds the RSI system's parameter dialog as one shared window, with boxes for the first and last
 * period tried, and moves those periods between the boxes and the held RsiTS: ScriviPeriodi writes
 * them out, and LeggiPeriodi reads them back through ValidazioneTS::Giorni.
 */
#include "trading/frmRsiTS.h"
#include "trading/ServiziTS.h"
#include "trading/ValidazioneTS.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
// A guarded pointer, so Istanza builds a new dialog once the old one has been destroyed.
QPointer<frmRsiTS> istanza;
}

frmRsiTS::frmRsiTS()
    : DialogoTS("frmRsiTS", "Rsi Trading System", "gg Rsi", -1), ts_(std::make_unique<::RsiTS>())
{
    Etichetta(QStringLiteral("Label2_0"), "Inizio", 0, 0);
    txtStart = Casella(QStringLiteral("Start"), -1, 0, 1, 3, 30);
    Etichetta(QStringLiteral("Label2_1"), "Fine", 0, 2);
    txtEnd = Casella(QStringLiteral("End"), -1, 0, 3, 20, 200);
    FinestreTS::TraduciForm(this);
}

frmRsiTS &frmRsiTS::Istanza()
{
    if (!istanza)
        istanza = new frmRsiTS;
    return *istanza;
}

frmRsiTS *frmRsiTS::Aperto() { return istanza.data(); }

void frmRsiTS::Mostra(const Titolo *titolo)
{
    frmRsiTS &d = Istanza();
    // Each opening swaps in a fresh system through the callback handed to Presenta.
    d.Presenta(titolo, [&d] { d.setRsiTS(std::make_unique<::RsiTS>()); });
}

void frmRsiTS::setRsiTS(std::unique_ptr<::RsiTS> vNewValue)
{
    ts_ = std::move(vNewValue);
    Riempi();
}

void frmRsiTS::ScriviPeriodi()
{
    txtStart->setText(QString::number(ts_->MinGiorniMM()));
    txtEnd->setText(QString::number(ts_->MaxGiorniMM()));
}

void frmRsiTS::LeggiPeriodi()
{
    ts_->setMinGiorniMM(ValidazioneTS::Giorni(txtStart->text()));
    ts_->setMaxGiorniMM(ValidazioneTS::Giorni(txtEnd->text()));
}
