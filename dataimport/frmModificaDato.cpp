/*
 * A one-line editor of a single text value. setDato stores both the current and the initial value.
 * Showing the dialog fills the field with the value, selects it all, and may type the caller's key
 * over it. OK copies the field into Dato_. Esc puts the initial text back in the field without
 * closing. Reject, which the close box also goes through, restores Dato_ to the initial value.
 * Title and font changes widen the dialog so its title fits.
 */
#include "dataimport/frmModificaDato.h"
#include "core/Globale.h"
#include "dataimport/TraduttoreForm.h"
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

frmModificaDato::frmModificaDato(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmModificaDato"));
    txtDato = new QLineEdit;
    txtDato->setObjectName(QStringLiteral("txtDato"));
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(txtDato);
    layout->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmModificaDato::accept);
    TraduttoreForm::traduci(this);
}

void frmModificaDato::setDato(const QString &valore)
{
    Dato_ = valore;
    ValoreIniziale_ = valore;
}

void frmModificaDato::setVisible(bool visibile)
{
    // After the dialog's own focus handling, which selects the whole text.
    QDialog::setVisible(visibile);
    // Hiding must not reset the field, so only showing refills and reselects it.
    if (!visibile)
        return;
    txtDato->setFocus();
    txtDato->setText(Dato_);
    txtDato->selectAll();
    // insert replaces the selection, so a key that passes the filter starts a new value. When the
    // filter returns nothing, the whole old value stays selected.
    const QString c = Globale::FiltraCarattereNumerico(Carattere_);
    if (!c.isEmpty())
        txtDato->insert(c);
}

void frmModificaDato::keyPressEvent(QKeyEvent *e)
{
    // Returning before the base handler stops QDialog from rejecting on Escape, so the dialog
    // stays open.
    if (e->key() == Qt::Key_Escape) {
        txtDato->setText(ValoreIniziale_);
        txtDato->selectAll();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmModificaDato::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::WindowTitleChange && e->type() != QEvent::FontChange)
        return;
    // The window manager cuts a title wider than the window: leave room for the
    // whole date, often drawn bold, plus the frame's icon and four buttons.
    int titolo = layout() != nullptr ? layout()->minimumSize().width() : 0;
    // Width is the largest of the layout minimum and, for each bold font, title advance plus eight
    // line heights. With an advance of 120 and a height of 15, that gives 240.
    for (QFont f : {QApplication::font("QMdiSubWindowTitleBar"), font()}) {
        f.setBold(true);
        const QFontMetrics fm(f);
        titolo = std::max(titolo, fm.horizontalAdvance(windowTitle()) + 8 * fm.height());
    }
    setMinimumWidth(titolo);
}

void frmModificaDato::accept()
{
    Dato_ = txtDato->text();
    QDialog::accept();
}

void frmModificaDato::reject()
{
    // This makes Dato() give back the value handed in after any rejection.
    Dato_ = ValoreIniziale_;
    QDialog::reject();
}
