/*
 * Builds the stock tree: three roots (all securities, markets, user groups) filled from archive
 * queries, each node tagged with a string key and an Immagine value stored as item data. nodi_
 * maps keys to nodes for lookup. MyRefresh rebuilds the whole tree, marks the leaves of open
 * charts, then expands the path to the node that was last current. Leaves are told apart by keys
 * beginning with "LEAF": a double click on one activates its open chart or asks the main window to
 * add one, while expanding or collapsing a folder swaps its icon.
 */
#include "shell/frmWorkSpace.h"
#include "core/DBDatiQuery.h"
#include "shell/GraficiAperti.h"
#include "core/Internationalization.h"
#include "shell/TraduciForm.h"
#include "shell/frmPrincipale.h"
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Item data roles in column 0, beside the text: the node's key and its Immagine value.
constexpr int ruoloChiave = Qt::UserRole;
constexpr int ruoloImmagine = Qt::UserRole + 1;

QIcon disegna(frmWorkSpace::Immagine img)
{
    // Icons are painted in code on a transparent 16x16 pixmap, the tree's icon size.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 70, 10));
    switch (img) {
    case frmWorkSpace::CartellaChiusa:
        p.setBrush(QColor(235, 190, 40));
        p.drawRect(1, 4, 14, 10);
        p.drawRect(1, 2, 6, 2);
        break;
    case frmWorkSpace::CartellaAperta:
        p.setBrush(QColor(235, 190, 40));
        p.drawRect(1, 3, 12, 11);
        p.setBrush(QColor(250, 220, 110));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
        break;
    case frmWorkSpace::TitoloAperto:
    case frmWorkSpace::TitoloChiuso: {
        // Open and closed security leaves share one drawing and differ only in the line colour:
        // green when open, grey when closed.
        const QColor c = img == frmWorkSpace::TitoloAperto ? QColor(20, 140, 40) : QColor(120, 120, 120);
        p.setPen(QColor(80, 80, 80));
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 13, 13);
        p.setPen(QPen(c, 2));
        p.drawPolyline(QPolygon({QPoint(3, 11), QPoint(6, 7), QPoint(9, 9), QPoint(12, 4)}));
        break;
    }
    }
    return QIcon(pm);
}

// A null column gives an empty string here; nullo tells the two apart.
QString testo(const SqlStatement &r, const char *colonna)
{
    return r.value(QString::fromLatin1(colonna)).toString();
}

bool nullo(const SqlStatement &r, const char *colonna)
{
    return r.value(QString::fromLatin1(colonna)).isNull();
}
} // namespace

// The icons are built in enum order, so imposta can index them with img - 1.
frmWorkSpace::frmWorkSpace(frmPrincipale *principale, QWidget *parent)
    : QWidget(parent), principale_(principale),
      icone_{disegna(CartellaChiusa), disegna(CartellaAperta), disegna(TitoloAperto), disegna(TitoloChiuso)}
{
    setObjectName(QStringLiteral("frmWorkSpace"));
    setWindowTitle(QStringLiteral("Stock List"));
    StockTree = new QTreeWidget(this);
    StockTree->setObjectName(QStringLiteral("StockTree"));
    StockTree->setHeaderHidden(true);
    StockTree->setIconSize(QSize(16, 16));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(3, 3, 5, 5);
    l->addWidget(StockTree);
    // Only folders show their state; leaves keep the image of their chart.
    connect(StockTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *n) {
        if (!Chiave(n).startsWith(QLatin1String("LEAF")))
            imposta(n, CartellaAperta);
    });
    connect(StockTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *n) {
        if (!Chiave(n).startsWith(QLatin1String("LEAF")))
            imposta(n, CartellaChiusa);
    });
    connect(StockTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *n) { doppioClic(n); });
    // The key is remembered rather than the item, because every refresh deletes all items.
    connect(StockTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *n) {
        if (n)
            chiaveRicordata_ = Chiave(n);
    });
    MyRefresh();
}

// Group keys carry a prefix of their own, so that no name can take a root's
// key or one that begins with "LEAF".
QString frmWorkSpace::ChiaveMercato(const QString &nome) { return QStringLiteral("MER_") + nome.trimmed().toUpper(); }

