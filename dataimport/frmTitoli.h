#pragma once
// The securities register: every security with price rows, its dates, its
// number of rows and its market groups; deletes securities and changes the
// groups of one. The caller rebuilds the securities tree after it closes.
#include <QDialog>

class QPushButton;
class QTableWidget;

class frmTitoli : public QDialog {
    Q_OBJECT
public:
    explicit frmTitoli(QWidget *parent);

    // The commands of the two buttons.
    void CambiaGruppo();
    void EliminaTitoli();

    QTableWidget *dbgTitoli;
    QPushButton *cmdChange;
    QPushButton *cmdElimina;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void carica();
    void misuraColonne();
    void allarga();
    // First and last selected row; false when none.
    bool intervalloScelto(int &primo, int &ultimo) const;
    // True when the archive holds the rows primo..ultimo as the grid shows
    // them; otherwise the grid is read again, the user told, and false
    // returned. A code the grid shows may since belong to another security.
    bool righeAttuali(int primo, int ultimo);

    // What the code and the name columns need; they share the rest.
    int codice_ = 0, descrizione_ = 0;
};
