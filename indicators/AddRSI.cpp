#include "indicators/AddRSI.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/ControlloGiorni.h"
#include "indicators/FrecceGiorni.h"
#include "core/Twips.h"
#include "indicators/SceltaColore.h"
#include "indicators/ValidazioneGiorni.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AddRSI::AddRSI(const std::function<void(QWidget *)> &traduci, QWidget *padre)
    : QDialog(padre), rsi_(std::make_unique<RSI>())
{
    setObjectName(QStringLiteral("AddRSI"));
    setWindowTitle(QStringLiteral("Aggiungi Relative Strength Indicators"));
    setFixedSize(Twips::Dimensioni(5655, 1305));
    auto etichetta = [this](int i, const QString &testo, const QRect &r) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(r);
    };
    etichetta(0, QStringLiteral("Giorni"), Twips::Rettangolo(75, 210, 1350, 240));
    txtGiorni_ = new QLineEdit(this);
    txtGiorni_->setObjectName(QStringLiteral("txtGiorni"));
    txtGiorni_->setGeometry(Twips::Rettangolo(1515, 120, 555, 375));
    auto *frecce = new FrecceGiorni(txtGiorni_, this);
    frecce->setObjectName(QStringLiteral("UpDownGiorni"));
    frecce->setGeometry(Twips::Rettangolo(2115, 120, 240, 375));
    etichetta(1, QStringLiteral("Colore"), Twips::Rettangolo(75, 810, 1350, 195));
    auto *pictColor = new QFrame(this);
    pictColor->setObjectName(QStringLiteral("pictColor"));
    pictColor->setFrameShape(QFrame::Box);
    pictColor->setGeometry(Twips::Rettangolo(1515, 720, 495, 375));
    auto *cmdColore = new QPushButton(QStringLiteral("Cambia Colore"), this);
    cmdColore->setObjectName(QStringLiteral("cmdColore"));
    cmdColore->setGeometry(Twips::Rettangolo(2115, 720, 1335, 375));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(Twips::Rettangolo(3915, 120, 1215, 375));
    ok->setDefault(true);
    auto *annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("CancelButton"));
    annulla->setGeometry(Twips::Rettangolo(3915, 600, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &AddRSI::accept);
    connect(annulla, &QPushButton::clicked, this, &AddRSI::reject);

    controllo_ = new ControlloGiorni(txtGiorni_);
    colore_ = new SceltaColore(pictColor, cmdColore, AvvisoIndicatore::traduci(QStringLiteral("Seleziona il colore")));
    colore_->setColore(rsi_->colore());
    txtGiorni_->setText(QString::number(rsi_->Giorni()));
    if (traduci)
        traduci(this);
}

AddRSI::~AddRSI() = default;

void AddRSI::accept()
{
    if (!controllo_->verificaIntervallo())
        return;
    rsi_->setColore(colore_->colore());
    rsi_->setGiorni(ValidazioneGiorni::Giorni(txtGiorni_->text()));
    rsi_->setStileLinea(0);
    QDialog::accept();
}

void AddRSI::reject()
{
    rsi_.reset();
    QDialog::reject();
}