// Unlike market keys, the name is kept as it is: ChiaveMercato(" ftse ") gives "MER_FTSE", while a
// user group named " ftse " keeps its spaces and case.
QString frmWorkSpace::ChiaveGruppoUtente(const QString &nome) { return QStringLiteral("GRP_") + nome; }

QString frmWorkSpace::Chiave(const QTreeWidgetItem *nodo) { return nodo->data(0, ruoloChiave).toString(); }

int frmWorkSpace::ImmagineNodo(const QTreeWidgetItem *nodo) { return nodo->data(0, ruoloImmagine).toInt(); }

void frmWorkSpace::imposta(QTreeWidgetItem *nodo, Immagine img)
{
    nodo->setData(0, ruoloImmagine, img);
    // CartellaChiusa is 1, so img - 1 maps the four values onto positions 0 to 3; TitoloChiuso (4)
    // takes icone_[3].
    nodo->setIcon(0, icone_[static_cast<size_t>(img - 1)]);
}

QTreeWidgetItem *frmWorkSpace::aggiungi(QTreeWidgetItem *padre, const QString &chiave, const QString &testo,
                                        Immagine img)
{
    // With no parent the node becomes a top-level item of the tree.
    auto *n = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(StockTree);
    n->setText(0, testo);
    n->setData(0, ruoloChiave, chiave);
    imposta(n, img);
    // A key already taken keeps pointing at its first node.
    if (!nodi_.contains(chiave))
        nodi_.insert(chiave, n);
    return n;
}

void frmWorkSpace::MyRefresh()
{
    CaricaAlbero();
    // The rebuilt leaves all start closed; marking the open charts by name restores their image.
    for (const QString &nome : Globale::ElencoGraficiAperti)
        StockTreeOpenStock(nome);
    // An empty remembered key skips the lookup, and a key that no longer exists gets null from
    // nodi_, leaving the view as it is.
    if (QTreeWidgetItem *n = chiaveRicordata_.isEmpty() ? nullptr : Nodo(chiaveRicordata_)) {
        for (QTreeWidgetItem *p = n->parent(); p; p = p->parent())
            p->setExpanded(true);
        StockTree->scrollToItem(n);
    }
    Internationalization::TraduciForm(this);
}

void frmWorkSpace::CaricaAlbero()
{
    // Signals raised while clearing and refilling can overwrite chiaveRicordata_, so a copy is
    // kept and put back once the tree is rebuilt.
    const QString ricordata = chiaveRicordata_;
    StockTree->clear();
    nodi_.clear();
    aggiungi(nullptr, QStringLiteral("ALL"), Internationalization::TraduciMessaggio(QStringLiteral("Tutti")), CartellaChiusa);
    aggiungi(nullptr, QStringLiteral("MERCATI"), Internationalization::TraduciMessaggio(QStringLiteral("Mercati")),
             CartellaChiusa);
    aggiungi(nullptr, QStringLiteral("GRUPPI"), Internationalization::TraduciMessaggio(QStringLiteral("Gruppi")),
             CartellaChiusa);
    // Markets load before the securities, because each security leaf is placed under a market node
    // looked up by its key.
    CaricaMercati();
    CaricaNodiTitoli();
    CaricaNodiGruppiUtente();
    chiaveRicordata_ = ricordata;
}

void frmWorkSpace::CaricaMercati()
{
    QTreeWidgetItem *mercati = Nodo(QStringLiteral("MERCATI"));
    SqlStatement r = DBDati::ApriMercati();
    while (r.next()) {
        const QString nome = testo(r, "Nome_Gruppo_Titolo");
        aggiungi(mercati, ChiaveMercato(nome), nome, CartellaChiusa);
    }
}

