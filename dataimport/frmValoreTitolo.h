#pragma once
// The daily values editor of one security: every day in a grid, single
// values changed through a small editor, the changed rows saved on request.
// The caller reloads the security after it closes.
#include "dataimport/ValoriTitolo.h"
#include <QDialog>
#include <cstdint>

class QPushButton;
class QTableWidget;

class frmValoreTitolo : public QDialog {
    Q_OBJECT
public:
    frmValoreTitolo(QWidget *parent, int16_t CodiceTitolo);

    // A key typed on a cell: opens the editor on columns 1 to 5.
    void ModificaValore(int riga, int colonna, QChar carattere);
    // The command of Salva.
    void Salva();

    int PrimaRigaModificata() const { return primaRiga_; }
    int UltimaRigaModificata() const { return ultimaRiga_; }

    QTableWidget *dbgValoreTitolo;
    QPushButton *cmdSave;
    QPushButton *cmdAnnulla;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carica();

    int16_t CodiceTitolo_;
    std::vector<RigaValori> righe_;
    int primaRiga_;
    int ultimaRiga_;
};
