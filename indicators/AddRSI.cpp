/*
 * Builds a modal dialog around a default RSI. The form starts from its days and colour, and accept
 * stores the edited values only when the days check passes. reject drops the RSI, so the caller
 * reads nullptr.
 */
#include "indicators/AddRSI.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/ControlloGiorni.h"
#include "indicators/FrecceGiorni.h"
#include "finestre/Disposizione.h"
#include "finestre/SceltaColore.h"
#include "indicators/ValidazioneGiorni.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

AddRSI::AddRSI(const std::function<void(QWidget *)> &traduci, QWidget *padre)
    : QDialog(padre), rsi_(std::make_unique<RSI>())
{
    setObjectName(QStringLiteral("AddRSI"));
    setWindowTitle(QStringLiteral("Aggiungi Relative Strength Indicators"));
    // Days and colour in rows, each label before its field; OK and Cancel in
    // a column on the right.
    auto *griglia = new QGridLayout;
    // Labels are named Label1_ plus their row and go in column 0 with the default alignment.
    auto etichetta = [this, griglia](int i, const QString &testo) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        griglia->addWidget(l, i, 0);
    };
    etichetta(0, QStringLiteral("Giorni"));
    const auto giorni = FrecceGiorni::Crea(this, QStringLiteral("txtGiorni"), QStringLiteral("UpDownGiorni"));
    txtGiorni_ = giorni.campo;
    griglia->addLayout(giorni.riga, 0, 1, Qt::AlignLeft);
    etichetta(1, QStringLiteral("Colore"));
    QBoxLayout *rigaColore = nullptr;
    colore_ = SceltaColore::Crea(this, QString(), AvvisoIndicatore::traduci(QStringLiteral("Seleziona il colore")),
                                 rigaColore);
    griglia->addLayout(rigaColore, 1, 1, Qt::AlignLeft);
    // OK and Annulla span both rows in column 2.
    griglia->addLayout(Disposizione::OkAnnulla(this), 0, 2, 2, 1);
    Disposizione::AdattaAlContenuto(this, griglia);

    controllo_ = new ControlloGiorni(txtGiorni_);
    colore_->setColore(rsi_->colore());
    txtGiorni_->setText(QString::number(rsi_->Giorni()));
    // Translation runs last, after every caption exists.
    if (traduci)
        traduci(this);
}

AddRSI::~AddRSI() = default;

void AddRSI::accept()
{
    // On a failed check the dialog stays open and rsi_ keeps its previous values.
    if (!controllo_->verificaIntervallo())
        return;
    rsi_->setColore(colore_->colore());
    rsi_->setGiorni(ValidazioneGiorni::Giorni(txtGiorni_->text()));
    // The line style is always set to 0; the form offers no choice of it.
    rsi_->setStileLinea(0);
    QDialog::accept();
}

void AddRSI::reject()
{
    // From here on GetValoriRSI returns nullptr.
    rsi_.reset();
    QDialog::reject();
}
