/*
 * Builds a modal dialog around a default MediaMobile. The form is filled from its values, and
 * accept writes the entered days, kind and colour back only once the days check passes. reject
 * drops the average, which is how the caller sees a cancel. The layout is finished before the
 * check, the starting values and the translation are put in place.
 */
#include "indicators/AddMedia.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/ControlloGiorni.h"
#include "indicators/FrecceGiorni.h"
#include "finestre/Disposizione.h"
#include "finestre/SceltaColore.h"
#include "indicators/ValidazioneGiorni.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

AddMedia::AddMedia(const std::function<void(QWidget *)> &traduci, QWidget *padre)
    : QDialog(padre), media_(std::make_unique<MediaMobile>())
{
    setObjectName(QStringLiteral("AddMedia"));
    setWindowTitle(QStringLiteral("Aggiungi Media Mobile"));
    // Days, average type and colour in rows, each label before its field;
    // OK and Cancel in a column on the right.
    auto *griglia = new QGridLayout;
    // Labels are named Label1_ plus their row and right-aligned in column 0, next to their field.
    auto etichetta = [this, griglia](int i, const QString &testo) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        griglia->addWidget(l, i, 0);
    };
    etichetta(0, QStringLiteral("Giorni"));
    const auto giorni = FrecceGiorni::Crea(this, QStringLiteral("txtGiorni"), QStringLiteral("UpDownGiorni"));
    txtGiorni_ = giorni.campo;
    griglia->addLayout(giorni.riga, 0, 1, Qt::AlignLeft);
    etichetta(1, QStringLiteral("Tipo Media"));
    cbTipo_ = new QComboBox(this);
    cbTipo_->setObjectName(QStringLiteral("cbTipo"));
    cbTipo_->addItems({QStringLiteral("SEMPLICE"), QStringLiteral("ESPONENZIALE")});
    griglia->addWidget(cbTipo_, 1, 1, Qt::AlignLeft);
    etichetta(2, QStringLiteral("Colore"));
    QBoxLayout *rigaColore = nullptr;
    colore_ = SceltaColore::Crea(this, QString(), AvvisoIndicatore::traduci(QStringLiteral("Seleziona il colore")),
                                 rigaColore);
    griglia->addLayout(rigaColore, 2, 1, Qt::AlignLeft);
    // OK and Annulla span the three rows in column 2.
    griglia->addLayout(Disposizione::OkAnnulla(this), 0, 2, 3, 1);
    Disposizione::AdattaAlContenuto(this, griglia);

    controllo_ = new ControlloGiorni(txtGiorni_);
    colore_->setColore(media_->colore());
    txtGiorni_->setText(QString::number(media_->Giorni()));
    // The combo's index is the kind: 0 SEMPLICE, 1 ESPONENZIALE.
    cbTipo_->setCurrentIndex(media_->Tipo());
    // Runs last, once every caption exists to be translated.
    if (traduci)
        traduci(this);
}

AddMedia::~AddMedia() = default;

void AddMedia::accept()
{
    // A failed check returns without closing, so the dialog stays open and media_ is unchanged.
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
    // Cancel and Escape both come here; GetValoriMedia then returns nullptr.
    media_.reset();
    QDialog::reject();
}
