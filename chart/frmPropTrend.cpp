/*
 * Edits one Trend in place through a colour chooser and a checkbox. TrendSelezionato must come
 * first, and the Trend must outlive the dialog while it is open, since each change is written at
 * once. Changes made before a trend is set are ignored.
 */
#include "chart/frmPropTrend.h"
#include "core/Internationalization.h"
#include "core/Trend.h"
#include "finestre/Disposizione.h"
#include <QCheckBox>
#include <QVBoxLayout>

frmPropTrend::frmPropTrend(const std::function<void(QWidget *)> &traduci, QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmPropTrend"));
    setWindowTitle(QStringLiteral("Trend"));
    QBoxLayout *rigaColore = nullptr;
    // Crea hands back in rigaColore the row layout that holds the colour control; it is added to
    // the column below.
    colore_ = SceltaColore::Crea(this, QString(),
                                 Internationalization::TraduciMessaggio(QStringLiteral("Seleziona il colore")), rigaColore);
    chkInfinito_ = new QCheckBox(QStringLiteral("Infinito"), this);
    chkInfinito_->setObjectName(QStringLiteral("chkInfinito"));
    // The colour with its button, below it the extension to the right edge.
    auto *colonna = new QVBoxLayout;
    colonna->addLayout(rigaColore);
    colonna->addWidget(chkInfinito_);
    Disposizione::AdattaAlContenuto(this, colonna);

    connect(colore_, &SceltaColore::coloreScelto, this, [this](int32_t c) {
        if (trend_)
            trend_->colore = c;
    });
    // clicked fires only on user action, not on the setChecked in TrendSelezionato, so loading a
    // trend does not write its flag back into it.
    connect(chkInfinito_, &QCheckBox::clicked, this, [this](bool spuntato) {
        if (trend_)
            trend_->Infinito = spuntato;
    });
    // Runs last, once every control and its caption exists.
    if (traduci)
        traduci(this);
}

void frmPropTrend::TrendSelezionato(Trend &t)
{
    trend_ = &t;
    chkInfinito_->setChecked(t.Infinito);
    colore_->setColore(t.colore);
}
