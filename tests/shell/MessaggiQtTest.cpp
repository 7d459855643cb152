// Message boxes of the running program.
#include "shell/MessaggiQt.h"
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The window manager cuts a title wider than its box down to a few letters.
TEST(MessaggiQt, BoxIsWideEnoughForItsTitle)
{
    for (const char *titolo : {"Attenzione", "Warning", "Importazione dei dati in attesa nella cartella di importazione"}) {
        SCOPED_TRACE(titolo);
        int larghezza = 0;
        QTimer::singleShot(0, [&larghezza] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                larghezza = box->width();
                box->done(QMessageBox::Ok);
            }
        });
        MessaggiQt().mostra(QStringLiteral("x"), QString::fromLatin1(titolo), Messaggi::Pulsanti::Ok,
                            Messaggi::Icona::Nessuna);
        QFont grassetto = QApplication::font();
        grassetto.setBold(true);
        const QFontMetrics fm(grassetto);
        // The title and, beside it, the title bar's icon and three buttons.
        EXPECT_GE(larghezza, fm.horizontalAdvance(QString::fromLatin1(titolo)) + 4 * fm.height());
    }
}

} // namespace
