/*
 * Builds every form the program can show, the way the program builds it, and runs two checks over
 * all of them. The first check builds each form in Italian and records its visible texts, then
 * builds it again in English. It reports any Italian text still showing that is not data and has
 * no entry for its control, its text or the messages. The second check shows each form in both
 * languages and lists texts that do not fit their controls, children outside their parent and
 * header columns narrower than their titles, on every tab page.
 */
#include "AmbienteShell.h"
#include "chart/Grafico.h"
#include "chart/frmPropTrend.h"
#include "chart/frmTesto.h"
#include "core/DBDati.h"
#include "core/Internationalization.h"
#include "dataimport/TraduttoreForm.h"
#include "dataimport/frmChangeGroup.h"
#include "dataimport/frmGestioneGruppi.h"
#include "dataimport/frmImport.h"
#include "dataimport/frmModificaDato.h"
#include "dataimport/frmNuovoGruppoUtente.h"
#include "dataimport/frmNuovoTitolo.h"
#include "dataimport/frmProfiloMetastock.h"
#include "dataimport/frmScaricaDati.h"
#include "dataimport/frmSplit.h"
#include "dataimport/frmSplitAdd.h"
#include "dataimport/frmTitoli.h"
#include "dataimport/frmValoreTitolo.h"
#include "indicators/AddMedia.h"
#include "indicators/AddRSI.h"
#include "indicators/AddStochastic.h"
#include "indicators/MedieMobili.h"
#include "indicators/RSIs.h"
#include "indicators/Stochastics.h"
#include "indicators/frmRemove.h"
#include "shell/Dialog.h"
#include "shell/GraficiAperti.h"
#include "shell/Progress_TS.h"
#include "shell/ServiziTSPrincipale.h"
#include "shell/TraduciForm.h"
#include "shell/frmOptions.h"
#include "shell/frmPrincipale.h"
#include "shell/frmSplash.h"
#include "shell/frmStampa.h"
#include "shell/frmViewLog.h"
#include "shell/frmWindows.h"
#include "shell/frmWorkSpace.h"
#include "trading/STS.h"
#include "trading/frmAllarmi.h"
#include "trading/frmMelts.h"
#include "trading/frmResultTSSimple.h"
#include "trading/frmRsiTS.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <functional>
#include <memory>

