#include "chart/frmPropTrend.h"
#include "core/Internationalization.h"
#include "core/Trend.h"
#include "indicators/Disposizione.h"
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

frmPropTrend::frmPropTrend(const std::function<void(QWidget *)> &traduci, QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmPropTrend"));
    setWindowTitle(QStringLiteral("Trend"));
    auto *pictColor = new QFrame(this);
    pictColor->setObjectName(QStringLiteral("pictColor"));
    pictColor->setFrameShape(QFrame::Box);
    Disposizione::Campione(pictColor);
    auto *cmdColore = new QPushButton(QStringLiteral("Cambia Colore"), this);
    cmdColore->setObjectName(QStringLiteral("cmdColore"));
    chkInfinito_ = new QCheckBox(QStringLiteral("Infinito"), this);
    chkInfinito_->setObjectName(QStringLiteral("chkInfinito"));
    // The colour with its button, below it the extension to the right edge.
    auto *colonna = new QVBoxLayout;
    colonna->addLayout(Disposizione::Riga({pictColor, cmdColore}));
    colonna->addWidget(chkInfinito_);
    Disposizione::AdattaAlContenuto(this, colonna);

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
