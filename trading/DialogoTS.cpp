/*
 * A base dialog for the trading-system windows. The constructor lays out the start-date calendar,
 * a periods frame, the buy/sell day, stop loss, the group picker and buttons. Etichetta and
 * Casella let the concrete windows add their own period labels and boxes to that frame. Riempi
 * copies the settings of sistema() and stopLoss() into the controls. OK checks the stop-loss
 * percentage and then every period box, writes the controls back into the system, and runs it
 * through EsecuzioneTS on one security or on the chosen market group. While a run lasts,
 * RunInCorso attaches a progress window and disables the dialog, and closeEvent refuses to close
 * it.
 */
#include "trading/DialogoTS.h"
#include "core/CompitoLungo.h"
#include "core/Formato.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/TitoloAttuale.h"
#include "indicators/ValidazioneGiorni.h"
#include "trading/EsecuzioneTS.h"
#include "trading/ServiziTS.h"
#include "trading/ValidazioneTS.h"
#include "trading/frmResultTSSimple.h"
#include "finestre/Disposizione.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString tradotto(const char *testo) { return Internationalization::TraduciMessaggio(QString::fromUtf8(testo)); }

template <typename W>
W *controllo(QWidget *padre, const QString &nome, W *w)
{
    w->setParent(padre);
    w->setObjectName(nome);
    return w;
}

QLabel *etichetta(QWidget *padre, const QString &nome, const char *testo)
{
    auto *l = controllo(padre, nome, new QLabel(QString::fromUtf8(testo)));
    // Plain text, so a caption is never interpreted as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

// With a negative rigaTipoMedia no average-type list is built, and OK then passes an empty type
// text.
DialogoTS::DialogoTS(const char *nome, const char *caption, const char *cornice, int rigaTipoMedia)
    : QDialog(FinestreTS::Proprietario())
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(QString::fromUtf8(caption));
    // Closing destroys the dialog, so EseguiSingolo reads what it needs before calling close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto *lblInizio = etichetta(this, QStringLiteral("Label1_0"), "Data Inizio Applicazione TS");
    calInizioTS = controllo(this, QStringLiteral("calInizioTS"), new QCalendarWidget);
    calInizioTS->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    frMM_StartEnd = controllo(this, QStringLiteral("frMM_StartEnd"), new QGroupBox(QString::fromUtf8(cornice)));
    periodi_ = new QGridLayout(frMM_StartEnd);
    if (rigaTipoMedia >= 0) {
        // The type below the periods: its label under the first two columns,
        // the list from the third to the edge.
        periodi_->addWidget(etichetta(frMM_StartEnd, QStringLiteral("Label1_1"), "Tipo Media"), rigaTipoMedia, 0, 1, 2);
        cbTipo = controllo(frMM_StartEnd, QStringLiteral("cbTipo"), new QComboBox);
        cbTipo->addItems({QStringLiteral("SEMPLICE"), QStringLiteral("ESPONENZIALE")});
        periodi_->addWidget(cbTipo, rigaTipoMedia, 2, 1, -1, Qt::AlignLeft);
    }

    frTipoTS = controllo(this, QStringLiteral("frTipoTS"), new QGroupBox(QStringLiteral("Tipo Acquisto/Vendita")));
    cbTipoAcquisto = controllo(frTipoTS, QStringLiteral("cbTipoAcquisto"), new QComboBox);
    // The index is the buy/sell day itself: Riempi selects TipoAcqVend() and OK stores
    // currentIndex(). That makes 0 today, 1 tomorrow and 2 the day after.
    cbTipoAcquisto->addItems({QStringLiteral("OGGI"), QStringLiteral("DOMANI"), QStringLiteral("DOPODOMANI")});
    auto *tipo = new QHBoxLayout(frTipoTS);
    tipo->addStretch();
    tipo->addWidget(cbTipoAcquisto);

    chkStopLoss = controllo(this, QStringLiteral("chkStopLoss"), new QCheckBox(QStringLiteral("Abilita Stop Loss")));
    frameStopLoss = controllo(this, QStringLiteral("frameStopLoss"), new QGroupBox(QStringLiteral("Stop Loss")));
    lblStopLossPerc = etichetta(frameStopLoss, QStringLiteral("lblStopLossPerc"), "Percentuale di Stop Loss:");
    txtPercSL = controllo(frameStopLoss, QStringLiteral("txtPercSL"), new QLineEdit);
    Disposizione::LarghezzaCifre(txtPercSL, 5);
    lblp = etichetta(frameStopLoss, QStringLiteral("lblp"), "%");
    // The filter watches the box losing focus, to check the percentage there.
    txtPercSL->installEventFilter(this);
    auto *percentuale = new QHBoxLayout(frameStopLoss);
    percentuale->addWidget(lblStopLossPerc);
    percentuale->addWidget(txtPercSL);
    percentuale->addWidget(lblp);
    percentuale->addStretch();

    lblGruppo = etichetta(this, QStringLiteral("lblGruppo"), "Gruppo");
    cbGruppo = controllo(this, QStringLiteral("cbGruppo"), new QComboBox);
    // Its groups are read at each showing.
    cbGruppo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Hidden here; Form_Activate shows them only for a run on a group.
    lblGruppo->hide();
    cbGruppo->hide();

    OKButton = controllo(this, QStringLiteral("OKButton"), new QPushButton(QStringLiteral("OK")));
    CancelButton = controllo(this, QStringLiteral("CancelButton"), new QPushButton(QStringLiteral("Annulla")));
    // Neither button becomes the default one when it takes focus.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    // The start date on the left, the periods and the buy/sell day on the
    // right; below them stop loss and group, then the stop-loss frame across
    // and the buttons at the bottom right.
    auto *griglia = new QGridLayout;
    griglia->addWidget(lblInizio, 0, 0);
    griglia->addWidget(calInizioTS, 1, 0, Qt::AlignTop);
    auto *destra = new QVBoxLayout;
    destra->addWidget(frMM_StartEnd);
    destra->addWidget(frTipoTS);
    destra->addStretch();
    griglia->addLayout(destra, 0, 1, 2, 1);
    griglia->addWidget(chkStopLoss, 2, 0);
    auto *gruppo = Disposizione::Riga({lblGruppo, cbGruppo});
    gruppo->addStretch();
    griglia->addLayout(gruppo, 2, 1);
    griglia->addWidget(frameStopLoss, 3, 0, 1, 2);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(OKButton);
    pulsanti->addWidget(CancelButton);
    griglia->addLayout(pulsanti, 4, 0, 1, 2);
    // Extra height goes to the calendar row.
    griglia->setRowStretch(1, 1);
    Disposizione::AdattaAlContenuto(this, griglia);

    connect(chkStopLoss, &QCheckBox::clicked, this, &DialogoTS::chkStopLoss_Click);
    connect(OKButton, &QPushButton::clicked, this, &DialogoTS::OKButton_Click);
    // Cancel goes through close(), and therefore through closeEvent, which refuses while a run has
    // the dialog disabled.
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
}

