/*
 * Ties a swatch frame to a button. The button runs the chooser with the current colour, and a
 * chosen colour is stored, painted as the swatch's window colour and signalled. Colours travel as
 * 32-bit integers, which qcolore and dialogoColore convert to and from QColor.
 */
#include "finestre/SceltaColore.h"
#include "finestre/Disposizione.h"
#include <QBoxLayout>
#include <QColorDialog>
#include <QFrame>
#include <QPalette>
#include <QPushButton>

namespace {
// Red comes from the low byte, then green and blue; the top byte is ignored. Example: 0x0080FF
// gives red 255, green 128, blue 0.
QColor qcolore(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
} // namespace

SceltaColore::SceltaColore(QFrame *campione, QPushButton *pulsante, const QString &titolo)
    : QObject(campione), campione_(campione), titolo_(titolo)
{
    // Without it the frame would not fill its background with the palette's Window colour set in
    // setColore.
    campione_->setAutoFillBackground(true);
    connect(pulsante, &QPushButton::clicked, this, &SceltaColore::scegli);
}

SceltaColore *SceltaColore::Crea(QWidget *padre, const QString &suffisso, const QString &titolo, QBoxLayout *&riga)
{
    auto *campione = new QFrame(padre);
    campione->setObjectName(QStringLiteral("pictColor") + suffisso);
    campione->setFrameShape(QFrame::Box);
    Disposizione::Campione(campione);
    auto *pulsante = new QPushButton(QStringLiteral("Cambia Colore"), padre);
    pulsante->setObjectName(QStringLiteral("cmdColore") + suffisso);
    riga = Disposizione::Riga({campione, pulsante});
    return new SceltaColore(campione, pulsante, titolo);
}

void SceltaColore::setColore(int32_t c)
{
    // Stores and paints the colour without emitting coloreScelto; only a choice made in scegli
    // emits.
    colore_ = c;
    QPalette p = campione_->palette();
    p.setColor(QPalette::Window, qcolore(c));
    campione_->setPalette(p);
}

void SceltaColore::scegli()
{
    if (const auto c = selettore_(colore_, titolo_, campione_->window())) {
        setColore(*c);
        emit coloreScelto(*c);
    }
}

std::optional<int32_t> SceltaColore::dialogoColore(int32_t iniziale, const QString &titolo, QWidget *padre)
{
    const QColor c = QColorDialog::getColor(qcolore(iniziale), padre, titolo);
    // Cancel gives an invalid colour, so the stored colour stays as it was.
    if (!c.isValid())
        return std::nullopt;
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
