#pragma once
// The mouse of the note labels over the price pane and the Delete key of the
// pane: select a note, move or resize it by its handles, open it for
// editing, show the note menu, delete the selected note.
#include <QObject>
#include <cstdint>

class Grafico;
class QLabel;
class QMouseEvent;
class QWidget;

class EtichetteTesto : public QObject {
    Q_OBJECT
public:
    explicit EtichetteTesto(Grafico &g);

    // Starts handling the events of a new note label with that index.
    void collega(QLabel *etichetta, int indice);

    // Zone under the pointer as last seen with no button held.
    int32_t ZonaTesto() const { return zonaTesto_; }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void MouseDown(QLabel *l, int indice, QMouseEvent *e);
    void MouseMove(QLabel *l, int indice, QMouseEvent *e);
    void MouseUp(int indice, QMouseEvent *e);

    Grafico &g_;
    // the price pane, known apart from the window: it sends events while the window is destroyed
    QWidget *pannello_;
    int32_t zonaTesto_ = 0;
};
