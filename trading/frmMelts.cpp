/*
 * Builds the two moving-average dialog on DialogoTS, with one program-wide instance that owns its
 * own MelTS. ScriviPeriodi copies the system's periods and average kind into the boxes, and
 * LeggiPeriodi writes the boxes back into the system before it is used.
 */
#include "trading/frmMelts.h"
#include "trading/ServiziTS.h"
#include "trading/ValidazioneTS.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>

namespace {
QPointer<frmMelts> istanza;
}

frmMelts::frmMelts()
    : DialogoTS("frmMelts", "Most Elementary Trading System", "gg Media Mobile", 2),
      ts_(std::make_unique<::MelTS>())
{
    Etichetta(QStringLiteral("Label3_0"), "Corta", 0, 0);
    Etichetta(QStringLiteral("Label2_0"), "Inizio", 0, 1);
    txtStart = Casella(QStringLiteral("Start"), 0, 0, 2, 3, 30);
    Etichetta(QStringLiteral("Label2_1"), "Fine", 0, 3);
    txtEnd[0] = Casella(QStringLiteral("End"), 0, 0, 4, 20, 200);
    Etichetta(QStringLiteral("Label3_1"), "Lunga", 1, 0);
    Etichetta(QStringLiteral("Label2_2"), "Fine", 1, 3);
    txtEnd[1] = Casella(QStringLiteral("End"), 1, 1, 4, 50, 200);
    FinestreTS::TraduciForm(this);
}

frmMelts &frmMelts::Istanza()
{
    if (!istanza)
        istanza = new frmMelts;
    return *istanza;
}

frmMelts *frmMelts::Aperto() { return istanza.data(); }

void frmMelts::Mostra(const Titolo *titolo)
{
    frmMelts &d = Istanza();
    // The function passed to Presenta installs a fresh MelTS; setMelTS then refills the dialog
    // from it.
    d.Presenta(titolo, [&d] { d.setMelTS(std::make_unique<::MelTS>()); });
}

void frmMelts::setMelTS(std::unique_ptr<::MelTS> vNewValue)
{
    ts_ = std::move(vNewValue);
    Riempi();
}

void frmMelts::ScriviPeriodi()
{
    txtStart->setText(QString::number(ts_->MinGiorniMMShort()));
    txtEnd[0]->setText(QString::number(ts_->MaxGiorniMMShort()));
    txtEnd[1]->setText(QString::number(ts_->MaxGiorniMMLong()));
    cbTipo->setCurrentIndex(ts_->TipoMM());
}

void frmMelts::LeggiPeriodi()
{
    // A box that does not hold a whole number that fits reads as 0.
    ts_->setMinGiorniMMShort(ValidazioneTS::Giorni(txtStart->text()));
    ts_->setMaxGiorniMMShort(ValidazioneTS::Giorni(txtEnd[0]->text()));
    ts_->setMaxGiorniMMLong(ValidazioneTS::Giorni(txtEnd[1]->text()));
    // The combo index and the stored kind are the same number in both directions, so the order of
    // the combo entries follows the kind codes.
    ts_->setTipoMM(static_cast<int16_t>(cbTipo->currentIndex()));
}
