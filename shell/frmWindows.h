#pragma once
// Lists every open chart in the order of opening and brings the chosen one
// to the front.
#include <QDialog>

class QListWidget;

class frmWindows : public QDialog {
    Q_OBJECT
public:
    explicit frmWindows(QWidget *parent = nullptr);
    QListWidget *lstWindows;
private:
    void Scegli();
};
