#pragma once
// The parameter dialog shared by the three trading systems: start date,
// periods, average type, price day, stop loss and, for a group run, the
// market group. OK copies the controls into the system object and runs it
// for the security it was given or for every security of the group.
#include "core/Titolo.h"
#include "trading/SistemaTrading.h"
#include <QDialog>
#include <memory>
#include <vector>

class QCalendarWidget;
class QCloseEvent;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DialogoTS : public QDialog {
    Q_OBJECT
public:
    // True: group run; False: run for the given security.
    void setPerGruppo(bool vNewValue) { perGruppo_ = vNewValue; }
    bool PerGruppo() const { return perGruppo_; }
    // The security of a single run (the chart's one), loaded again by name.
    void ImpostaTitolo(const QString &nome);

    QCalendarWidget *calInizioTS;
    QGroupBox *frMM_StartEnd;
    QComboBox *cbTipo = nullptr; // none in the RSI dialog
    QGroupBox *frTipoTS;
    QComboBox *cbTipoAcquisto;
    QCheckBox *chkStopLoss;
    QGroupBox *frameStopLoss;
    QLabel *lblStopLossPerc, *lblp;
    QLineEdit *txtPercSL;
    QLabel *lblGruppo;
    QComboBox *cbGruppo;
    QPushButton *OKButton, *CancelButton;

protected:
    // A close from the window system during a run would delete the dialog
    // under the run; the run closes it when it ends.
    void closeEvent(QCloseEvent *e) override;

    // Row rigaTipoMedia of the period frame holds the average type, none when
    // negative. The dialog takes the size its texts need.
    DialogoTS(const char *nome, const char *caption, const char *cornice, int rigaTipoMedia);

    virtual SistemaTrading &sistema() = 0;
    virtual StopLoss &stopLoss() = 0;
    // The period members and the average type, to the boxes and back.
    virtual void ScriviPeriodi() = 0;
    virtual void LeggiPeriodi() = 0;

    // A period box with its up-down control, and a label, at a row and column
    // of frMM_StartEnd.
    QLineEdit *Casella(const QString &nome, int indice, int riga, int colonna, int minimo, int massimo);
    QLabel *Etichetta(const QString &nome, const char *testo, int riga, int colonna);
    // The filling from the system object.
    void Riempi();
    // Shows the single dialog; unless a run is going on, nuovoSistema gives it a
    // fresh system for the security (or for a group run when titolo is null).
    template <typename F>
    void Presenta(const Titolo *titolo, F nuovoSistema)
    {
        if (isEnabled()) { // a run keeps its system
            nuovoSistema();
            setPerGruppo(titolo == nullptr);
            if (titolo)
                ImpostaTitolo(titolo->nome());
        }
        show();
        raise();
        activateWindow();
    }

    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void chkStopLoss_Click();
    void Form_Activate();
    void txtPercSL_LostFocus();
    // Shows the check's message and returns false when the percentage is refused.
    bool PercentualeValida();
    // False, after a message, when a period box holds a fraction or too many days.
    bool PeriodiValidi();
    void OKButton_Click();
    void EseguiSingolo(const TestiParametri &testi);
    void EseguiGruppo(const TestiParametri &testi);

    QGridLayout *periodi_;
    std::vector<QLineEdit *> periodiCaselle_;
    bool perGruppo_ = false;
    bool controlloInCorso_ = false;
    std::unique_ptr<Titolo> titolo_;
};
