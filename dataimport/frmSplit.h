#pragma once
// The recorded splits of one security, with the commands that add one and
// undo the selected one. The caller reloads the security afterwards.
#include <QDialog>
#include <cstdint>

class QPushButton;
class QTreeWidget;

class frmSplit : public QDialog {
    Q_OBJECT
public:
    frmSplit(QWidget *parent, int16_t CodiceTitolo);

    void RiempiLista();
    // The commands of the two buttons.
    void NuovoSplit();
    void EliminaSplit();

    QTreeWidget *ListViewSplit;
    QPushButton *cmdAddSplit;
    QPushButton *cmdUndoSplit;
    QPushButton *cmdOK;

private:
    void ordina(int colonna);

    int16_t CodiceTitolo_;
    int colonnaOrdinata_ = -1;
    bool crescente_ = true;
};
