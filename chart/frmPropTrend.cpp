#include "chart/frmPropTrend.h"
#include "core/Internationalization.h"
#include "core/Trend.h"
#include "core/Twips.h"
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

frmPropTrend::frmPropTrend(const std::function<void(QWidget *)> &traduci, QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmPropTrend"));
    setWindowTitle(QStringLiteral("Trend"));
    setFixedSize(Twips::Dimensioni(3450, 1335));
    auto *pictColor = new QFrame(this);
    pictColor->setObjectName(QStringLiteral("pictColor"));
    pictColor->setFrameShape(QFrame::Box);
    pictColor->setGeometry(Twips::Rettangolo(120, 120, 495, 375));
    auto *cmdColore = new QPushButton(QStringLiteral("Cambia Colore"), this);
    cmdColore->setObjectName(QStringLiteral("cmdColore"));
    cmdColore->setGeometry(Twips::Rettangolo(735, 120, 1455, 375));
    chkInfinito_ = new QCheckBox(QStringLiteral("Infinito"), this);
    chkInfinito_->setObjectName(QStringLiteral("chkInfinito"));
    chkInfinito_->setGeometry(Twips::Rettangolo(120, 720, 2055, 375));

    colore_ = new SceltaColore(pictColor, cmdColore,
                               Internationalization::TraduciMessaggio(QStringLiteral("Seleziona il colore")));
    connect(colore_, &SceltaColore::coloreScelto, this, [this](int32_t c) {
        if (trend_)
            trend_->colore = c;
    });
    connect(chkInfinito_, &QCheckBox::clicked, this, [this](bool spuntato) {
        if (trend_)
            trend_->Infinito = spuntato;
    });
    if (traduci)
        traduci(this);
}

void frmPropTrend::TrendSelezionato(Trend &t)
{
    trend_ = &t;
    chkInfinito_->setChecked(t.Infinito);
    colore_->setColore(t.colore);
}
