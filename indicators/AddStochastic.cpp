#include "indicators/AddStochastic.h"
#include "core/Internationalization.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/ControlloGiorni.h"
#include "indicators/FrecceGiorni.h"
#include "core/Twips.h"
#include "indicators/SceltaColore.h"
#include "indicators/ValidazioneGiorni.h"
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AddStochastic::AddStochastic(const std::function<void(QWidget *)> &traduci, QWidget *padre)
    : QDialog(padre), stochastic_(std::make_unique<Stochastic>())
{
    setObjectName(QStringLiteral("AddStochastic"));
    setWindowTitle(QStringLiteral("Aggiungi Oscillatore Stocastico"));
    setFixedSize(Twips::Dimensioni(5700, 2535));
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("frmParametriOscillatore"));
    frame_->setGeometry(Twips::Rettangolo(0, 0, 4380, 2490));
    auto etichetta = [this](int i, const QString &testo, const QRect &r) {
        auto *l = new QLabel(testo, frame_);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(r);
    };
    auto campo = [this](const QString &nome, int frecce, int top) {
        auto *e = new QLineEdit(frame_);
        e->setObjectName(nome);
        e->setGeometry(Twips::Rettangolo(1980, top, 630, 375));
        auto *f = new FrecceGiorni(e, frame_);
        f->setObjectName(QStringLiteral("UpDownGiorni_%1").arg(frecce));
        f->setGeometry(Twips::Rettangolo(2655, top, 240, 375));
        return std::make_pair(e, f);
    };
    auto colore = [this](int i, int top) {
        auto *pict = new QFrame(frame_);
        pict->setObjectName(QStringLiteral("pictColor_%1").arg(i));
        pict->setFrameShape(QFrame::Box);
        pict->setGeometry(Twips::Rettangolo(1980, top, 630, 375));
        auto *cmd = new QPushButton(QStringLiteral("Cambia Colore"), frame_);
        cmd->setObjectName(QStringLiteral("cmdColore_%1").arg(i));
        cmd->setGeometry(Twips::Rettangolo(2655, top, 1335, 375));
        return new SceltaColore(pict, cmd, AvvisoIndicatore::traduci(QStringLiteral("Seleziona il colore")));
    };
    etichetta(0, QStringLiteral("Periodo (gg) %K"), Twips::Rettangolo(135, 270, 1755, 285));
    txtGiorni_ = campo(QStringLiteral("txtGiorni"), 0, 225).first;
    etichetta(2, QStringLiteral("Colore %K"), Twips::Rettangolo(135, 735, 1755, 240));
    coloreK_ = colore(0, 645);
    etichetta(4, QStringLiteral("Slowing Period (gg)"), Twips::Rettangolo(135, 1125, 1755, 195));
    std::tie(txtSlowingPeriod_, frecceSlowing_) = campo(QStringLiteral("txtSlowingPeriod"), 2, 1080);
    etichetta(3, QStringLiteral("Periodo (gg) %D"), Twips::Rettangolo(135, 1590, 1755, 285));
    txtGiorniD_ = campo(QStringLiteral("txtGiorniD"), 1, 1545).first;
    etichetta(1, QStringLiteral("Colore %D"), Twips::Rettangolo(135, 2010, 1755, 240));
    coloreD_ = colore(1, 1965);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(Twips::Rettangolo(4455, 1665, 1215, 375));
    ok->setDefault(true);
    auto *annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("CancelButton"));
    annulla->setGeometry(Twips::Rettangolo(4455, 2070, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &AddStochastic::accept);
    connect(annulla, &QPushButton::clicked, this, &AddStochastic::reject);

    controlloK_ = new ControlloGiorni(txtGiorni_);
    controlloD_ = new ControlloGiorni(txtGiorniD_);
    controlloS_ = new ControlloGiorni(txtSlowingPeriod_);
    coloreK_->setColore(stochastic_->colorePercKLine());
    coloreD_->setColore(stochastic_->colorePercDLine());
    txtGiorni_->setText(QString::number(stochastic_->GiorniPercK()));
    txtGiorniD_->setText(QString::number(stochastic_->GiorniPercD()));
    txtSlowingPeriod_->setText(QString::number(stochastic_->GiorniSlowingPeriod()));
    if (traduci)
        traduci(this);
}

AddStochastic::~AddStochastic() = default;

void AddStochastic::TipoStocastico(int32_t v)
{
    if (!stochastic_)
        return;
    stochastic_->setPercKSlowingPeriod(v);
    const bool lento = v != Stochastic::Fast;
    txtSlowingPeriod_->setEnabled(lento);
    frecceSlowing_->setEnabled(lento);
    txtSlowingPeriod_->setText(QString::number(stochastic_->GiorniSlowingPeriod()));
    frame_->setTitle(Internationalization::TraduciMessaggio(QStringLiteral("Parametri Oscillatore Stocastico {1}"), QString(),
                                                            lento ? QStringLiteral("Slow") : QStringLiteral("Fast")));
}

void AddStochastic::accept()
{
    if (!stochastic_ || !controlloK_->verificaIntervallo() || !controlloD_->verificaIntervallo() ||
        !controlloS_->verificaIntervallo())
        return;
    stochastic_->setColorePercKLine(coloreK_->colore());
    stochastic_->setGiorniPercK(ValidazioneGiorni::Giorni(txtGiorni_->text()));
    stochastic_->setColorePercDLine(coloreD_->colore());
    stochastic_->setGiorniPercD(ValidazioneGiorni::Giorni(txtGiorniD_->text()));
    // Last: a slowing period of 1 makes the oscillator fast, any other slow.
    stochastic_->setGiorniSlowingPeriod(ValidazioneGiorni::Giorni(txtSlowingPeriod_->text()));
    QDialog::accept();
}

void AddStochastic::reject()
{
    stochastic_.reset();
    QDialog::reject();
}
