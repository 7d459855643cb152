#include "indicators/AddMedia.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/ControlloGiorni.h"
#include "indicators/FrecceGiorni.h"
#include "core/Twips.h"
#include "indicators/SceltaColore.h"
#include "indicators/ValidazioneGiorni.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AddMedia::AddMedia(const std::function<void(QWidget *)> &traduci, QWidget *padre)
    : QDialog(padre), media_(std::make_unique<MediaMobile>())
{
    setObjectName(QStringLiteral("AddMedia"));
    setWindowTitle(QStringLiteral("Aggiungi Media Mobile"));
    setFixedSize(Twips::Dimensioni(6030, 2100));
    auto etichetta = [this](int i, const QString &testo, const QRect &r) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(r);
    };
    etichetta(0, QStringLiteral("Giorni"), Twips::Rettangolo(1200, 120, 1275, 375));
    txtGiorni_ = new QLineEdit(this);
    txtGiorni_->setObjectName(QStringLiteral("txtGiorni"));
    txtGiorni_->setGeometry(Twips::Rettangolo(2580, 120, 375, 375));
    auto *frecce = new FrecceGiorni(txtGiorni_, this);
    frecce->setObjectName(QStringLiteral("UpDownGiorni"));
    frecce->setGeometry(Twips::Rettangolo(2955, 120, 240, 375));
    etichetta(1, QStringLiteral("Tipo Media"), Twips::Rettangolo(60, 720, 2415, 375));
    cbTipo_ = new QComboBox(this);
    cbTipo_->setObjectName(QStringLiteral("cbTipo"));
    cbTipo_->addItems({QStringLiteral("SEMPLICE"), QStringLiteral("ESPONENZIALE")});
    cbTipo_->setGeometry(Twips::Rettangolo(2580, 720, 1695, 315));
    etichetta(2, QStringLiteral("Colore"), Twips::Rettangolo(1200, 1320, 1275, 375));
    auto *pictColor = new QFrame(this);
    pictColor->setObjectName(QStringLiteral("pictColor"));
    pictColor->setFrameShape(QFrame::Box);
    pictColor->setGeometry(Twips::Rettangolo(2580, 1320, 495, 375));
    auto *cmdColore = new QPushButton(QStringLiteral("Cambia Colore"), this);
    cmdColore->setObjectName(QStringLiteral("cmdColore"));
    cmdColore->setGeometry(Twips::Rettangolo(3180, 1320, 1335, 375));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(Twips::Rettangolo(4680, 120, 1215, 375));
    ok->setDefault(true);
    auto *annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("CancelButton"));
    annulla->setGeometry(Twips::Rettangolo(4680, 600, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &AddMedia::accept);
    connect(annulla, &QPushButton::clicked, this, &AddMedia::reject);

    controllo_ = new ControlloGiorni(txtGiorni_);
    colore_ = new SceltaColore(pictColor, cmdColore, AvvisoIndicatore::traduci(QStringLiteral("Seleziona il colore")));
    colore_->setColore(media_->colore());
    txtGiorni_->setText(QString::number(media_->Giorni()));
    cbTipo_->setCurrentIndex(media_->Tipo());
    if (traduci)
        traduci(this);
}

AddMedia::~AddMedia() = default;

void AddMedia::accept()
{
    if (!controllo_->verificaIntervallo())
        return;
    media_->setColore(colore_->colore());
    media_->setGiorni(ValidazioneGiorni::Giorni(txtGiorni_->text()));
    media_->setTipo(cbTipo_->currentIndex());
    media_->setStileLinea(0);
    QDialog::accept();
}

void AddMedia::reject()
{
    media_.reset();
    QDialog::reject();
}
