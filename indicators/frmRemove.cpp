/*
 * Lists the indicators of one collection (moving averages, RSIs, or the fast or the slow
 * stochastics) and, on confirmation, removes the selected ones from that collection. Each fill
 * method records a mode and the collection's pointer, retitles the dialog and clears the list
 * before adding entries. accept reads the mode to pick the collection. Averages and RSIs are
 * removed by a text key, and stochastics by their position in the collection.
 */
#include "indicators/frmRemove.h"
#include "core/EtichetteTradotte.h"
#include "core/Formato.h"
#include "indicators/AvvisoIndicatore.h"
#include "finestre/Disposizione.h"
#include "indicators/MedieMobili.h"
#include "indicators/RSIs.h"
#include "indicators/Stochastics.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {
QString periodo(int g) { return Formato::Format(g, QStringLiteral("###")); }

// An entry shows translated words; it carries the key of its item, so that
// what it removes does not depend on the language.
void aggiungi(QListWidget *lista, const QString &testo, const QVariant &chiave)
{
    auto *voce = new QListWidgetItem(testo);
    voce->setData(Qt::UserRole, chiave);
    lista->addItem(voce);
}
} // namespace

// When traduci is given, it runs last, once every child widget, object name and connection exists.
frmRemove::frmRemove(const std::function<void(QWidget *)> &traduci, QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmRemove"));
    setWindowTitle(QStringLiteral("Rimuovi"));
    lstMedia_ = new QListWidget(this);
    lstMedia_->setObjectName(QStringLiteral("lstMedia"));
    // MultiSelection makes each click toggle one entry, so several indicators can be removed with
    // a single confirmation.
    lstMedia_->setSelectionMode(QAbstractItemView::MultiSelection);
    auto *ok = new QPushButton(QStringLiteral("Rimuovi"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto *annulla = new QPushButton(QStringLiteral("Cancel"), this);
    annulla->setObjectName(QStringLiteral("CancelButton"));
    // The list, and beside it the buttons at the top of a column.
    auto *fila = new QHBoxLayout;
    fila->addWidget(lstMedia_);
    fila->addLayout(Disposizione::Colonna({ok, annulla}));
    Disposizione::AdattaAlContenuto(this, fila);
    connect(ok, &QPushButton::clicked, this, &frmRemove::accept);
    connect(annulla, &QPushButton::clicked, this, &frmRemove::reject);
    if (traduci)
        traduci(this);
}

void frmRemove::Medie(MedieMobili *medie)
{
    modo_ = Modo::Media;
    medie_ = medie;
    setWindowTitle(AvvisoIndicatore::traduci(QStringLiteral("Rimuovi Media Mobile")));
    lstMedia_->clear();
    // The key is the period followed by S for type 0 and E for any other type: a 20-day
    // exponential average keys "20E", whatever language its text is shown in.
    for (const MediaMobile &m : *medie)
        aggiungi(lstMedia_,
                 periodo(m.Giorni()) + Globale::EtichettaGG + QLatin1Char(' ') +
                     (m.Tipo() == 0 ? Globale::EtichettaSemplice : Globale::EtichettaEsponenziale),
                 QString::number(m.Giorni()) + (m.Tipo() == 0 ? QLatin1Char('S') : QLatin1Char('E')));
}

void frmRemove::RelStrInd(RSIs *rsis)
{
    modo_ = Modo::RSI;
    rsis_ = rsis;
    setWindowTitle(AvvisoIndicatore::traduci(QStringLiteral("Rimuovi RSI")));
    lstMedia_->clear();
    // The key is the bare period as text, so a 14-day RSI keys "14".
    for (const RSI &r : *rsis)
        aggiungi(lstMedia_, periodo(r.Giorni()) + Globale::EtichettaGG + QStringLiteral(" RSI"),
                 QString::number(r.Giorni()));
}

void frmRemove::StochasticFast(Stochastics *s) { stocastici(s, Stochastic::Fast); }
void frmRemove::StochasticSlow(Stochastics *s) { stocastici(s, Stochastic::Slow); }

void frmRemove::stocastici(Stochastics *s, int32_t tipo)
{
    modo_ = Modo::Stocastico;
    stochastics_ = s;
    const bool veloce = tipo == Stochastic::Fast;
    setWindowTitle(AvvisoIndicatore::traduci(QStringLiteral("Rimuovi Oscillatore Stocastico")) +
                   (veloce ? QStringLiteral(" Fast") : QStringLiteral(" Slow")));
    lstMedia_->clear();
    // Items are addressed from 1 to Count, and the key is that position i. Only the kind asked for
    // is listed, so a list row and its key can differ: the slow stochastic at position 3 may be
    // the list's first row.
    for (int i = 1; i <= s->Count(); ++i) {
        const Stochastic &x = s->Item(i);
        if (x.PercKSlowingPeriod() != tipo)
            continue;
        aggiungi(lstMedia_,
                 QStringLiteral("%K (") + periodo(x.GiorniPercK()) + QStringLiteral(") %D(") + periodo(x.GiorniPercD()) +
                     QStringLiteral(") ") +
                     (veloce ? QStringLiteral("Fast")
                             : QStringLiteral("Slow (") + periodo(x.GiorniSlowingPeriod()) + QStringLiteral(")")),
                 i);
    }
}

void frmRemove::accept()
{
    std::vector<int> posizioni;
    for (int i = 0; i < lstMedia_->count(); ++i) {
        const QListWidgetItem *voce = lstMedia_->item(i);
        if (!voce->isSelected())
            continue;
        const QString chiave = voce->data(Qt::UserRole).toString();
        // Averages and RSIs are removed during the scan. The Exists check skips a key that is
        // already gone, as when two entries carry the same key.
        if (modo_ == Modo::RSI) {
            if (rsis_->Exists(chiave))
                rsis_->Remove(chiave);
        } else if (modo_ == Modo::Media) {
            if (medie_->Exists(chiave))
                medie_->Remove(chiave);
        } else {
            // Stochastic positions are only collected here, to be removed after the scan.
            posizioni.push_back(voce->data(Qt::UserRole).toInt());
        }
    }
    // From the last position down, so that no removal moves another.
    std::sort(posizioni.rbegin(), posizioni.rend());
    for (int p : posizioni)
        stochastics_->Remove(p);
    QDialog::accept();
}