QLabel *DialogoTS::Etichetta(const QString &nome, const char *testo, int riga, int colonna)
{
    QLabel *l = etichetta(frMM_StartEnd, nome, testo);
    periodi_->addWidget(l, riga, colonna);
    return l;
}

QLineEdit *DialogoTS::Casella(const QString &nome, int indice, int riga, int colonna, int minimo, int massimo)
{
    // For example, nome "Giorni" with indice 0 gives "txtGiorni_0" and "udGiorni_0". A negative
    // indice gives "txtGiorni" with no suffix.
    const QString suffisso = indice < 0 ? QString() : QStringLiteral("_") + QString::number(indice);
    auto *txt = controllo(frMM_StartEnd, QStringLiteral("txt") + nome + suffisso, new QLineEdit);
    Disposizione::LarghezzaCifre(txt, 3);
    // PeriodiValidi checks the boxes in the order they were created here.
    periodiCaselle_.push_back(txt);
    auto *ud = controllo(frMM_StartEnd, QStringLiteral("ud") + nome + suffisso, new QSpinBox);
    ud->setRange(minimo, massimo);
    ud->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    Disposizione::SoloFrecce(ud);
    periodi_->addLayout(Disposizione::Riga({txt, ud}, 0), riga, colonna, Qt::AlignLeft);
    // The up-down control writes its value into the box and follows what is typed.
    connect(ud, &QSpinBox::valueChanged, txt, [txt](int v) { txt->setText(QString::number(v)); });
    connect(txt, &QLineEdit::textChanged, ud, [ud](const QString &t) {
        // Blocking stops valueChanged from writing the number back into the box being typed in,
        // which would replace the typed text.
        const QSignalBlocker blocco(ud);
        ud->setValue(ValidazioneTS::Giorni(t));
    });
    return txt;
}

