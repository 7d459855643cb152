#include "AmbienteShell.h"
#include "dataimport/frmImport.h"
#include "shell/frmPrincipale.h"
#include <QAction>
#include <QApplication>
#include <QTimer>

TEST_F(AmbienteShell, ImportOtherFormatsOpensTheImportDialog)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    ASSERT_TRUE(w.ImportOtherFormat->isEnabled());
    bool aperto = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmImport *>(QApplication::activeModalWidget());
        aperto = d != nullptr;
        if (d)
            d->reject();
        else if (QWidget *m = QApplication::activeModalWidget())
            m->close();
    });
    w.ImportOtherFormat->trigger();
    EXPECT_TRUE(aperto);
}
