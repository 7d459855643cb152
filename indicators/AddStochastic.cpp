/*
 * Builds a modal dialog around a default Stochastic, with its parameters in a group box and OK and
 * Annulla at the bottom of a column beside it. TipoStocastico is meant to run after construction:
 * it sets the kind, enables or disables the slowing period and gives the frame its title, which is
 * empty until then. accept writes the five values back only when all three day checks pass. reject
 * drops the oscillator, after which TipoStocastico and accept both do nothing.
 */
#include "indicators/AddStochastic.h"
#include "core/Internationalization.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/ControlloGiorni.h"
#include "indicators/FrecceGiorni.h"
#include "finestre/Disposizione.h"
#include "finestre/SceltaColore.h"
#include "indicators/ValidazioneGiorni.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

AddStochastic::AddStochastic(const std::function<void(QWidget *)> &traduci, QWidget *padre)
    : QDialog(padre), stochastic_(std::make_unique<Stochastic>())
{
    setObjectName(QStringLiteral("AddStochastic"));
    setWindowTitle(QStringLiteral("Aggiungi Oscillatore Stocastico"));
    // The parameters in rows inside their frame, each label before its
    // field; OK and Cancel at the bottom of a column on the right.
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("frmParametriOscillatore"));
    auto *griglia = new QGridLayout(frame_);
    // The row shared by the lambdas. etichetta puts a label on the current row without moving on,
    // and campo and colore place their field there and then advance, so each label sits beside the
    // field that follows it.
    int riga = 0;
    auto etichetta = [this, griglia, &riga](int i, const QString &testo) {
        auto *l = new QLabel(testo, frame_);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        griglia->addWidget(l, riga, 0);
    };
    auto campo = [this, griglia, &riga](const QString &nome, int frecce) {
        const auto c = FrecceGiorni::Crea(frame_, nome, QStringLiteral("UpDownGiorni_%1").arg(frecce));
        griglia->addLayout(c.riga, riga++, 1, Qt::AlignLeft);
        return std::make_pair(c.campo, c.frecce);
    };
    auto colore = [this, griglia, &riga](int i) {
        QBoxLayout *fila = nullptr;
        auto *scelta = SceltaColore::Crea(frame_, QStringLiteral("_%1").arg(i),
                                          AvvisoIndicatore::traduci(QStringLiteral("Seleziona il colore")), fila);
        griglia->addLayout(fila, riga++, 1, Qt::AlignLeft);
        return scelta;
    };
    // Label names follow the i passed, not the row: Label1_0, _2, _4, _3 and _1 go on rows 0 to 4,
    // which hold %K days, %K colour, slowing, %D days and %D colour.
    etichetta(0, QStringLiteral("Periodo (gg) %K"));
    txtGiorni_ = campo(QStringLiteral("txtGiorni"), 0).first;
    etichetta(2, QStringLiteral("Colore %K"));
    coloreK_ = colore(0);
    etichetta(4, QStringLiteral("Slowing Period (gg)"));
    std::tie(txtSlowingPeriod_, frecceSlowing_) = campo(QStringLiteral("txtSlowingPeriod"), 2);
    etichetta(3, QStringLiteral("Periodo (gg) %D"));
    txtGiorniD_ = campo(QStringLiteral("txtGiorniD"), 1).first;
    etichetta(1, QStringLiteral("Colore %D"));
    coloreD_ = colore(1);
    auto *fila = new QHBoxLayout;
    fila->addWidget(frame_);
    fila->addLayout(Disposizione::OkAnnulla(this, true));
    Disposizione::AdattaAlContenuto(this, fila);

    // One check per days field; accept consults all three.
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
    // After reject there is no oscillator to set.
    if (!stochastic_)
        return;
    stochastic_->setPercKSlowingPeriod(v);
    // Any value but Stochastic::Fast counts as slow, and only then are the slowing field and its
    // arrows usable.
    const bool lento = v != Stochastic::Fast;
    txtSlowingPeriod_->setEnabled(lento);
    frecceSlowing_->setEnabled(lento);
    // Shows the slowing period the oscillator holds once its kind is set.
    txtSlowingPeriod_->setText(QString::number(stochastic_->GiorniSlowingPeriod()));
    frame_->setTitle(Internationalization::TraduciMessaggio(QStringLiteral("Parametri Oscillatore Stocastico {1}"), QString(),
                                                            lento ? QStringLiteral("Slow") : QStringLiteral("Fast")));
}

void AddStochastic::accept()
{
    // The checks run in the order K, D, slowing and stop at the first that fails, leaving the
    // dialog open.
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