void DialogoTS::ImpostaTitolo(const QString &nome)
{
    // The dialog owns the security, and the system keeps only a raw pointer to it. A new call
    // replaces both.
    titolo_ = std::make_unique<Titolo>();
    titolo_->setNome(nome);
    sistema().setTitolo(titolo_.get());
    // A start inside the security's data: one after its last day runs the
    // whole history from the indicator's first day.
    calInizioTS->setSelectedDate(SistemaTrading::DataInizioProposta(titolo_->DayDates()));
}

bool DialogoTS::PeriodiValidi()
{
    // An empty error text means the box is valid. At the first invalid box the translated message
    // is shown, focus moves to that box and the check stops.
    for (QLineEdit *txt : periodiCaselle_) {
        const QString errore = ValidazioneGiorni::ControllaOK(txt->text());
        if (errore.isEmpty())
            continue;
        Messaggi::corrente().mostra(Internationalization::TraduciMessaggio(errore), tradotto("Attenzione"),
                                    Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
        txt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void DialogoTS::Riempi()
{
    SistemaTrading &ts = sistema();
    // The system's stored start replaces the date proposed by ImpostaTitolo.
    calInizioTS->setSelectedDate(ts.DataInizio());
    ScriviPeriodi();
    cbTipoAcquisto->setCurrentIndex(ts.TipoAcqVend());
    chkStopLoss->setChecked(stopLoss().IsAttivo());
    // The proposed 1 % in the format in force now, not the one the dialog was
    // built under, so OK reads it back.
    txtPercSL->setText(stopLoss().IsAttivo() ? ValidazioneTS::TestoNumero(stopLoss().percentuale())
                                             : Formato::Format(1.0, QStringLiteral("0.0")));
    // setChecked does not emit clicked, so the enabled state of the stop-loss controls is set by
    // hand.
    chkStopLoss_Click();
}

void DialogoTS::chkStopLoss_Click()
{
    const bool on = chkStopLoss->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(frameStopLoss), static_cast<QWidget *>(lblStopLossPerc),
                       static_cast<QWidget *>(txtPercSL), static_cast<QWidget *>(lblp)})
        w->setEnabled(on);
}

bool DialogoTS::event(QEvent *e)
{
    // Showing counts as an activation: offscreen and on some desktops no
    // activation follows.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        Form_Activate();
    return QDialog::event(e);
}

void DialogoTS::Form_Activate()
{
    lblGruppo->setVisible(perGruppo_);
    cbGruppo->setVisible(perGruppo_);
    if (!perGruppo_)
        return;
    cbGruppo->clear();
    cbGruppo->addItems(Globale::VociComboMercati());
    // With index -1 no group is chosen until the user picks one.
    cbGruppo->setCurrentIndex(-1);
}

bool DialogoTS::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtPercSL && e->type() == QEvent::FocusOut) {
        // Switching to another window is not leaving the box, and going to
        // Cancel must close the dialog whatever the box holds.
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason
            && QApplication::focusWidget() != CancelButton)
            txtPercSL_LostFocus();
    }
    return QDialog::eventFilter(o, e);
}

void DialogoTS::txtPercSL_LostFocus()
{
    // The message box takes focus from the box and fires a second FocusOut. The flag keeps that
    // from raising a second message.
    if (controlloInCorso_)
        return;
    PercentualeValida();
}

