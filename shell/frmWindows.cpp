/*
 * Lists the open charts' names as Globale::ElencoGraficiAperti holds them when the dialog is
 * built. OK or a double click activates the chart with the selected name and closes the dialog;
 * Cancel only closes it. The dialog deletes itself on close, so a caller must not use its pointer
 * afterwards.
 */
#include "shell/frmWindows.h"
#include "finestre/FinestraElenco.h"
#include "shell/GraficiAperti.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmWindows::frmWindows(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmWindows"));
    setWindowTitle(QStringLiteral("Windows"));
    setAttribute(Qt::WA_DeleteOnClose);
    lstWindows = new QListWidget(this);
    lstWindows->setObjectName(QStringLiteral("lstWindows"));
    for (const QString &nome : Globale::ElencoGraficiAperti)
        lstWindows->addItem(nome);
    // No row is current at the start, so OK without a choice activates nothing.
    lstWindows->setCurrentRow(-1);
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Neither button becomes the default when it takes focus, so Enter does not press them.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdCancel);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lstWindows);
    l->addLayout(pulsanti);
    // Every name whole and a good many of them; the list grows with the window.
    FinestraElenco::Apri(this, {{lstWindows, FinestraElenco::Necessaria(lstWindows, 15)}});
    connect(cmdOK, &QPushButton::clicked, this, &frmWindows::Scegli);
    connect(lstWindows, &QListWidget::itemDoubleClicked, this, &frmWindows::Scegli);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects too
}

void frmWindows::Scegli()
{
    // By name: charts closed since the list was filled have moved the others.
    if (const QListWidgetItem *voce = lstWindows->currentItem(); voce && voce->isSelected())
        GraficiAperti::AttivaGraficoTitolo(voce->text());
    accept();
}
