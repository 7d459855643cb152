/*
 * Builds the options dialog in code: three tab pages (general parameters, pane background colours,
 * note defaults) and OK, Cancel and Apply. The constructor creates and lays out every control,
 * naming each one with the key TraduciForm uses, then calls Form_Load to load the Globale settings
 * and translate the form. Colour and font choices stay pending in coloriSwatch_, foreCommento_,
 * backCommento_ and the preview's font until ImpostaValori copies them, with the other controls,
 * into Globale. OK and Apply both go through ImpostaValori; Cancel writes nothing.
 */
#include "shell/frmOptions.h"
#include "chart/FinestraPrincipale.h"
#include "chart/Grafico.h"
#include "chart/SuperficieQt.h"
#include "core/CompitoLungo.h"
#include "core/Formato.h"
#include "core/Globale.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "shell/TraduciForm.h"
#include "shell/VoceZoom.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

using Internationalization::TraduciMessaggio;

namespace {
QColor colore(int32_t codice) { return SuperficieQt::colore(static_cast<uint32_t>(codice)); }

// Packs red into the low byte, green into the next and blue into the third, leaving the top byte
// zero. For example, (255, 128, 0) gives 0x0080FF, which is 33023.
int32_t codiceColore(const QColor &c)
{
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
                                static_cast<uint32_t>(c.blue()) << 16);
}

void sfondo(QWidget *w, QPalette::ColorRole ruolo, const QColor &c)
{
    // Only one role of a copy of the palette changes. The swatch frames set autoFillBackground, so
    // their Window role is what gets painted.
    QPalette p = w->palette();
    p.setColor(ruolo, c);
    w->setPalette(p);
}

template <typename W>
W *controllo(QWidget *parent, const QString &nome, W *w)
{
    // The object name is the key TraduciForm looks up, so renaming a control changes which
    // translation it gets.
    w->setParent(parent);
    w->setObjectName(nome);
    return w;
}

QLabel *etichetta(QWidget *parent, const char *nome, const QString &testo)
{
    auto *l = controllo(parent, QString::fromLatin1(nome), new QLabel(testo));
    // Plain text shows translated texts literally, and word wrap keeps long captions inside the
    // group box.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QCheckBox *casella(QWidget *parent, const char *nome, const QString &testo)
{
    return controllo(parent, QString::fromLatin1(nome), new QCheckBox(testo));
}

QPushButton *pulsante(QWidget *parent, const QString &nome, const QString &testo)
{
    auto *b = controllo(parent, nome, new QPushButton(testo));
    // Without autoDefault, pressing Enter in the dialog does not press whichever button has focus.
    b->setAutoDefault(false);
    return b;
}

// The chart in the active sub-window of the main window, if any. While this
// dialog is up the main window is not active, so its area reports no active
// sub-window; the current one is the one that was active.
Grafico *graficoAttivo()
{
    // Each step checks for null, so any missing link (no main window, no MDI area, no sub-window,
    // or a widget that is not a Grafico) yields nullptr.
    FinestraPrincipale *p = Principale();
    QWidget *finestra = p ? p->finestra() : nullptr;
    auto *area = finestra ? finestra->findChild<QMdiArea *>() : nullptr;
    QMdiSubWindow *sub = area ? area->currentSubWindow() : nullptr;
    return sub ? qobject_cast<Grafico *>(sub->widget()) : nullptr;
}

// Caption and image key of an entry in the default-view combo.
struct Visualizzazione {
    const char *testo;
    const char *immagine;
};
// In chart-type order: item index = chart type.
const Visualizzazione visualizzazioni[] = {
    {"Chiusura", "iChiusura"}, {"Candele Giapponesi", "iCandele"}, {"Istogramma", "iIstogramma"},
    {"Open Close", "iOpenClose"}};

// Caption of a colour row, and the index into Globale::ColoriSfondo that the row edits.
struct Swatch {
    const char *descrizione;
    int16_t tipoIndicatore;
};
// Row order on the page differs from index order: row 0 edits ColoriSfondo[3] and row 1 edits
// ColoriSfondo[0].
const Swatch swatches[8] = {
    {"Background Grafico Titolo", 3},
    {"Background Grafico Volume", 0},
    {"Background Grafico RSI", 1},
    {"Background Grafico OBV", 2},
    {"Background Grafico MACD", 4},
    {"Background Grafico Pista Ciclica", 5},
    {"Background Graf. Oscillatore Stocastico Fast", 6},
    {"Background Graf. Oscillatore Stocastico Slow", 7},
};

// The tables' texts are UTF-8.
QString testo(const char *t) { return QString::fromUtf8(t); }

// Two per thousand, written with the same formatter that fills and reads the commissions box.
QString esempioCommissioni() { return Formato::Singolo(0.002f); }
} // namespace

