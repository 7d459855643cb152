#pragma once
// The import dialog: Metastock folders (tab 1), delimited text (tab 2) and
// Metastock PRN text (tab 3), with the period, the security to import into,
// the text-page profiles of Profiles.ini / PrnProfiles.ini and the Metastock
// profiles of ticker associations. The caller gives the progress and log
// windows and the one-task-at-a-time check, shows the dialog modeless and
// rebuilds the securities tree after it closes.
#include "core/KeyedCollection.h"
#include "dataimport/ElencoTitoliImport.h"
#include "dataimport/FinestreImportazione.h"
#include "dataimport/ImpostazioniTesto.h"
#include "dataimport/IndiceMetastock.h"
#include "dataimport/ProfiloImportazione.h"
#include <QDate>
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class frmImport : public QDialog {
    Q_OBJECT
public:
    // `apriProgresso` opens and shows a progress window owned by the given
    // window; `mostraLog` shows a run's log modally over it; `rifiuta`, when
    // another long task runs, tells the user to wait and returns true.
    struct Finestre {
        std::function<std::unique_ptr<Progresso>(QWidget *proprietario)> apriProgresso;
        std::function<void(QWidget *proprietario, const QString &log)> mostraLog;
        std::function<bool()> rifiuta;
    };
    // `cartellaProgramma` holds Profiles.ini and PrnProfiles.ini (default:
    // the program folder); `oggi` fixes the proposed period (default: today).
    frmImport(QWidget *parent, Finestre finestre, const QString &cartellaProgramma = QString(),
              const QDate &oggi = QDate());

    // Handlers, also run when the dialog changes its own controls. Pages p
    // are 1..3; text-page indexes i are 0 (ASCII) and 1 (PRN).
    void tbsOptions_Click();
    void cbTitolo_Click();
    void chkMultiTitolo_Click(int i);
    void cmbProfili_Click(int i);
    void DirMetastock_Change(int p);
    void lstDatiMetastock_Click(int p);
    void chkAbilitaProfili_Click();
    void cmbProfMeta_Click();
    void chkMultiImportMeta_Click();
    void cmdNuovoProfilo_Click();
    void cmdModProfilo_Click();
    void cmdDelProf_Click();
    void cmdAssocia_Click();
    void cmdDisAssocia_Click();
    void cmdImporta_Click();
    void cmdMultiImport_Click();
    void cmdNewTitolo_Click();

    // The user picked a folder for page p (a drive change when its root differs).
    void SelezionaCartella(int p, const QString &cartella);

    // Settings of a text page as its controls show them.
    ImpostazioniTesto ImpostazioniPagina(int i) const;

    QTabWidget *tbsOptions;
    QGroupBox *framePeriodo, *frameTitolo;
    QLabel *lblDa, *lblAL, *lblLegenda;
    QLineEdit *txtDa, *txtAl;
    QComboBox *cbTitolo;
    QPushButton *cmdImporta, *cmdNewTitolo, *cmdOK;

    // Index 0 unused: pages 1..3.
    QLineEdit *DirMetastock[4] = {};
    QPushButton *cmdSfoglia[4] = {};
    QListWidget *lstDatiMetastock[4] = {};

    QGroupBox *fraSample1;
    QLabel *lblDatiMetastock, *lblProfMeta;
    QCheckBox *chkAbilitaProfili, *chkMultiImportMeta;
    QComboBox *cmbProfMeta;
    QPushButton *cmdNuovoProfilo, *cmdModProfilo, *cmdDelProf, *cmdAssocia, *cmdDisAssocia, *cmdMultiImport;

    QGroupBox *fraSample2, *fraSample3;
    QLabel *lblProfili[2], *lblStringaImportazione[2], *lblFormatoData[2], *lblSeparatoreData[2],
        *lblSeparatoreCampi[2], *lblSeparatoreDecimale[2];
    QComboBox *cmbProfili[2], *cmbSeparatoreCampi[2];
    QLineEdit *txtStringaImportazione[2], *txtFormatoData[2], *txtSeparatoreData[2], *txtSeparatoreDecimale[2];
    QCheckBox *chkSaltaPrimaRiga[2], *chkMultiTitolo[2];
    QCheckBox *chkAddNewTitle;
    QLabel *lblGruppo, *Label1;
    QComboBox *cbGruppo, *cmbProfMetaPrn;

    // While an import of this dialog runs, closing waits for it to end.
    void done(int esito) override;

    const IndiceMetastock &IndiceCorrente() const { return indiceCorrente_; }
    const ElencoTitoliImport &Titoli() const { return titoli_; }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void costruisci();
    QWidget *paginaMetastock();
    QWidget *paginaTesto(int i);
    void Form_Load();
    void CaricaTitoli();
    // The chosen security, none when the combo shows none.
    std::optional<ElencoTitoliImport::Voce> TitoloScelto() const;
    // True when the archive still holds every one of these securities as the
    // list shows it; otherwise the list is read again, the user told, and
    // false returned. Every write of the dialog asks first.
    bool TitoliAttuali(const std::vector<ElencoTitoliImport::Voce> &titoli);
    void CaricaComboMercati();
    void CaricaProfiliMetastock(QComboBox *combo);
    void ImpostaAbilitaProfili(int tab);
    void SelezionaAssociati();
    void DeselezionaTutti();
    void ScegliTitolo(int posizione);
    ElencoTitoliImport::Scelta CercaAssociazione(const QString &nome, const QString &ticker);
    const VoceIndiceMetastock *VoceScelta() const;
    // The chosen index entry and archive security of an association; null, with
    // the message, when either is missing.
    const VoceIndiceMetastock *CoppiaDaAssociare();
    void ApplicaPagina(int i, const ImpostazioniTesto &s);
    // False when the PRN page lacks its Metastock profile.
    bool ImportaTesto(int i);
    FinestreImportazione finestre();
    // True, after telling the user, when another long task runs.
    bool Rifiuta() const;
    // Runs one of the dialog's imports as a long task.
    void Importazione(const std::function<void()> &importa);
    void BloccaControlli(bool blocca);
    int tab() const; // 1..3

    Finestre finestre_;
    QString cartellaProgramma_;
    QDate oggi_;
    QString cartellaMostrata_[4];
    bool SelezioneInCorso = false;
    bool importInCorso_ = false;
    bool chiusuraRinviata_ = false;
    IndiceMetastock indiceCorrente_;
    ElencoTitoliImport titoli_;
    KeyedCollection<ProfiloImportazione> ProfiliAscii, ProfiliPrn;
};
