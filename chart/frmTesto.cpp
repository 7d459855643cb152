/*
 * Edits a Testo modally. setTesto copies its text, colours and label font into the text box. The
 * colour buttons change local colours through a replaceable chooser and recolour the box as a
 * preview, and the font button changes the box's font. OK writes all of it back to the note;
 * Cancel, Esc and the close box leave the note untouched.
 */
#include "chart/frmTesto.h"
#include "chart/Testo.h"
#include "core/Internationalization.h"
#include "finestre/SceltaColore.h"
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QString T(const QString &testo) { return Internationalization::TraduciMessaggio(testo); }

// Red is in the low byte, then green, then blue; the top byte is ignored. Example: 0x0000FF gives
// (255, 0, 0).
QColor qcolore(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

std::optional<QFont> dialogoFont(const QFont &iniziale, const QString &titolo, QWidget *padre)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, iniziale, padre, titolo, QFontDialog::ScalableFonts);
    // ok is false when the user cancels, so the caller keeps the current font.
    if (!ok)
        return std::nullopt;
    return f;
}
} // namespace

frmTesto::frmTesto(QWidget *padre)
    : QDialog(padre), sceltaColore_(::SceltaColore::dialogoColore), sceltaFont_(dialogoFont)
{
    setObjectName(QStringLiteral("frmTesto"));
    setWindowTitle(QStringLiteral("Testo"));
    setModal(true);
    txtCommento_ = new QPlainTextEdit(this);
    txtCommento_->setObjectName(QStringLiteral("txtCommento"));
    txtCommento_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const auto pulsante = [this](const char *nome, const char *testo) {
        auto *b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QString::fromLatin1(nome));
        // No button turns into the default one when it takes focus, so Enter does not press it.
        b->setAutoDefault(false);
        return b;
    };
    cmdCambiaFont_ = pulsante("cmdCambiaFont", "Cambia Font");
    cmdColoreSfondo_ = pulsante("cmdColoreSfondo", "Colore Sfondo");
    cmdColoreTesto_ = pulsante("cmdColoreTesto", "Colore Testo");
    cmdOK_ = pulsante("cmdOK", "OK");
    cmdCancel_ = pulsante("cmdCancel", "Cancel");

    auto *griglia = new QGridLayout(this);
    griglia->addWidget(txtCommento_, 0, 0, 1, 3);
    griglia->addWidget(cmdCambiaFont_, 1, 0);
    griglia->addWidget(cmdColoreSfondo_, 1, 1);
    griglia->addWidget(cmdColoreTesto_, 1, 2);
    griglia->addWidget(cmdOK_, 2, 1);
    griglia->addWidget(cmdCancel_, 2, 2);

    connect(cmdCambiaFont_, &QPushButton::clicked, this, [this] {
        if (auto f = sceltaFont_(txtCommento_->font(), T(QStringLiteral("Seleziona il font")), this))
            txtCommento_->setFont(*f);
    });
    connect(cmdColoreTesto_, &QPushButton::clicked, this, [this] {
        // A cancelled chooser returns the colour unchanged.
        colore_ = ScegliColore(colore_);
        anteprima();
    });
    connect(cmdColoreSfondo_, &QPushButton::clicked, this, [this] {
        coloreSfondo_ = ScegliColore(coloreSfondo_);
        anteprima();
    });
    connect(cmdOK_, &QPushButton::clicked, this, &frmTesto::cmdOK_Click);
    // Esc and the close box reject as well
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after the buttons have their object names, which are the keys of their translations.
    traduci();
}

void frmTesto::traduci()
{
    // Looks up by form name, control name and "Caption". When no translation exists, the Italian
    // text stays.
    if (auto t = Internationalization::Traduzione(objectName(), objectName(), QStringLiteral("Caption")))
        setWindowTitle(*t);
    for (QPushButton *b : {cmdCambiaFont_, cmdColoreSfondo_, cmdColoreTesto_, cmdOK_, cmdCancel_}) {
        if (auto t = Internationalization::Traduzione(objectName(), b->objectName(), QStringLiteral("Caption")))
            b->setText(*t);
    }
}

void frmTesto::setTesto(Testo *t)
{
    testo_ = t;
    // A null note only clears the target; the box keeps what it held, and OK then writes nothing.
    if (!t)
        return;
    txtCommento_->setPlainText(t->Text());
    colore_ = t->colore;
    coloreSfondo_ = t->coloresfondo;
    if (t->Label())
        txtCommento_->setFont(t->Label()->font());
    anteprima();
    // Selecting everything means typing replaces the old text.
    txtCommento_->selectAll();
}

void frmTesto::anteprima()
{
    QPalette pal = txtCommento_->palette();
    pal.setColor(QPalette::Text, qcolore(colore_));
    pal.setColor(QPalette::Base, qcolore(coloreSfondo_));
    txtCommento_->setPalette(pal);
}

int32_t frmTesto::ScegliColore(int32_t iniziale)
{
    return sceltaColore_(iniziale, T(QStringLiteral("Seleziona il colore")), this).value_or(iniziale);
}

void frmTesto::cmdOK_Click()
{
    if (testo_) {
        testo_->setText(txtCommento_->toPlainText());
        testo_->colore = colore_;
        testo_->coloresfondo = coloreSfondo_;
        if (testo_->Label()) {
            // Starts from the label's own font and copies only family, size, bold and italic, so
            // its other attributes stay.
            QFont f = testo_->Label()->font();
            const QFont &nuovo = txtCommento_->font();
            f.setFamily(nuovo.family());
            f.setPointSizeF(nuovo.pointSizeF());
            f.setBold(nuovo.bold());
            f.setItalic(nuovo.italic());
            testo_->Label()->setFont(f);
        }
    }
    // Accepts even without a note.
    accept();
}