frmOptions::frmOptions(QWidget *parent, const std::function<QIcon(const QString &)> &immagine)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Opzioni"));

    // Tab order follows the page indices 0, 1 and 2, which tbsOptions_Click and ImpostaValori rely
    // on.
    tbsOptions = controllo(this, QStringLiteral("tbsOptions"), new QTabWidget);

    // Page 0: general parameters.
    auto *pagina0 = controllo(this, QStringLiteral("picOptions_0"), new QWidget);
    auto *fraParametri =
        controllo(pagina0, QStringLiteral("fraParametri"), new QGroupBox(QStringLiteral("Parametri di Configurazione")));
    // The {1} placeholder stays through translation and is replaced at the end of Form_Load.
    auto *lblCommissioni = etichetta(fraParametri, "lblCommissioni",
                                     QStringLiteral("Valore delle commissioni per il calcolo dei Trading System espresso "
                                                    "in millesimi. (es. 2 per mille va espresso come {1})"));
    txtCommissioni = controllo(fraParametri, QStringLiteral("txtCommissioni"), new QLineEdit);
    chkMaxMinRelativi = casella(fraParametri, "chkMaxMinRelativi", QStringLiteral("Visualizza Massimi e Minimi Relativi"));
    chkObvMaxMinRelativi =
        casella(fraParametri, "chkObvMaxMinRelativi", QStringLiteral("OBV con  Massimi e Minimi Relativi"));
    chkMACDMaxMinRelativi =
        casella(fraParametri, "chkMACDMaxMinRelativi", QStringLiteral("MACD con  Massimi e Minimi Relativi"));
    chkPistaMaxMinRelativi =
        casella(fraParametri, "chkPistaMaxMinRelativi", QStringLiteral("Pista Ciclica con  Massimi e Minimi Relativi"));
    chkCompattaInUscita =
        casella(fraParametri, "chkCompattaInUscita", QStringLiteral("Compatta database chiudendo l'applicazione"));
    auto *lblZoom = etichetta(fraParametri, "lblZoom", QStringLiteral("Zoom Predefinito"));
    cbZoom = controllo(fraParametri, QStringLiteral("cbZoom"), new QComboBox);
    cbZoom->setToolTip(QStringLiteral("Fattore di Zoom"));
    // Each item carries its days as data. Form_Load selects by data and ImpostaValori stores
    // currentData, so the item order does not change what is saved.
    for (const VoceZoom &v : vociZoom)
        cbZoom->addItem(testo(v.testo), v.giorni);
    auto *lblVisualizzazione = etichetta(fraParametri, "lblVisualizzazione", QStringLiteral("Visualizzazione Predefinita"));
    // Filled in Form_Load, where each item's index is the chart type it stands for.
    imgcbVisualizzazionePredefinita =
        controllo(fraParametri, QStringLiteral("imgcbVisualizzazionePredefinita"), new QComboBox);
    {
        auto *g = new QGridLayout(fraParametri);
        g->addWidget(lblCommissioni, 0, 0, 1, 2);
        g->addWidget(txtCommissioni, 1, 0);
        int riga = 2;
        // The five check boxes take rows 2 to 6, span both columns, and leave riga at 7 for the
        // zoom row; the default-view row is 8.
        for (QCheckBox *c : {chkMaxMinRelativi, chkObvMaxMinRelativi, chkMACDMaxMinRelativi, chkPistaMaxMinRelativi,
                             chkCompattaInUscita})
            g->addWidget(c, riga++, 0, 1, 2);
        g->addWidget(lblZoom, riga, 0);
        g->addWidget(cbZoom, riga++, 1);
        g->addWidget(lblVisualizzazione, riga, 0);
        g->addWidget(imgcbVisualizzazionePredefinita, riga, 1);
        (new QVBoxLayout(pagina0))->addWidget(fraParametri);
    }

    // Page 1: pane backgrounds.
    auto *pagina1 = controllo(this, QStringLiteral("picOptions_1"), new QWidget);
    auto *fraColori = controllo(pagina1, QStringLiteral("fraColori"), new QGroupBox(QStringLiteral("Imposta Colori ")));
    {
        auto *g = new QGridLayout(fraColori);
        // Eight rows of caption, colour frame and Cambia button. The _i suffix makes each caption
        // a control-array key for TraduciForm.
        for (int i = 0; i < 8; ++i) {
            const QString n = QString::number(i);
            lblDesc[i] = controllo(fraColori, QStringLiteral("lblDesc_") + n, new QLabel);
            lblDesc[i]->setTextFormat(Qt::PlainText);
            pctColor[i] = controllo(fraColori, QStringLiteral("pctColor_") + n, new QFrame);
            pctColor[i]->setFrameShape(QFrame::Box);
            pctColor[i]->setAutoFillBackground(true);
            pctColor[i]->setFixedSize(48, 18);
            cmdColor[i] = pulsante(fraColori, QStringLiteral("cmdColor_") + n, QStringLiteral("Cambia"));
            g->addWidget(lblDesc[i], i, 0);
            g->addWidget(pctColor[i], i, 1);
            g->addWidget(cmdColor[i], i, 2);
            // The index is captured by value, so each button passes its own row.
            connect(cmdColor[i], &QPushButton::clicked, this, [this, i] { cmdColor_Click(i); });
        }
        cmdReset = pulsante(fraColori, QStringLiteral("cmdReset"), QStringLiteral("Resets"));
        // Reset sits below the last Cambia button.
        g->addWidget(cmdReset, 8, 2);
        (new QVBoxLayout(pagina1))->addWidget(fraColori);
    }

    // Page 2: defaults of text notes.
    auto *pagina2 = controllo(this, QStringLiteral("picOptions_2"), new QWidget);
    auto *fraCommenti = controllo(pagina2, QStringLiteral("fraCommenti"),
                                  new QGroupBox(QStringLiteral("Impostazioni Predefinite dei Commenti ")));
    chkVisualizzaCommenti = casella(fraCommenti, "chkVisualizzaCommenti", QStringLiteral("Visualizza Commenti"));
    txtCommento = controllo(fraCommenti, QStringLiteral("txtCommento"), new QTextEdit);
    txtCommento->setAcceptRichText(false);
    // Sample text that previews the chosen note colours and font.
    txtCommento->setPlainText(QStringLiteral("The quick brown fox jumps over the lazy dog"));
    txtCommento->setAutoFillBackground(true);
    cmdColoreTesto = pulsante(fraCommenti, QStringLiteral("cmdColoreTesto"), QStringLiteral("Cambia Colore Testo"));
    cmdColoreSfondo = pulsante(fraCommenti, QStringLiteral("cmdColoreSfondo"), QStringLiteral("Colore Colore Sfondo"));
    cmdCambiaFont = pulsante(fraCommenti, QStringLiteral("cmdCambiaFont"), QStringLiteral("Cambia Font"));
    {
        auto *g = new QGridLayout(fraCommenti);
        g->addWidget(chkVisualizzaCommenti, 0, 0, 1, 2);
        g->addWidget(txtCommento, 1, 0, 3, 1);
        g->addWidget(cmdColoreTesto, 1, 1);
        g->addWidget(cmdColoreSfondo, 2, 1);
        g->addWidget(cmdCambiaFont, 3, 1);
        (new QVBoxLayout(pagina2))->addWidget(fraCommenti);
    }

    tbsOptions->addTab(pagina0, QStringLiteral("Generale"));
    tbsOptions->addTab(pagina1, QStringLiteral("Colori"));
    tbsOptions->addTab(pagina2, QStringLiteral("Commenti"));

    cmdOK = pulsante(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel = pulsante(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdApply = pulsante(this, QStringLiteral("cmdApply"), QStringLiteral("&Apply"));
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdCancel);
    pulsanti->addWidget(cmdApply);
    auto *v = new QVBoxLayout(this);
    v->addWidget(tbsOptions);
    v->addLayout(pulsanti);
    // The dialog takes its layout's size and cannot be resized.
    v->setSizeConstraint(QLayout::SetFixedSize);

    // OK closes only when ImpostaValori accepts the values; Apply stores them and leaves the
    // dialog open.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (ImpostaValori())
            accept();
    });
    connect(cmdApply, &QPushButton::clicked, this, [this] { ImpostaValori(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    // CambiaColore returns the old code when the colour dialog is cancelled, so the preview is
    // repainted unchanged.
    connect(cmdColoreTesto, &QPushButton::clicked, this,
            [this] { impostaColoriCommento(CambiaColore(foreCommento_), backCommento_); });
    connect(cmdColoreSfondo, &QPushButton::clicked, this,
            [this] { impostaColoriCommento(foreCommento_, CambiaColore(backCommento_)); });
    connect(cmdCambiaFont, &QPushButton::clicked, this, [this] { cmdCambiaFont_Click(); });
    connect(tbsOptions, &QTabWidget::currentChanged, this, [this] { tbsOptions_Click(); });

    // Form_Load needs every control built, including the tabs it switches between.
    Form_Load(immagine);

    // The window sees key presses before its controls, so Ctrl+Tab works everywhere.
    installEventFilter(this);
    // The filter is installed on the children that exist now; widgets created later are not
    // filtered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void frmOptions::Form_Load(const std::function<QIcon(const QString &)> &immagine)
{
    for (int i = 0; i < 8; ++i) {
        // The row-to-slot map must be filled before the swatches are painted from ColoriSfondo
        // below.
        mColorSlot[static_cast<size_t>(i)] = swatches[i].tipoIndicatore;
        lblDesc[static_cast<size_t>(i)]->setText(testo(swatches[i].descrizione));
    }
    txtCommissioni->setText(Formato::Singolo(Globale::Commissioni));
    chkMaxMinRelativi->setChecked(Globale::MaxMinRelativi);
    chkObvMaxMinRelativi->setChecked(Globale::ObvMaxMinRelativi);
    chkMACDMaxMinRelativi->setChecked(Globale::MacdMaxMinRelativi);
    chkPistaMaxMinRelativi->setChecked(Globale::PistaMaxMinRelativi);
    QList<QVariant> giorni;
    for (int i = 0; i < cbZoom->count(); ++i)
        giorni << cbZoom->itemData(i);
    // The zoom is selected by the days stored in Globale::VisZoom, matched against each item's
    // data.
    cbZoom->setCurrentIndex(Globale::IndicePerItemData(giorni, Globale::VisZoom));
    chkCompattaInUscita->setChecked(Globale::CompactDB);
    chkVisualizzaCommenti->setChecked(Globale::VisCommenti);

    impostaColoriCommento(Globale::CommentiForeColor, Globale::CommentiBackColor);
    QFont font(Globale::CommentiFontName);
    // A size of zero or less, for example a pixel-sized font stored as -1, keeps QFont's default
    // size.
    if (Globale::CommentiFontSize > 0)
        font.setPointSizeF(static_cast<double>(Globale::CommentiFontSize));
    font.setBold(Globale::CommentiFontBold);
    font.setItalic(Globale::CommentiFontItalic);
    txtCommento->setFont(font);

    // Each swatch starts at the stored colour of its slot; coloriSwatch_ then holds the pending
    // value.
    for (int i = 0; i < 8; ++i)
        impostaSwatch(i, Globale::ColoriSfondo[static_cast<size_t>(mColorSlot[static_cast<size_t>(i)])]);

    tbsOptions->setCurrentIndex(0);
    // Page 0 was already current when the tabs were added, before the signal was connected, so
    // setCurrentIndex(0) emits nothing; the call here disables pages 1 and 2.
    tbsOptions_Click();

    for (const Visualizzazione &v : visualizzazioni) {
        // An empty image function gives null icons, and the combo shows captions only.
        const QIcon icona = immagine ? immagine(QString::fromLatin1(v.immagine)) : QIcon();
        imgcbVisualizzazionePredefinita->addItem(icona, TraduciMessaggio(testo(v.testo)));
    }
    // A hand-edited chart type outside 0..3 shows the first type rather than none.
    const int tipo = Globale::VisDefault;
    // For example, a stored VisDefault of 7 selects item 0.
    imgcbVisualizzazionePredefinita->setCurrentIndex(tipo >= 0 && tipo < imgcbVisualizzazionePredefinita->count() ? tipo
                                                                                                                : 0);

    // Translation runs after every text is set, so the loaded captions are the ones replaced.
    Internationalization::TraduciForm(this);
    // The example in the form the box takes back.
    auto *lblCommissioni = findChild<QLabel *>(QStringLiteral("lblCommissioni"));
    // The placeholder is filled after translation, so translated captions receive the same
    // example.
    lblCommissioni->setText(lblCommissioni->text().replace(QLatin1String("{1}"), esempioCommissioni()));
}

bool frmOptions::ImpostaValori()
{
    // A run under way reads the commissions and the chart settings.
    if (CompitoLungo::Rifiuta())
        return false;
    double letto = 0;
    // The reading is narrowed to float before the check, so CommissioniAmmesse judges the value at
    // the precision that will be stored.
    const bool numero = Formato::Leggi(txtCommissioni->text(), letto);
    const float commissioni = static_cast<float>(letto);
    if (!numero || !Globale::CommissioniAmmesse(commissioni)) {
        // A value the next start would not take back is refused here too.
        const QLocale locale;
        // A number outside the range and a text that is not a number get different messages. The
        // first quotes the range as from 0 up to but not including 1; the second names the
        // locale's decimal separator.
        Messaggi::corrente().mostra(
            numero ? TraduciMessaggio(QStringLiteral("Le commissioni sono una frazione del prezzo: almeno {1} e meno "
                                                     "di {2} (es. {3} per il 2 per mille). Correggere il valore e "
                                                     "riprovare."),
                                      QString(), Formato::Numero(0), Formato::Numero(1), esempioCommissioni())
                   : TraduciMessaggio(QStringLiteral("Il valore delle commissioni deve essere un numero scritto con "
                                                     "{1} come separatore decimale e senza separatore delle migliaia "
                                                     "(es. {2} per il 2 per mille). Correggere il valore e riprovare."),
                                      QString(), QStringLiteral("\"") + locale.decimalPoint() + QStringLiteral("\""),
                                      esempioCommissioni()),
            TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
        // Switching to page 0 fires currentChanged, which enables that page so the box can take
        // focus.
        tbsOptions->setCurrentIndex(0);
        txtCommissioni->setFocus();
        return false;
    }
    Globale::Commissioni = commissioni;
    Globale::MaxMinRelativi = chkMaxMinRelativi->isChecked();
    Globale::ObvMaxMinRelativi = chkObvMaxMinRelativi->isChecked();
    Globale::MacdMaxMinRelativi = chkMACDMaxMinRelativi->isChecked();
    Globale::PistaMaxMinRelativi = chkPistaMaxMinRelativi->isChecked();
    Globale::CompactDB = chkCompattaInUscita->isChecked();
    Globale::VisCommenti = chkVisualizzaCommenti->isChecked();
    // The combo data is the number of days, not the item index.
    Globale::VisZoom = cbZoom->currentData().toInt();
    Globale::VisDefault = static_cast<int16_t>(imgcbVisualizzazionePredefinita->currentIndex());

    // The charts read the check marks, not the variables.
    if (FinestraPrincipale *p = Principale()) {
        using Voce = FinestraPrincipale::VoceMenu;
        p->Spunta(Voce::mnuMaxMinRelativi, Globale::MaxMinRelativi);
        p->Spunta(Voce::mnuObvMaxMinRelativi, Globale::ObvMaxMinRelativi);
        p->Spunta(Voce::mnuMACDMaxMinRelativi, Globale::MacdMaxMinRelativi);
        p->Spunta(Voce::mnuPistaMaxMinRelativi, Globale::PistaMaxMinRelativi);
    }

    // Row i writes its pending colour to slot mColorSlot[i]; for example, row 0 writes
    // ColoriSfondo[3].
    for (int i = 0; i < 8; ++i)
        Globale::ColoriSfondo[static_cast<size_t>(mColorSlot[static_cast<size_t>(i)])] =
            coloriSwatch_[static_cast<size_t>(i)];

    Globale::CommentiForeColor = foreCommento_;
    Globale::CommentiBackColor = backCommento_;
    const QFont font = txtCommento->font();
    Globale::CommentiFontName = font.family();
    // pointSizeF is -1 for a pixel-sized font; Form_Load's check on a size of zero or less then
    // keeps the default size.
    Globale::CommentiFontSize = static_cast<float>(font.pointSizeF());
    Globale::CommentiFontBold = font.bold();
    Globale::CommentiFontItalic = font.italic();

    // Only the chart in the sub-window that was current is redrawn, using the lookup in
    // graficoAttivo.
    if (Grafico *g = graficoAttivo())
        g->Ridisegna();
    return true;
}

int32_t frmOptions::CambiaColore(int32_t colore)
{
    const std::optional<QColor> scelto =
        DialogoColore(::colore(colore), TraduciMessaggio(QStringLiteral("Seleziona il colore")));
    // On cancel the code passed in is returned unchanged.
    return scelto && scelto->isValid() ? codiceColore(*scelto) : colore;
}

std::optional<QColor> frmOptions::DialogoColore(const QColor &iniziale, const QString &titolo)
{
    const QColor c = QColorDialog::getColor(iniziale, this, titolo);
    // QColorDialog returns an invalid colour when cancelled, which becomes an empty optional.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> frmOptions::DialogoFont(const QFont &iniziale, const QString &titolo)
{
    bool ok = false;
    // Only scalable fonts are offered, so any size chosen can be drawn.
    const QFont f = QFontDialog::getFont(&ok, iniziale, this, titolo, QFontDialog::ScalableFonts);
    if (!ok)
        return std::nullopt;
    return f;
}

// nome, dimensione, grassetto and corsivo are updated only when a font is chosen; on cancel they
// are left as passed in and false is returned. The last three arguments are not read.
bool frmOptions::ScegliFontCommenti(QString &nome, float &dimensione, bool &grassetto, bool &corsivo,
                                    bool /*sottolineato*/, bool /*barrato*/, int32_t /*coloreTesto*/)
{
    QFont iniziale(nome);
    if (dimensione > 0)
        iniziale.setPointSizeF(static_cast<double>(dimensione));
    iniziale.setBold(grassetto);
    iniziale.setItalic(corsivo);
    const std::optional<QFont> f = DialogoFont(iniziale, TraduciMessaggio(QStringLiteral("Seleziona il font")));
    if (!f)
        return false;
    nome = f->family();
    dimensione = static_cast<float>(f->pointSizeF());
    grassetto = f->bold();
    corsivo = f->italic();
    return true;
}

void frmOptions::cmdCambiaFont_Click()
{
    // Underline and strike-out stay as in the current font, because only family, size, bold and
    // italic are rewritten below.
    QFont font = txtCommento->font();
    QString nome = font.family();
    float dimensione = static_cast<float>(font.pointSizeF());
    bool grassetto = font.bold();
    bool corsivo = font.italic();
    // On cancel the variables keep the current values, so the font below is reapplied unchanged.
    ScegliFontCommenti(nome, dimensione, grassetto, corsivo, font.underline(), font.strikeOut(), foreCommento_);
    font.setFamily(nome);
    if (dimensione > 0)
        font.setPointSizeF(static_cast<double>(dimensione));
    font.setBold(grassetto);
    font.setItalic(corsivo);
    txtCommento->setFont(font);
}

void frmOptions::cmdColor_Click(int Index)
{
    // Starts at the stored colour, not the swatch's: a cancel puts the stored one back.
    const int32_t memorizzato = Globale::ColoriSfondo[static_cast<size_t>(mColorSlot[static_cast<size_t>(Index)])];
    impostaSwatch(Index, CambiaColore(memorizzato));
}

void frmOptions::cmdReset_Click()
{
    // The reset is pending like any other choice and reaches Globale only through OK or Apply.
    for (int i = 0; i < 8; ++i)
        impostaSwatch(i, Globale::ColoreFacciaPulsante);
}

void frmOptions::tbsOptions_Click()
{
    // QTabWidget shows the page of the selected tab; only the selected page takes input.
    for (int i = 0; i < tbsOptions->count(); ++i)
        tbsOptions->widget(i)->setEnabled(i == tbsOptions->currentIndex());
}

bool frmOptions::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    const bool maiuscolo = Shift.testFlag(Qt::ShiftModifier);
    const int n = tbsOptions->count();
    if (ctrl && !maiuscolo && KeyCode == Qt::Key_Tab) {
        // The index wraps: with three tabs, Ctrl+Tab on tab 2 goes to (2 + 1) % 3 = 0.
        tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + 1) % n);
        return true;
    }
    // Shift+Tab arrives as Backtab.
    if (ctrl && maiuscolo && (KeyCode == Qt::Key_Tab || KeyCode == Qt::Key_Backtab)) {
        // Adding n before subtracting keeps the result non-negative: on tab 0, (0 + 3 - 1) % 3 =
        // 2.
        tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + n - 1) % n);
        return true;
    }
    return false;
}

bool frmOptions::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tasto = static_cast<QKeyEvent *>(evento);
        // Returning true consumes the key, so the focused control, such as the comment box, never
        // receives Ctrl+Tab.
        if (Form_KeyDown(tasto->key(), tasto->modifiers()))
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmOptions::impostaSwatch(int i, int32_t colore)
{
    // The pending code is what ImpostaValori stores, and the frame shows it at once.
    coloriSwatch_[static_cast<size_t>(i)] = colore;
    sfondo(pctColor[static_cast<size_t>(i)], QPalette::Window, ::colore(colore));
}

void frmOptions::impostaColoriCommento(int32_t fore, int32_t back)
{
    foreCommento_ = fore;
    backCommento_ = back;
    QPalette p = txtCommento->palette();
    // The text colour uses the Text role and the background uses Base, the role the editor paints
    // behind its text.
    p.setColor(QPalette::Text, colore(fore));
    p.setColor(QPalette::Base, colore(back));
    txtCommento->setPalette(p);
}
