/*
 * The dialog of the simple moving-average system, kept as one program-wide instance. The
 * constructor adds the start and end period boxes to the shared period frame, whose row 1 holds
 * the average type. Mostra gives the dialog a fresh SimpleTS unless a run is using it. The two
 * period methods copy the range and the average type between the boxes and the system.
 */
#include "trading/STS.h"
#include "trading/ServiziTS.h"
#include "trading/ValidazioneTS.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
// QPointer turns null when the dialog is deleted, so Istanza then builds a new one and Aperto
// returns null.
QPointer<STS> istanza;
}

STS::STS()
    : DialogoTS("STS", "Simple Trading System", "gg Media Mobile", 1),
      ts_(std::make_unique<::SimpleTS>())
{
    Etichetta(QStringLiteral("Label2_0"), "Inizio", 0, 0);
    // The start period is limited to 3 through 30, the end period to 20 through 200.
    txtStart = Casella(QStringLiteral("Start"), -1, 0, 1, 3, 30);
    Etichetta(QStringLiteral("Label2_1"), "Fine", 0, 2);
    txtEnd = Casella(QStringLiteral("End"), -1, 0, 3, 20, 200);
    FinestreTS::TraduciForm(this);
}

STS &STS::Istanza()
{
    if (!istanza)
        istanza = new STS;
    return *istanza;
}

STS *STS::Aperto() { return istanza.data(); }

void STS::Mostra(const Titolo *titolo)
{
    STS &d = Istanza();
    // d outlives the lambda, which Presenta calls at once.
    d.Presenta(titolo, [&d] { d.setSimpleTS(std::make_unique<::SimpleTS>()); });
}

void STS::setSimpleTS(std::unique_ptr<::SimpleTS> vNewValue)
{
    ts_ = std::move(vNewValue);
    Riempi();
}

void STS::ScriviPeriodi()
{
    txtStart->setText(QString::number(ts_->MinGiorniMM()));
    txtEnd->setText(QString::number(ts_->MaxGiorniMM()));
    // The average type is stored as the combo box's index.
    cbTipo->setCurrentIndex(ts_->TipoMM());
}

void STS::LeggiPeriodi()
{
    ts_->setMinGiorniMM(ValidazioneTS::Giorni(txtStart->text()));
    ts_->setMaxGiorniMM(ValidazioneTS::Giorni(txtEnd->text()));
    ts_->setTipoMM(static_cast<int16_t>(cbTipo->currentIndex()));
}
