#pragma once
// The "Stock List": every security of the archive under "Tutti", under each
// of its market groups and under each user group it belongs to. Leaves of
// securities with an open chart carry their own image.
#include <QHash>
#include <QIcon>
#include <QWidget>
#include <array>

class QTreeWidget;
class QTreeWidgetItem;
class frmPrincipale;

class frmWorkSpace : public QWidget {
    Q_OBJECT
public:
    // Node images.
    enum Immagine { CartellaChiusa = 1, CartellaAperta = 2, TitoloAperto = 3, TitoloChiuso = 4 };

    explicit frmWorkSpace(frmPrincipale *principale, QWidget *parent = nullptr);

    void MyRefresh();
    void StockTreeOpenStock(const QString &nome);
    void StockTreeCloseStock(const QString &nome);

    QTreeWidget *StockTree;
    QTreeWidgetItem *Nodo(const QString &chiave) const { return nodi_.value(chiave); }
    static QString Chiave(const QTreeWidgetItem *nodo);
    static QString ChiaveMercato(const QString &nome);
    static QString ChiaveGruppoUtente(const QString &nome);
    static int ImmagineNodo(const QTreeWidgetItem *nodo);

private:
    void CaricaAlbero();
    void CaricaMercati();
    void CaricaNodiTitoli();
    void CaricaNodiGruppiUtente();
    QTreeWidgetItem *aggiungi(QTreeWidgetItem *padre, const QString &chiave, const QString &testo, Immagine img);
    void imposta(QTreeWidgetItem *nodo, Immagine img);
    void cambiaFoglie(const QString &nome, Immagine da, Immagine a);
    void doppioClic(QTreeWidgetItem *nodo);

    frmPrincipale *principale_;
    QHash<QString, QTreeWidgetItem *> nodi_;
    std::array<QIcon, 4> icone_; // drawn once, in the order of Immagine
    QString chiaveRicordata_;
};
