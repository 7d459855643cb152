/*
 * Shows the program's messages and questions as modal message boxes and switches the wait pointer.
 * mostra turns the Icona and Pulsanti values into Qt icons and standard buttons, widens the box to
 * fit its title, runs it, and turns the pressed button back into a Risposta. attesa pushes or pops
 * the application's override cursor, and mostra also adjusts that cursor while the box is open.
 */
#include "shell/MessaggiQt.h"
#include "finestre/Disposizione.h"
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
// The window manager cuts a title wider than its window.
void LargoQuantoIlTitolo(QMessageBox &box)
{
    // The spacer goes in a new bottom row that spans every column. It is as wide as
    // Disposizione::LarghezzaTitolo reports and has zero fixed height, so the box cannot shrink
    // below the title's width and gains no height. A layout that is not a grid is left unchanged.
    if (auto *griglia = qobject_cast<QGridLayout *>(box.layout()))
        griglia->addItem(new QSpacerItem(Disposizione::LarghezzaTitolo(&box), 0, QSizePolicy::Minimum,
                                         QSizePolicy::Fixed),
                         griglia->rowCount(), 0, 1, griglia->columnCount());
}
} // namespace

Messaggi::Risposta MessaggiQt::mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti, Icona icona)
{
    QMessageBox box(QApplication::activeWindow());
    // With plain text, markup in a message is shown as written instead of being detected as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setText(testo);
    box.setWindowTitle(titolo);
    switch (icona) {
    case Icona::Nessuna: box.setIcon(QMessageBox::NoIcon); break;
    case Icona::Informazione: box.setIcon(QMessageBox::Information); break;
    case Icona::Avviso: box.setIcon(QMessageBox::Warning); break;
    case Icona::Errore: box.setIcon(QMessageBox::Critical); break;
    case Icona::Domanda: box.setIcon(QMessageBox::Question); break;
    }
    switch (pulsanti) {
    case Pulsanti::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Pulsanti::SiNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Pulsanti::SiNoAnnulla:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Pulsanti::OkAnnulla: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    LargoQuantoIlTitolo(box);
    // A wait pointer left on by a long task must not hide the arrow over the box.
    const bool inAttesa = QApplication::overrideCursor() != nullptr;
    // Override cursors form a stack: pushing the arrow and popping it after exec brings the wait
    // pointer back.
    if (inAttesa)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int scelta = box.exec();
    if (inAttesa)
        QApplication::restoreOverrideCursor();
    switch (scelta) {
    case QMessageBox::Yes: return Risposta::Si;
    case QMessageBox::No: return Risposta::No;
    case QMessageBox::Cancel: return Risposta::Annulla;
    // Ok, and any other result of exec, is returned as Risposta::Ok.
    default: return Risposta::Ok;
    }
}

void MessaggiQt::attesa(bool attiva)
{
    // When no override cursor is set, attesa(false) does nothing, so a call without a matching
    // wait call leaves the cursor stack unchanged.
    if (attiva)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
