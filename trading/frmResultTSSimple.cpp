#include "trading/frmResultTSSimple.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "trading/RisultatiTS.h"
#include "trading/ServiziTS.h"
#include "core/Twips.h"
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>

namespace {
QPointer<frmResultTSSimple> istanza;
constexpr int larghezzaParametri = 2775; // twips, kept on resize

// A grid with the header pattern "<A|<B|...", translated as one text.
void ImpostaIntestazione(QTableWidget *g, const QString &modello)
{
    QStringList colonne = Internationalization::TraduciMessaggio(modello).split(QLatin1Char('|'));
    for (QString &c : colonne)
        if (c.startsWith(QLatin1Char('<')) || c.startsWith(QLatin1Char('>')) || c.startsWith(QLatin1Char('^')))
            c.remove(0, 1);
    g->setRowCount(0);
    g->setColumnCount(static_cast<int>(colonne.size()));
    g->setHorizontalHeaderLabels(colonne);
    for (int c = 0; c < g->columnCount(); ++c)
        g->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void AggiungiRiga(QTableWidget *g, const QStringList &celle)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < celle.size() && c < g->columnCount(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celle[c]));
}

QTableWidget *Griglia(QWidget *padre, const char *nome, int x, int y, int w, int h)
{
    auto *g = new QTableWidget(padre);
    g->setObjectName(QString::fromLatin1(nome));
    g->setGeometry(Twips::Pixel(x), Twips::Pixel(y), Twips::Pixel(w), Twips::Pixel(h));
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}
} // namespace

frmResultTSSimple::frmResultTSSimple() : QDialog(FinestreTS::Proprietario())
{
    setObjectName(QStringLiteral("frmResultTSSimple"));
    setWindowTitle(QStringLiteral("Risultato Simple TS"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    dgDatiTS = Griglia(this, "dgDatiTS", 0, 120, larghezzaParametri, 2775);
    dgResult = Griglia(this, "dgResult", 2880, 135, 6255, 2055);
    dgOperazioni = Griglia(this, "dgOperazioni", 2880, 2280, 6255, 2055);
    connect(dgResult, &QTableWidget::currentCellChanged, this, [this] { dgResult_RowColChange(); });
    resize(Twips::Pixel(10485), Twips::Pixel(5925));
}

frmResultTSSimple &frmResultTSSimple::Istanza()
{
    if (!istanza)
        istanza = new frmResultTSSimple;
    return *istanza;
}

frmResultTSSimple *frmResultTSSimple::Aperto() { return istanza.data(); }

void frmResultTSSimple::MostraRisultatiTS(int16_t cod, const QString &nome, int16_t tipo)
{
    frmResultTSSimple &f = Istanza();
    {
        CursoreAttesa attesa;
        f.ImpostaValori(cod, nome, tipo);
    }
    // A request while the window is open shows the new security.
    f.Carica();
    if (f.IsToUnload) {
        f.close();
        return;
    }
    f.show();
    f.raise();
    f.activateWindow();
}

void frmResultTSSimple::ImpostaValori(int16_t CT, const QString &T, int16_t TipoTS)
{
    cod_ = CT;
    nome_ = T;
    tipo_ = TipoTS;
}

void frmResultTSSimple::Carica()
{
    ImpostaIntestazione(dgDatiTS, QStringLiteral("<Nome Parametro|<Valore Parametro"));
    ImpostaIntestazione(dgResult, QStringLiteral("<Giorni|<Risultato|<N° Operaz.|<Tot.Profitto|") +
                                      QStringLiteral("<N° Op.Positive|<% Op.Positive|<Tot. Perdita|") +
                                      QStringLiteral("<N° Op.Negative|<Media Profitto|<Media Perdita"));
    ImpostaIntestazione(dgOperazioni,
                        QStringLiteral("<Data Acquisto|<Valore Acquisto|<Data Vendita|<Valore Vendita|<% Profitto|"
                                       "<Risultato|<Note"));
    // The message of an empty result comes without the hourglass.
    const RisultatiTS::Risultati r = RisultatiTS::Carica(cod_, nome_, tipo_);
    IsToUnload = r.IsToUnload;
    if (!IsToUnload) {
        CursoreAttesa attesa;
        for (const RisultatiTS::RigaGriglia &p : r.parametri)
            AggiungiRiga(dgDatiTS, p.celle);
        caricamento_ = true;
        rigaSelezionata_ = -1;
        for (const RisultatiTS::RigaGriglia &s : r.sommario) {
            AggiungiRiga(dgResult, s.celle);
            if (s.rossa)
                ColoraRiga(dgResult, dgResult->rowCount() - 1);
        }
        caricamento_ = false;
        dgResult->setCurrentCell(0, 0);
        dgResult_RowColChange();
    }
    Disponi();
    FinestreTS::TraduciForm(this);
}

void frmResultTSSimple::dgResult_RowColChange()
{
    const int riga = dgResult->currentRow();
    if (caricamento_ || riga < 0 || riga == rigaSelezionata_)
        return;
    rigaSelezionata_ = riga;
    CaricaOperazioni();
}

void frmResultTSSimple::CaricaOperazioni()
{
    dgOperazioni->setRowCount(0);
    const QTableWidgetItem *giorni = dgResult->item(rigaSelezionata_, 0);
    if (!giorni)
        return;
    for (const RisultatiTS::RigaGriglia &t : RisultatiTS::CaricaOperazioni(nome_, tipo_, giorni->text())) {
        AggiungiRiga(dgOperazioni, t.celle);
        if (t.rossa)
            ColoraRiga(dgOperazioni, dgOperazioni->rowCount() - 1);
    }
    if (dgOperazioni->rowCount() > 0)
        dgOperazioni->setCurrentCell(0, 1);
}

void frmResultTSSimple::ColoraRiga(QTableWidget *griglia, int riga)
{
    for (int c = 0; c < griglia->columnCount(); ++c)
        if (QTableWidgetItem *i = griglia->item(riga, c))
            i->setForeground(QColor(255, 0, 0));
}

void frmResultTSSimple::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Disponi();
}

void frmResultTSSimple::Disponi()
{
    const int w = width(), h = height();
    const int sinistra = Twips::Pixel(larghezzaParametri);
    dgDatiTS->setGeometry(0, 0, sinistra, h);
    dgResult->setGeometry(sinistra, 0, std::max(0, w - sinistra), h / 2);
    dgOperazioni->setGeometry(sinistra, h / 2, std::max(0, w - sinistra), h / 2);
    for (int c = 0; c < dgDatiTS->columnCount(); ++c)
        dgDatiTS->setColumnWidth(c, sinistra / 2);
}
