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
    : DialogoTS("frmMelts", "Most Elementary Trading System", "gg Media Mobile", 1050, 6540, 4590),
      ts_(std::make_unique<::MelTS>())
{
    Etichetta(frMM_StartEnd, QStringLiteral("Label3_0"), "Corta", 120, 300, 600, 255);
    Etichetta(frMM_StartEnd, QStringLiteral("Label2_0"), "Inizio", 720, 300, 495, 255);
    txtStart = Casella(QStringLiteral("Start"), 0, 1200, 240, 555, 3, 30);
    Etichetta(frMM_StartEnd, QStringLiteral("Label2_1"), "Fine", 2040, 300, 435, 255);
    txtEnd[0] = Casella(QStringLiteral("End"), 0, 2460, 240, 555, 20, 200);
    Etichetta(frMM_StartEnd, QStringLiteral("Label3_1"), "Lunga", 120, 690, 600, 255);
    Etichetta(frMM_StartEnd, QStringLiteral("Label2_2"), "Fine", 2040, 690, 435, 255);
    txtEnd[1] = Casella(QStringLiteral("End"), 1, 2460, 630, 555, 50, 200);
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
    ts_->setMinGiorniMMShort(ValidazioneTS::Giorni(txtStart->text()));
    ts_->setMaxGiorniMMShort(ValidazioneTS::Giorni(txtEnd[0]->text()));
    ts_->setMaxGiorniMMLong(ValidazioneTS::Giorni(txtEnd[1]->text()));
    ts_->setTipoMM(static_cast<int16_t>(cbTipo->currentIndex()));
}