void frmWorkSpace::CaricaNodiTitoli()
{
    QTreeWidgetItem *tutti = Nodo(QStringLiteral("ALL"));
    const std::pair<const char *, const char *> gruppi[] = {
        {"Nome_Gruppo_Titolo", "LEAF_MER_"},
        {"Nome_Gruppo_Titolo_2", "LEAF_MER2_"},
        {"Nome_Gruppo_Titolo_3", "LEAF_MER3_"},
        {"Nome_Gruppo_Titolo_4", "LEAF_MER4_"},
    };
    SqlStatement r = DBDati::ApriElencoTitoli();
    while (r.next()) {
        // A security without a description is left out of every group, not only "Tutti".
        if (nullo(r, "desc_titolo"))
            continue;
        const QString nome = testo(r, "desc_titolo");
        const QString cod = testo(r, "cod_titolo");
        // Security "ABC" gets key "LEAF_ALL_ABC" here; if its third group column says "Ftse" it
        // also gets "LEAF_MER3_ABC" under "MER_FTSE".
        aggiungi(tutti, QStringLiteral("LEAF_ALL_") + cod, nome, TitoloChiuso);
        for (const auto &[colonna, prefisso] : gruppi) {
            if (nullo(r, colonna))
                continue;
            // The archive guarantees the group exists; a missing one leaves the leaf out.
            if (QTreeWidgetItem *g = Nodo(ChiaveMercato(testo(r, colonna))))
                aggiungi(g, QString::fromLatin1(prefisso) + cod, nome, TitoloChiuso);
        }
    }
}

void frmWorkSpace::CaricaNodiGruppiUtente()
{
    QTreeWidgetItem *radice = Nodo(QStringLiteral("GRUPPI"));
    SqlStatement r = DBDati::ApriGruppiUtente();
    // n counts every row, skipped ones included, and goes into the leaf keys, so one security in
    // user groups 1 and 2 gets the distinct keys LEAF_GRP_1_ABC and LEAF_GRP_2_ABC.
    for (int n = 1; r.next(); ++n) {
        if (nullo(r, "nome_Gruppo_Utente"))
            continue;
        const QString gruppo = testo(r, "nome_Gruppo_Utente");
        QTreeWidgetItem *nodo = aggiungi(radice, ChiaveGruppoUtente(gruppo), gruppo, CartellaChiusa);
        SqlStatement m = DBDati::ApriTitoliGruppoUtente(gruppo);
        while (m.next())
            aggiungi(nodo, QStringLiteral("LEAF_GRP_%1_%2").arg(n).arg(testo(m, "cod_titolo")), testo(m, "desc_titolo"),
                     TitoloChiuso);
    }
}

void frmWorkSpace::cambiaFoglie(const QString &nome, Immagine da, Immagine a)
{
    // A leaf may show the name followed by two dots, and both forms match. Only leaves that still
    // show da change, so a repeated call changes nothing.
    const QString conPunti = nome + QStringLiteral("..");
    // Every item is visited, so all leaves of the security change at once, in every group.
    for (QTreeWidgetItemIterator it(StockTree); *it; ++it) {
        QTreeWidgetItem *n = *it;
        if (Chiave(n).startsWith(QLatin1String("LEAF")) && (n->text(0) == nome || n->text(0) == conPunti) &&
            ImmagineNodo(n) == da)
            imposta(n, a);
    }
}

void frmWorkSpace::StockTreeOpenStock(const QString &nome) { cambiaFoglie(nome, TitoloChiuso, TitoloAperto); }

void frmWorkSpace::StockTreeCloseStock(const QString &nome) { cambiaFoglie(nome, TitoloAperto, TitoloChiuso); }

void frmWorkSpace::doppioClic(QTreeWidgetItem *nodo)
{
    // Folders are left to the tree, which expands or collapses them on a double click.
    if (!nodo || !Chiave(nodo).startsWith(QLatin1String("LEAF")))
        return;
    QString nome = nodo->text(0);
    // The two trailing dots are not part of the name the charts are known by.
    if (nome.endsWith(QLatin1String("..")))
        nome.chop(2);
    // An open leaf brings its chart to the front; any other leaf asks the main window for a new
    // chart.
    if (ImmagineNodo(nodo) == TitoloAperto)
        GraficiAperti::AttivaGraficoTitolo(nome);
    else
        principale_->AggiungiGrafico(nome);
}