namespace {
using Forma = std::shared_ptr<QWidget>;

// A form the test owns, deleted when its last Forma goes.
template <typename T> Forma propria(T *f) { return Forma(f); }
// The no-op deleter lets forms held by the main window, such as the window itself, its chart and
// its workspace, sit in the same list without being deleted.
Forma prestata(QWidget *f) { return Forma(f, [](QWidget *) {}); }
// Adapts TraduciForm to the callback that the indicator dialogs take in their constructor.
void traduci(QWidget *f) { Internationalization::TraduciForm(f); }

template <typename T> Forma splash(bool about)
{
    // AboutScreen is set before Carica runs, so the one class is checked both as splash and as
    // about box.
    auto *f = new T;
    f->AboutScreen = about;
    f->Carica();
    return propria(f);
}

template <typename F> Forma rimuovi(F imposta)
{
    // The list to remove from is given after construction through imposta, for example Medie with
    // the shared moving averages.
    auto *f = new frmRemove(&traduci);
    imposta(*f);
    return propria(f);
}

Forma stocastico(int32_t tipo)
{
    // TipoStocastico picks Fast or Slow after construction, so each kind gets its own entry.
    auto *f = new AddStochastic(&traduci);
    f->TipoStocastico(tipo);
    return propria(f);
}

// A window the main window opens through one of its commands.
template <typename T> Forma daComando(QAction *comando)
{
    // Triggering the command makes the main window open the dialog. T::Aperto returns that
    // instance, which propria then owns and deletes.
    comando->trigger();
    return propria(T::Aperto());
}

// Every form the program can show, built as the program builds it; the main
// window is already loaded with a chart open. One line per form.
struct VoceForma {
    // The label printed with any failure for this form.
    const char *nome;
    // Builds the form from the loaded main window. It may return one the main window holds,
    // wrapped by prestata.
    std::function<Forma(frmPrincipale &)> crea;
};
// Indicator lists the remove dialogs are pointed at. As globals they outlive every form built from
// them.
MedieMobili medie;
RSIs rsis;
Stochastics stocastici;
// The order matters: the Italian pass stores each form's texts by position, and the English pass
// pairs them with the form at the same position.
const VoceForma forme[] = {
    {"main window", [](frmPrincipale &p) { return prestata(&p); }},
    {"chart", [](frmPrincipale &p) { return prestata(p.GraficoCorrente()); }},
    {"securities tree", [](frmPrincipale &p) { return prestata(p.WorkSpace()); }},
    {"chooser", [](frmPrincipale &) { return propria(new Dialog); }},
    {"splash", [](frmPrincipale &) { return splash<frmSplash>(false); }},
    {"about", [](frmPrincipale &) { return splash<frmSplash>(true); }},
    {"progress", [](frmPrincipale &) { return propria(new Progress_TS); }},
    {"log", [](frmPrincipale &) { return propria(new frmViewLog); }},
    {"window list", [](frmPrincipale &) { return propria(new frmWindows); }},
    {"options", [](frmPrincipale &) { return propria(new frmOptions); }},
    {"print preview", [](frmPrincipale &) { return propria(new frmStampa); }},
    {"securities", [](frmPrincipale &) { return propria(new frmTitoli(nullptr)); }},
    {"new security", [](frmPrincipale &) { return propria(new frmNuovoTitolo(nullptr)); }},
    {"daily values", [](frmPrincipale &) { return propria(new frmValoreTitolo(nullptr, 1)); }},
    {"edit value", [](frmPrincipale &) { return propria(new frmModificaDato(nullptr)); }},
    {"splits", [](frmPrincipale &) { return propria(new frmSplit(nullptr, 1)); }},
    {"new split", [](frmPrincipale &) { return propria(new frmSplitAdd(nullptr, 1)); }},
    {"market groups", [](frmPrincipale &) { return propria(new frmChangeGroup(nullptr, 1)); }},
    {"user groups", [](frmPrincipale &) { return propria(new frmGestioneGruppi(nullptr, QString())); }},
    {"new user group", [](frmPrincipale &) { return propria(new frmNuovoGruppoUtente(nullptr)); }},
    {"download", [](frmPrincipale &) { return propria(new frmScaricaDati(nullptr)); }},
    {"add moving average", [](frmPrincipale &) { return propria(new AddMedia(&traduci)); }},
    {"add RSI", [](frmPrincipale &) { return propria(new AddRSI(&traduci)); }},
    {"add fast stochastic", [](frmPrincipale &) { return stocastico(Stochastic::Fast); }},
    {"add slow stochastic", [](frmPrincipale &) { return stocastico(Stochastic::Slow); }},
    {"remove averages", [](frmPrincipale &) { return rimuovi([](frmRemove &f) { f.Medie(&medie); }); }},
    {"remove RSI", [](frmPrincipale &) { return rimuovi([](frmRemove &f) { f.RelStrInd(&rsis); }); }},
    {"remove fast", [](frmPrincipale &) { return rimuovi([](frmRemove &f) { f.StochasticFast(&stocastici); }); }},
    {"remove slow", [](frmPrincipale &) { return rimuovi([](frmRemove &f) { f.StochasticSlow(&stocastici); }); }},
    {"note", [](frmPrincipale &) { return propria(new frmTesto); }},
    {"trend properties", [](frmPrincipale &) { return propria(new frmPropTrend(&traduci)); }},
    {"import", [](frmPrincipale &) { return propria(new frmImport(nullptr, {}, QDir::currentPath())); }},
    {"Metastock profile", [](frmPrincipale &) { return propria(new frmProfiloMetastock(nullptr)); }},
    {"moving-average system", [](frmPrincipale &p) { return daComando<STS>(p.mnuTS_MediaMobileCalcola); }},
    {"Melts system", [](frmPrincipale &p) { return daComando<frmMelts>(p.mnuTS_MelCalcola); }},
    {"RSI system", [](frmPrincipale &p) { return daComando<frmRsiTS>(p.mnuTS_RsiCalcola); }},
    {"group system", [](frmPrincipale &p) { return daComando<frmMelts>(p.mnuMultiMelts); }},
    {"alarms", [](frmPrincipale &p) { return daComando<frmAllarmi>(p.mnuAllarmi); }},
    {"trading results", [](frmPrincipale &) { return propria(&frmResultTSSimple::Istanza()); }},
};

// One visible caption: the control's name (empty when it has none), the kind
// of entry that translates it and its text.
struct Didascalia {
    // controllo is empty for tab texts and header columns, which are matched by their text alone.
    QString controllo, proprieta, testo;
};

void aggiungi(QList<Didascalia> &d, const QString &controllo, const char *proprieta, const QString &testo)
{
    // Blank texts are dropped here, so they can never be reported as missing.
    if (!testo.trimmed().isEmpty())
        d.append({controllo, QLatin1String(proprieta), testo});
}

void intestazioni(QList<Didascalia> &d, QAbstractItemView *v, QHeaderView *h, Qt::Orientation verso)
{
    // A hidden header, or a view without a model, shows no titles.
    if (!h || h->isHidden() || !v->model())
        return;
    // Only horizontal headers are read; any other orientation yields no columns.
    const int n = verso == Qt::Horizontal ? v->model()->columnCount() : 0;
    for (int c = 0; c < n; ++c)
        if (!h->isSectionHidden(c))
            aggiungi(d, QString(), "Text", v->model()->headerData(c, verso).toString());
}

// Parts Qt builds itself (the calendar's month names, its buttons) carry
// Qt's own texts.
bool diQt(const QObject *o, const QWidget *f)
{
    // Walks up the parents until it reaches the form. Anything inside a calendar, or any object
    // whose name starts with qt_, counts as Qt's own.
    for (; o && o != f; o = o->parent())
        if (qobject_cast<const QCalendarWidget *>(o) || o->objectName().startsWith(QLatin1String("qt_")))
            return true;
    return false;
}

QList<Didascalia> didascalie(QWidget *f)
{
    QList<Didascalia> d;
    // The form's own title is keyed by the form's name, as its entry is.
    aggiungi(d, f->objectName(), "Caption", f->windowTitle());
    // Qt's own entries: the sub-windows' system menus and the toggles of the
    // docked tree and of the toolbar, which follow their titles.
    QList<QAction *> toggle;
    // These actions follow their dock's or toolbar's title, so they are collected here to be
    // skipped in the action pass.
    for (QDockWidget *k : f->findChildren<QDockWidget *>())
        toggle << k->toggleViewAction();
    for (QToolBar *t : f->findChildren<QToolBar *>())
        toggle << t->toggleViewAction();
    // A sub-window's system menu holds Qt's own entries, which are skipped too.
    for (QMdiSubWindow *w : f->findChildren<QMdiSubWindow *>())
        if (w->systemMenu())
            toggle << w->systemMenu()->actions();
    // Only visible actions count, because a hidden one shows no caption.
    for (QAction *a : f->findChildren<QAction *>())
        if (a->isVisible() && !a->isSeparator() && !toggle.contains(a) && !diQt(a, f))
            aggiungi(d, a->objectName(), "Caption", a->text());
    // isVisibleTo tests visibility relative to the form, so a control on a tab page that is not
    // current is skipped.
    for (QWidget *w : f->findChildren<QWidget *>()) {
        // The status bar holds read-outs of the chart, not captions.
        if (!w->isVisibleTo(f) || qobject_cast<QStatusBar *>(w->parentWidget()) || diQt(w, f))
            continue;
        const QString nome = w->objectName();
        // Unnamed controls are kept with an empty name, so conVoce falls back to looking them up
        // by their text.
        if (auto *l = qobject_cast<QLabel *>(w))
            aggiungi(d, nome, "Caption", l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            aggiungi(d, nome, "Caption", b->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            aggiungi(d, nome, "Caption", g->title());
        else if (auto *m = qobject_cast<QMenu *>(w))
            aggiungi(d, nome, "Caption", m->title());
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                aggiungi(d, QString(), "Caption", t->tabText(i));
        else if (auto *t = qobject_cast<QTreeView *>(w))
            intestazioni(d, t, t->header(), Qt::Horizontal);
        else if (auto *t = qobject_cast<QTableView *>(w))
            intestazioni(d, t, t->horizontalHeader(), Qt::Horizontal);
    }
    return d;
}

// Securities of the archive, numbers, dates, signs and web addresses are
// data, not captions.
bool dato(const QString &testo)
{
    // A text made only of digits, spaces and these signs is data. For example, "10,5 %" and
    // "01/02/2001" match, while "Data:" does not, because of its letters.
    static const QRegularExpression segni(QStringLiteral("^[-\\d\\s.,:;/%()+*<>=&_]*$"));
    const QString t = testo.trimmed();
    // The two fixture securities' names are cut first. So "Alfa 10,5" becomes " 10,5" and counts
    // as data, and "Alfa" alone leaves an empty text, which matches too.
    const QString senzaNomi = QString(t).remove(QLatin1String("Alfa")).remove(QLatin1String("Beta"));
    // Any text starting with http is taken as a web address.
    return segni.match(senzaNomi).hasMatch() || t.startsWith(QLatin1String("http"));
}

// An entry of the form for the control's name or for its text, or of the
// messages for the text, says the text is meant in English too.
bool conVoce(const QString &form, const Didascalia &d)
{
    using Internationalization::Traduzione;
    // The text is looked up trimmed, as the message check in the shell's other test does.
    const QString testo = d.testo.trimmed();
    // There are four lookups in order: the control's name under its property (skipped when the
    // control has no name), the text under the same property, the text under ToolTipText, and the
    // text as a MEX message. Any hit means an English text exists.
    return (!d.controllo.isEmpty() && Traduzione(form, d.controllo, d.proprieta)) ||
           Traduzione(form, testo, d.proprieta) || Traduzione(form, testo, QStringLiteral("ToolTipText")) ||
           Traduzione(QStringLiteral("MEX"), QStringLiteral("MEX"), testo);
}

class TutteLeForm : public AmbienteShell {
protected:
    // Both languages at hand and two securities, one of them charted by apri.
    void SetUp() override
    {
        AmbienteShell::SetUp();
        // The file is loaded once per test, and apri later only changes LinguaCorrente.
        ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
        // Dialogs that translate through TraduttoreForm get the real TraduciForm. The test resets
        // it to null when done.
        TraduttoreForm::imposta(&Internationalization::TraduciForm);
        // Alfa and Beta are also the names dato strips, so read-outs naming them count as data.
        AggiungiTitoloConDati(1, QStringLiteral("Alfa"));
        AggiungiTitoloConDati(2, QStringLiteral("Beta"));
    }
    // The main window as start-up makes it, in the given language, with a chart open.
    std::unique_ptr<frmPrincipale> apri(const QString &lingua)
    {
        Globale::LinguaCorrente = lingua;
        // Open charts are cleared and the database closed, so each language starts its window as
        // if freshly started.
        Globale::ElencoGraficiAperti.RemoveAll();
        DBDati::ChiudiBancaDati();
        auto p = std::make_unique<frmPrincipale>();
        // The window is registered before Carica. The trading services are handed to FinestreTS,
        // so that menu commands opening trading windows reach this window.
        ImpostaPrincipale(p.get());
        // FinestreTS is given a raw pointer, so the services are held by the fixture. TearDown
        // clears that pointer before the fixture goes.
        servizi_ = std::make_unique<ServiziTSPrincipale>(*p);
        FinestreTS::ImpostaServizi(servizi_.get());
        p->Carica();
        p->show();
        // Alfa is charted so forms that use the current chart, and the chart entry itself, have
        // one.
        p->AggiungiGrafico(QStringLiteral("Alfa"));
        return p;
    }
    void TearDown() override
    {
        // Unset before the base TearDown, so FinestreTS keeps no pointer to servizi_ once the
        // fixture is destroyed.
        FinestreTS::ImpostaServizi(nullptr);
        AmbienteShell::TearDown();
    }
    std::unique_ptr<ServiziTSPrincipale> servizi_;
};
} // namespace

TEST_F(TutteLeForm, NoFormKeepsAnItalianCaptionWithoutEnglishText)
{
    // The Italian texts of every form: a language with no section translates nothing.
    std::vector<QStringList> italiani;
    {
        // The Italian pass only records texts. Its window is unregistered and then deleted at the
        // end of the block.
        auto p = apri(QStringLiteral("Italian"));
        for (const VoceForma &v : forme) {
            const Forma f = v.crea(*p);
            QStringList testi;
            for (const Didascalia &d : didascalie(f.get()))
                testi << d.testo;
            // Stored by position, so index i in the English pass refers to the same entry of
            // forme.
            italiani.push_back(testi);
        }
        // Unregistered before the unique_ptr deletes the window at the closing brace.
        ImpostaPrincipale(nullptr);
    }

    const auto p = apri(QStringLiteral("English"));
    size_t i = 0;
    for (const VoceForma &v : forme) {
        const Forma f = v.crea(*p);
        // An empty pointer would mean the command or the constructor gave no window. The test
        // stops here rather than dereference it.
        ASSERT_NE(f.get(), nullptr) << v.nome;
        // A text is reported only if the same text also showed in Italian, is not data and has no
        // entry. For example, a button reading "Annulla" in both passes with no entry for its name
        // or its text.
        QStringList restano;
        for (const Didascalia &d : didascalie(f.get()))
            if (italiani[i].contains(d.testo) && !dato(d.testo) && !conVoce(f->objectName(), d))
                restano << (d.controllo.isEmpty() ? QStringLiteral("(text)") : d.controllo) + QStringLiteral(": ") +
                               d.testo;
        // Repeated texts of unnamed controls would otherwise be listed once for each occurrence.
        restano.removeDuplicates();
        EXPECT_EQ(restano.join(u'\n').toStdString(), "") << v.nome << " (" << f->objectName().toStdString() << ")";
        // Advanced with the loop, so it keeps pairing the form with the Italian texts stored for
        // it.
        ++i;
    }
    // Globals are reset, so later tests start with no main window, no translator and no language.
    ImpostaPrincipale(nullptr);
    TraduttoreForm::imposta(nullptr);
    Globale::LinguaCorrente.clear();
}

namespace {
// The room a push button's text needs: the style draws it inside the bevel
// with the style's margin. The style's minimum width for text buttons is
// looks, not room, and is left out.
QSize spazioPulsante(const QPushButton *b)
{
    // The option is built as the button would paint itself, including the auto-default flag, so
    // the style's content rect allows for the default-button frame.
    QStyleOptionButton o;
    o.initFrom(b);
    if (b->autoDefault() || b->isDefault())
        o.features |= QStyleOptionButton::AutoDefaultButton;
    // This is the content rect at the button's present size. The button's width minus this width
    // is the bevel and frame around the text.
    const QRect dentro = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    const QSize t = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    // An icon takes its width plus a 4-pixel gap before the text.
    const int icona = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    const int margine = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &o, b);
    // The need is text plus icon plus margin plus the frame outside the contents. For example,
    // text 60 wide, no icon, margin 6, button 80 with contents 72 gives 60+0+6+8 = 74, which is 80
    // or less, so it fits.
    return QSize(t.width() + icona + margine + b->width() - dentro.width(), t.height() + b->height() - dentro.height());
}

// Where a window is not whole: a control whose text is wider or taller than
// the control, a calendar smaller than its days need, or a control that lies
// outside its parent. Read-outs that scroll (item views' cells, the chart's
// panes inside the workspace) are left out.
QStringList nonIntero(QWidget *f)
{
    QStringList d;
    // A report names a control by its object name, or by its class name when it has none.
    auto nome = [](QWidget *w) {
        return (w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className()) : w->objectName());
    };
    // Calendars are checked on their own here, since diQt skips everything inside them in the pass
    // below.
    for (QCalendarWidget *c : f->findChildren<QCalendarWidget *>()) {
        const QSize serve = c->minimumSizeHint();
        // Only calendars visible to the form are checked, and minimumSizeHint gives the size their
        // days need.
        if (c->isVisibleTo(f) && (serve.width() > c->width() || serve.height() > c->height()))
            d << QStringLiteral("calendar %1 needs %2x%3, has %4x%5")
                     .arg(nome(c))
                     .arg(serve.width())
                     .arg(serve.height())
                     .arg(c->width())
                     .arg(c->height());
    }
    for (QWidget *w : f->findChildren<QWidget *>()) {
        // Hidden controls, top-level windows and Qt's own parts are skipped.
        if (!w->isVisibleTo(f) || w->isWindow() || diQt(w, f))
            continue;
        QWidget *p = w->parentWidget();
        // Checking both the parent and the grandparent skips a scroll area's viewport and what
        // lies inside it. Sub-windows, and items of status bars and toolbars, are skipped too.
        if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QAbstractScrollArea *>(p->parentWidget()) ||
            qobject_cast<QMdiSubWindow *>(w) || qobject_cast<QStatusBar *>(p) || qobject_cast<QToolBar *>(p))
            continue;
        const QRect r = w->geometry();
        // Geometry is in the parent's coordinates, so it must lie within the parent's own rect.
        // For example, 10,10 100x20 in a 100x40 parent ends at x 110 and is reported.
        if (!p->rect().contains(r))
            d << QStringLiteral("%1 lies outside %2 (%3,%4 %5x%6 in %7x%8)")
                     .arg(nome(w), nome(p))
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(p->width())
                     .arg(p->height());
        QSize serve;
        QString testo;
        // Labels showing a picture are not checked for text.
        if (auto *l = qobject_cast<QLabel *>(w); l && l->pixmap().isNull()) {
            testo = l->text();
            const QSize t = l->fontMetrics().size(Qt::TextShowMnemonic, testo);
            // Frame and margin count on both sides. For example, frame 1 and margin 2 add 6 to
            // both width and height.
            const int m = 2 * (l->frameWidth() + l->margin());
            // A wrapped text needs the height of its lines at the label's width.
            serve = l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : QSize(t.width() + m, t.height() + m);
        } else if (auto *b = qobject_cast<QPushButton *>(w); b && !b->text().isEmpty()) {
            testo = b->text();
            // Push buttons are measured apart from other buttons, with the style's bevel and
            // margin.
            serve = spazioPulsante(b);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty()) {
            // A check or radio box: its mark, the gap and the text in a row.
            testo = b->text();
            // The check mark's height sets the least height when it is taller than a line of the
            // font.
            const int segno = b->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, b);
            serve = QSize(b->minimumSizeHint().width(), std::max(b->fontMetrics().height(), segno));
        } else if (auto *c = qobject_cast<QComboBox *>(w); c && c->count() > 0) {
            // The current text only names the control in the report; the width comes from every
            // item.
            testo = c->currentText();
            // Any item may be chosen: the widest one's ink must fit.
            int largo = 0;
            // Ink width from boundingRect, not the advance, is what must not be clipped.
            for (int i = 0; i < c->count(); ++i)
                largo = std::max(largo, c->fontMetrics().boundingRect(c->itemText(i)).width());
            QStyleOptionComboBox o;
            o.initFrom(c);
            // sizeFromContents adds the frame and the arrow the style draws around the widest
            // item.
            serve = c->style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(largo, c->fontMetrics().height()), c);
        } else if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty()) {
            testo = g->title();
            // 16 pixels are allowed beside the title. Only the width is checked, because a height
            // of 0 never exceeds the box.
            serve = QSize(g->fontMetrics().horizontalAdvance(testo) + 16, 0);
        }
        // Only controls given a text in one of the branches above are compared with their need.
        if (!testo.isEmpty() && (serve.width() > w->width() || serve.height() > w->height()))
            d << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                     .arg(nome(w), testo)
                     .arg(serve.width())
                     .arg(serve.height())
                     .arg(w->width())
                     .arg(w->height());
        // In item views, each shown column must be at least as wide as its title plus the header
        // margin on both sides.
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
            QHeaderView *h = nullptr;
            if (auto *t = qobject_cast<QTreeView *>(v))
                h = t->header();
            else if (auto *t = qobject_cast<QTableView *>(v))
                h = t->horizontalHeader();
            // A view without a header, or with a hidden one, is skipped; continue moves on to the
            // next widget.
            if (!h || h->isHidden())
                continue;
            for (int c = 0; c < v->model()->columnCount(); ++c) {
                if (h->isSectionHidden(c))
                    continue;
                const QString t = v->model()->headerData(c, Qt::Horizontal).toString();
                // For example, a title 50 wide with a margin of 4 needs 58.
                const int larghezza = h->fontMetrics().horizontalAdvance(t) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                if (!t.isEmpty() && h->sectionSize(c) < larghezza)
                    d << QStringLiteral("column \"%1\" of %2 needs %3, has %4").arg(t, nome(w)).arg(larghezza).arg(h->sectionSize(c));
            }
        }
    }
    return d;
}
} // namespace

