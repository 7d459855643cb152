#pragma once
// The properties of one trend line: its colour and whether it continues to
// the right edge. Every change goes into the line at once; closing the
// window ends the dialog.
#include "finestre/SceltaColore.h"
#include <QDialog>
#include <functional>

class QCheckBox;
struct Trend;

class frmPropTrend : public QDialog {
    Q_OBJECT
public:
    // traduci translates the captions of the form (may be empty).
    explicit frmPropTrend(const std::function<void(QWidget *)> &traduci = {}, QWidget *padre = nullptr);

    // The line to edit; the window shows its flag and colour.
    void TrendSelezionato(Trend &t);

    QCheckBox *chkInfinito() const { return chkInfinito_; }
    SceltaColore *colore() const { return colore_; }

private:
    QCheckBox *chkInfinito_;
    SceltaColore *colore_;
    Trend *trend_ = nullptr;
};
