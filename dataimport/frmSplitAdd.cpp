/*
 * Collects a new split for one security: the split date, the first date it applies from, and
 * either a final:initial share ratio or a factor. Two radio buttons choose between these and
 * enable only the matching fields. conferma packs the unparsed texts into a NuovoSplit and hands
 * it to SplitTitolo::Registra. The dialog closes unless the answer is Rifiutato. A running long
 * task blocks the command, and archive errors are shown with the dialog left open.
 */
#include "dataimport/frmSplitAdd.h"
#include "core/CompitoLungo.h"
#include "core/DBDatiSplit.h"
#include "core/Formato.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/SplitTitolo.h"
#include "dataimport/TraduttoreForm.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Builds any widget type with its object name set in one step, forwarding the remaining arguments
// to its constructor; crea<QLineEdit>("x", text) makes a named line edit holding text.
template <typename W, typename... A>
W *crea(const char *nome, A &&...argomenti)
{
    auto *w = new W(std::forward<A>(argomenti)...);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// Plain text format, so characters that look like markup are shown literally.
QLabel *etichetta(const char *nome, const QString &testo)
{
    auto *l = crea<QLabel>(nome, testo);
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

frmSplitAdd::frmSplitAdd(QWidget *parent, int16_t CodiceTitolo) : QDialog(parent), CodiceTitolo_(CodiceTitolo)
{
    setObjectName(QStringLiteral("frmSplitAdd"));
    setWindowTitle(QStringLiteral("Nuovo Split"));

    DTPickerDataSplit = crea<QDateEdit>("DTPickerDataSplit", QDate::currentDate());
    // Starts at the archive's earliest split date, which is also the lowest date either picker
    // accepts.
    DTPickerPrimoValoreSplit = crea<QDateEdit>("DTPickerPrimoValoreSplit", DBDati::PrimaDataSplit());
    for (QDateEdit *d : {DTPickerDataSplit, DTPickerPrimoValoreSplit}) {
        d->setCalendarPopup(true);
        d->setMinimumDate(DBDati::PrimaDataSplit());
        d->setDisplayFormat(Formato::FormatoDataBreve()); // four-digit years: 1900 is not 2000
    }
    optionTipoSplit[0] = crea<QRadioButton>("optionTipoSplit_0", QStringLiteral("Rapporto"));
    optionTipoSplit[1] = crea<QRadioButton>("optionTipoSplit_1", QStringLiteral("Fattore Moltiplicativo"));
    // The ratio fields start at 1:1.
    txtNumAzioniFinale = crea<QLineEdit>("txtNumAzioniFinale", QStringLiteral("1"));
    txtNumAzioniIniziale = crea<QLineEdit>("txtNumAzioniIniziale", QStringLiteral("1"));
    txtFattoreMoltiplicativo = crea<QLineEdit>("txtFattoreMoltiplicativo", SplitTitolo::FattorePredefinito());
    txtNumAzioniFinale->setToolTip(QStringLiteral(
        "Numero di azioni dopo l'operazione di split a fronte di un numero iniziale di azioni. Ad esempio un rapporto "
        "2:1 comporta l'ottenimento di 2 azioni per ognuna posseduta."));
    txtNumAzioniIniziale->setToolTip(QStringLiteral(
        "Numero di azioni prima dell'operazione di split a fronte di un numero finale di azioni. Ad esempio un rapporto "
        "2:1 comporta l'ottenimento di 2 azioni per ognuna posseduta."));
    cmdOK = crea<QPushButton>("cmdOK", QStringLiteral("OK"));
    cmdAnnulla = crea<QPushButton>("cmdAnnulla", QStringLiteral("Annulla"));
    // Default button, so Enter in a field confirms the dialog.
    cmdOK->setDefault(true);

    auto *frameRapporto = crea<QGroupBox>("frameRapportoDiSplit");
    auto *rapporto = new QHBoxLayout(frameRapporto);
    rapporto->addWidget(txtNumAzioniFinale);
    rapporto->addWidget(etichetta("Label1", QStringLiteral(":")));
    rapporto->addWidget(txtNumAzioniIniziale);
    auto *frame1 = crea<QGroupBox>("Frame1");
    (new QHBoxLayout(frame1))->addWidget(txtFattoreMoltiplicativo);

    auto *frameSplit = crea<QGroupBox>("frameSplit", QStringLiteral("Dati Operazione Split"));
    auto *griglia = new QGridLayout(frameSplit);
    griglia->addWidget(etichetta("lblDataSplit", QStringLiteral("Data Split")), 0, 0);
    griglia->addWidget(DTPickerDataSplit, 0, 1);
    griglia->addWidget(etichetta("Label3", QStringLiteral("Data Primo Valore Split")), 1, 0);
    griglia->addWidget(DTPickerPrimoValoreSplit, 1, 1);
    griglia->addWidget(etichetta("Label2", QStringLiteral("Tipo di Split:")), 2, 0, 1, 2);
    griglia->addWidget(optionTipoSplit[0], 3, 0);
    griglia->addWidget(frameRapporto, 3, 1);
    griglia->addWidget(optionTipoSplit[1], 4, 0);
    griglia->addWidget(frame1, 4, 1);

    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frameSplit);
    layout->addLayout(pulsanti);

    // Only the first button is connected. The two share a parent and are auto-exclusive, so
    // checking either one toggles the first, and sceltoTipo runs for both choices.
    connect(optionTipoSplit[0], &QRadioButton::toggled, this, &frmSplitAdd::sceltoTipo);
    connect(cmdOK, &QPushButton::clicked, this, &frmSplitAdd::conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    TraduttoreForm::traduci(this);
    optionTipoSplit[0]->setChecked(true);
    // Called directly as well, so the fields match the checked button even when setChecked emits
    // no toggle.
    sceltoTipo();
}

void frmSplitAdd::sceltoTipo()
{
    // Ratio mode enables both share-count fields and disables the factor; factor mode does the
    // reverse.
    const bool rapporto = optionTipoSplit[0]->isChecked();
    txtNumAzioniFinale->setEnabled(rapporto);
    txtNumAzioniIniziale->setEnabled(rapporto);
    txtFattoreMoltiplicativo->setEnabled(!rapporto);
}

void frmSplitAdd::conferma()
{
    if (CompitoLungo::Rifiuta())
        return;
    NuovoSplit split;
    split.dataSplit = DTPickerDataSplit->date();
    split.dataPrimoValore = DTPickerPrimoValoreSplit->date();
    // All three texts are sent whichever type is chosen; the rapporto flag carries the choice.
    split.rapporto = optionTipoSplit[0]->isChecked();
    split.numAzioniFinale = txtNumAzioniFinale->text();
    split.numAzioniIniziale = txtNumAzioniIniziale->text();
    split.fattore = txtFattoreMoltiplicativo->text();
    try {
        // Any answer other than Rifiutato closes the dialog as accepted; on Rifiutato it stays
        // open for correction.
        if (SplitTitolo(CodiceTitolo_).Registra(split) != SplitTitolo::Esito::Rifiutato)
            accept();
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
}
