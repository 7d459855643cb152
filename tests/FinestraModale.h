#pragma once
// Acting on a modal dialog from a test: the dialog's exec() runs its own
// event loop, so the test's action waits in a timer for it to show.
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

// Runs azione on the next modal dialog of type D as soon as it shows.
template <typename D>
void AllaProssimaFinestra(std::function<void(D *)> azione)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, azione] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            azione(d);
        }
    });
    timer->start();
}
