#pragma once
// The alarm window: every security optimised with a trading system and, on
// request, the signal of its last day with its most profitable period. A
// double click opens the chart of the row's security.
#include "trading/Allarmi.h"
#include <QDialog>
#include <vector>

class QPushButton;
class QTableWidget;

class frmAllarmi : public QDialog {
    Q_OBJECT
public:
    // The program-wide window, created and loaded on first use.
    static frmAllarmi &Istanza();
    static frmAllarmi *Aperto();
    // Shown modeless, owned by the main window.
    static void Mostra();

    QTableWidget *dgAlarm;
    QPushButton *cmdCalcola;

private:
    frmAllarmi();
    void Form_Load();
    void CalcolaAllarmi();
    void MostraRighe();
    void MostraRiga(int r);
    void dgAlarm_DblClick();

    std::vector<Allarmi::RigaAllarme> righe_;

protected:
    // A close from the window system during a scan would delete the window
    // under the scan.
    void closeEvent(QCloseEvent *e) override;
};
