#pragma once
// Maintains the user groups and their members; in mode "OPEN" it only lets
// the user pick a group, whose name GruppoUtenteSelezionato gives afterwards.
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmGestioneGruppi : public QDialog {
    Q_OBJECT
public:
    frmGestioneGruppi(QWidget *parent, const QString &Modalita);

    // The group chosen in mode "OPEN"; empty when the dialog was left otherwise.
    QString GruppoUtenteSelezionato() const { return GruppoUtenteSelezionato_; }

    // The commands of the buttons.
    void Crea();
    void Modifica();
    void Elimina();
    void Aggiungi();
    void Rimuovi();
    // False when nothing was written: the changes stay in the window.
    bool Applica();

    QComboBox *cmbGruppoUtente;
    QPushButton *cmdAzioneGruppo[3];
    QListWidget *lstSource;
    QComboBox *cbGruppo;
    QPushButton *cmdExecuteAction[3]; // 1 "-->", 2 "<--"
    QListWidget *lstTarget;
    QPushButton *cmdOK;
    QPushButton *cmdAnnulla;
    QPushButton *cmdApplica;

private:
    bool aperturaSoltanto() const;
    void CaricaGruppiUtente();
    void sceltoGruppo();
    void CaricaTitoliDisponibili();
    void ChiediSalvataggio();
    void segnaModificato();
    void conferma();

    QString Modalita_;
    QString GruppoUtenteSelezionato_;
    QString GruppoCorrente_; // empty: no group chosen
    bool Modificato_ = false;
};