TEST_F(TutteLeForm, EveryWindowIsWholeInEveryLanguage)
{
    // Each language gets a fresh main window from apri, and every form is built and checked in it.
    for (const char *lingua : {"Italian", "English"}) {
        const auto p = apri(QString::fromLatin1(lingua));
        for (const VoceForma &v : forme) {
            const Forma f = v.crea(*p);
            // The form is shown and events are processed so layouts settle before any size is
            // read.
            f->show();
            QApplication::processEvents();
            QStringList d = nonIntero(f.get());
            // Every page of a tabbed window, not only the first.
            for (QTabWidget *t : f->findChildren<QTabWidget *>())
                for (int i = 1; i < t->count(); ++i) {
                    // Page 0 was checked above. Each other page is made current so its controls
                    // become visible to the form.
                    t->setCurrentIndex(i);
                    QApplication::processEvents();
                    d << nonIntero(f.get());
                }
            // A control shown on every page would otherwise be reported once for each page.
            d.removeDuplicates();
            EXPECT_EQ(d.join(u'\n').toStdString(), "") << lingua << " " << v.nome;
            // Every form but the main window itself is hidden again, the borrowed chart and tree
            // included. Owned forms are then deleted as f goes.
            if (f.get() != p.get())
                f->hide();
        }
        // The main window is unregistered before its unique_ptr deletes it at the end of this
        // language's pass.
        ImpostaPrincipale(nullptr);
    }
    // Translator and language are reset, so later tests start without them.
    TraduttoreForm::imposta(nullptr);
    Globale::LinguaCorrente.clear();
}
