/*
 * Checks a period box when the focus leaves it. The event filter calls verifica, which shows the
 * message for a refused text and puts the focus back in the box. The OK button uses
 * verificaIntervallo, which applies the range check instead.
 */
#include "indicators/ControlloGiorni.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/ValidazioneGiorni.h"
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

ControlloGiorni::ControlloGiorni(QLineEdit *campo) : QObject(campo), campo_(campo)
{
    campo->installEventFilter(this);
}

void ControlloGiorni::rifiuta(const QString &messaggio)
{
    // The message box takes the focus away from the box; inCorso_ stops that focus-out from
    // starting a second check.
    inCorso_ = true;
    AvvisoIndicatore::mostra(messaggio);
    inCorso_ = false;
    // The focus is deferred until the current focus change is over; otherwise the widget that is
    // receiving the focus would keep it.
    QTimer::singleShot(0, campo_, [c = campo_] { c->setFocus(); });
}

bool ControlloGiorni::verifica()
{
    const QString messaggio = ValidazioneGiorni::Controlla(campo_->text());
    if (messaggio.isEmpty())
        return true;
    rifiuta(messaggio);
    return false;
}

bool ControlloGiorni::verificaIntervallo()
{
    const QString messaggio = ValidazioneGiorni::ControllaOK(campo_->text());
    if (messaggio.isEmpty())
        return true;
    rifiuta(messaggio);
    return false;
}

bool ControlloGiorni::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == campo_ && evento->type() == QEvent::FocusOut && !inCorso_) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // Switching windows or opening a menu is not leaving the box.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            verifica();
    }
    // The event is never consumed, so the box still loses its focus in the normal way.
    return QObject::eventFilter(oggetto, evento);
}