bool DialogoTS::PercentualeValida()
{
    const QString errore = ValidazioneTS::ControllaPercentuale(txtPercSL->text());
    if (errore.isEmpty())
        return true;
    controlloInCorso_ = true;
    Messaggi::corrente().mostra(errore, tradotto("Attenzione"), Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
    controlloInCorso_ = false;
    // Focus is put back on a later pass of the event loop, after the message box has closed.
    QTimer::singleShot(0, txtPercSL, [t = txtPercSL] { t->setFocus(Qt::OtherFocusReason); });
    return false;
}

void DialogoTS::OKButton_Click()
{
    if (CompitoLungo::Rifiuta())
        return;
    // A refused percentage stops the run: it never goes on with no stop.
    if (chkStopLoss->isChecked() && !PercentualeValida())
        return;
    // Nothing is written into the system unless both the percentage and every period pass.
    if (!PeriodiValidi())
        return;
    SistemaTrading &ts = sistema();
    ts.setDataInizio(calInizioTS->selectedDate());
    LeggiPeriodi();
    ts.setTipoAcqVend(static_cast<int16_t>(cbTipoAcquisto->currentIndex()));
    stopLoss().setIsAttivo(chkStopLoss->isChecked());
    if (chkStopLoss->isChecked())
        stopLoss().setStopLoss(ValidazioneTS::Percentuale(txtPercSL->text()).value_or(0));
    const TestiParametri testi{cbTipo ? cbTipo->currentText() : QString(), cbTipoAcquisto->currentText()};
    if (perGruppo_)
        EseguiGruppo(testi);
    else
        EseguiSingolo(testi);
}

namespace {
// Disables the dialog and shows the progress window for the life of the run.
// The progress window belongs to the main window: a disabled owner would
// disable its cancel button too.
class RunInCorso {
public:
    // The dialog is disabled for the lifetime of this object. The destructor detaches the progress
    // window from the system before destroying it, so the system never keeps a pointer to a
    // deleted window.
    RunInCorso(QWidget *dialogo, SistemaTrading &ts)
        : dialogo_(dialogo), ts_(ts), progresso_(FinestreTS::ApriProgresso(FinestreTS::Proprietario()))
    {
        ts_.setProgresso(progresso_.get());
        dialogo_->setEnabled(false);
    }
    ~RunInCorso()
    {
        ts_.setProgresso(nullptr);
        progresso_.reset();
        dialogo_->setEnabled(true);
    }
    RunInCorso(const RunInCorso &) = delete;
    RunInCorso &operator=(const RunInCorso &) = delete;

private:
    QWidget *dialogo_;
    SistemaTrading &ts_;
    std::unique_ptr<Progresso> progresso_;
};
} // namespace

void DialogoTS::closeEvent(QCloseEvent *e)
{
    // While a RunInCorso is alive the dialog is disabled, and this refusal keeps it open for the
    // whole run.
    if (!isEnabled()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void DialogoTS::EseguiSingolo(const TestiParametri &testi)
{
    SistemaTrading &ts = sistema();
    // Without a security nothing runs and the dialog stays open.
    if (!ts.Titolo())
        return;
    // The user may switch charts, or close this one, during the run.
    const int16_t cod = ts.Titolo()->CodiceTitolo();
    const QString nome = ts.Titolo()->nome();
    if (!TitoloAttuale::Controlla(cod, nome))
        return;
    {
        // The scope ends before close(), so the dialog is enabled again. Otherwise closeEvent
        // would refuse the close.
        RunInCorso run(this, ts);
        EsecuzioneTS::EseguiSingolo(ts, testi);
    }
    // These values are read before close(), which with WA_DeleteOnClose schedules the dialog's
    // deletion.
    const int16_t tipo = ts.TipoTS();
    const bool annullato = ts.Annullato();
    close();
    if (!annullato)
        frmResultTSSimple::MostraRisultatiTS(cod, nome, tipo);
}

void DialogoTS::EseguiGruppo(const TestiParametri &testi)
{
    const QString gruppo = cbGruppo->currentText();
    EsecuzioneTS::EsitoGruppo esito;
    {
        // Nothing is disabled or shown for a group without securities.
        std::unique_ptr<RunInCorso> run;
        // RunInCorso is created only when EseguiGruppo calls the second callback. It is destroyed
        // at the closing brace, before close(), for the same reason as in EseguiSingolo. Status
        // text goes to the "CurrentCursor" panel.
        esito = EsecuzioneTS::EseguiGruppo(
            sistema(), gruppo, testi,
            [](const QString &testo) { FinestreTS::Stato(QStringLiteral("CurrentCursor"), testo); },
            [&] { run = std::make_unique<RunInCorso>(this, sistema()); });
    }
    // Any other outcome leaves the dialog open.
    if (esito == EsecuzioneTS::EsitoGruppo::Annullato || esito == EsecuzioneTS::EsitoGruppo::Completato)
        close();
}
