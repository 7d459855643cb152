/*
 * Loads a sectioned text file of translations into one nested hash and answers lookups from it for
 * the current language. CaricaLingua fills Lingue, a map from language to form to control to
 * property, with every key case-folded by chiave; Traduzione walks the four levels for
 * Globale::LinguaCorrente. TraduciMessaggio and TraduciConteggio build messages on top of it,
 * filling numbered placeholders. Until a file is loaded every lookup finds nothing and callers
 * keep the Italian text.
 */
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Windows1252.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

QString Globale::LinguaCorrente;

namespace {
// Language -> form (or "MEX") -> control key (or "ID"/"MEX") -> property -> text.
// Keys are case-folded: they compare without regard to case at every level.
using Proprieta = QHash<QString, QString>;
using Controlli = QHash<QString, Proprieta>;
using Forms = QHash<QString, Controlli>;
QHash<QString, Forms> Lingue;

QString chiave(const QString &s) { return s.toCaseFolded(); }

void problema()
{
    // Said before any translation is available, so not translated.
    Messaggi::corrente().mostra(QStringLiteral("Language setting Problem"), QStringLiteral("Attention"),
                                Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
}

bool AggiungiTraduzione(Forms &lingua, const QString &form, const QString &controllo, const QString &proprieta,
                        const QString &traduzione)
{
    // operator[] creates the form and control levels when missing; only a repeated property is
    // refused, which makes CaricaLingua stop.
    Proprieta &p = lingua[chiave(form)][chiave(controllo)];
    const QString k = chiave(proprieta);
    if (p.contains(k))
        return false;
    p.insert(k, traduzione);
    return true;
}
} // namespace

namespace Internationalization {

bool CaricaLingua(const QString &file)
{
    // Cleared first, so a reload replaces every language rather than merging with the old ones.
    Lingue.clear();
    const QString percorso =
        file.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Lingua.ini")) : file;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        problema();
        return false;
    }
    const QStringList righe = RigheDecodificate(f.readAll());
    f.close();

    QString nomeLingua;
    Forms lingua;
    for (const QString &grezza : righe) {
        const QString riga = grezza.trimmed();
        if (riga.isEmpty() || riga.startsWith(u';'))
            continue;
        if (riga.startsWith(u'[')) {
            if (!nomeLingua.isEmpty())
                Lingue.insert(chiave(nomeLingua), lingua);
            // The first and last characters are dropped: "[English]" gives "English".
            nomeLingua = riga.mid(1, riga.size() - 2);
            lingua.clear();
            // A repeated section stops the load; the sections already stored stay.
            if (Lingue.contains(chiave(nomeLingua))) {
                problema();
                return false;
            }
            continue;
        }
        if (nomeLingua.isEmpty())
            continue; // before the first section: belongs to no language
        QStringList campi;
        qsizetype inizio = 0;
        // Four commas split the first four fields; the fifth is the rest of the line, so a
        // translated text may hold commas. "frmMain, cmdOk, 1, Caption, Ok" gives form frmMain,
        // control cmdOk_1, property Caption, text Ok.
        for (int k = 0; k < 4; ++k) {
            const qsizetype virgola = riga.indexOf(u',', inizio);
            if (virgola < 0) {
                problema();
                return false;
            }
            campi << riga.mid(inizio, virgola - inizio).trimmed();
            inizio = virgola + 1;
        }
        campi << riga.mid(inizio).trimmed();
        const QString controllo = campi[2].isEmpty() ? campi[1] : campi[1] + u'_' + campi[2];
        if (!AggiungiTraduzione(lingua, campi[0], controllo, campi[3], campi[4])) {
            problema();
            return false;
        }
    }
    if (!nomeLingua.isEmpty())
        Lingue.insert(chiave(nomeLingua), lingua);
    return true;
}

std::optional<QString> Traduzione(const QString &form, const QString &controllo, const QString &proprieta)
{
    const auto l = Lingue.constFind(chiave(Globale::LinguaCorrente));
    if (l == Lingue.constEnd())
        return std::nullopt;
    const auto f = l->constFind(chiave(form));
    if (f == l->constEnd())
        return std::nullopt;
    const auto c = f->constFind(chiave(controllo));
    if (c == f->constEnd())
        return std::nullopt;
    const auto p = c->constFind(chiave(proprieta));
    if (p == c->constEnd())
        return std::nullopt;
    return *p;
}

QString TraduciMessaggio(const QString &TestoMessaggio, const QString &IdMessaggio, const QString &P1,
                         const QString &P2, const QString &P3, const QString &P4)
{
    std::optional<QString> tradotto;
    if (!IdMessaggio.isEmpty())
        tradotto = Traduzione(QStringLiteral("MEX"), QStringLiteral("ID"), IdMessaggio);
    else if (!TestoMessaggio.contains(u',')) // the file cannot hold a text with a comma as a key
        tradotto = Traduzione(QStringLiteral("MEX"), QStringLiteral("MEX"), TestoMessaggio.trimmed());
    const QString modello = tradotto.value_or(TestoMessaggio);
    const QString *parametri[] = {&P1, &P2, &P3, &P4};
    int dati = 0;
    // Only the leading non-empty arguments count: with P2 empty, P3 and P4 are ignored.
    while (dati < 4 && !parametri[dati]->isEmpty())
        ++dati;
    // One pass over the text: a value that holds "{2}" is never read as a placeholder.
    QString risultato;
    risultato.reserve(modello.size());
    for (qsizetype i = 0; i < modello.size(); ++i) {
        if (modello[i] == u'{' && i + 2 < modello.size() && modello[i + 2] == u'}') {
            // Only a single digit from 1 to the argument count is a placeholder: "{1} di {2}" with
            // "3" and "10" gives "3 di 10", while "{3}" with two arguments stays as written.
            const int n = modello[i + 1].unicode() - u'1';
            if (n >= 0 && n < dati) {
                risultato += *parametri[n];
                i += 2;
                continue;
            }
        }
        risultato += modello[i];
    }
    return risultato;
}

QString TraduciConteggio(int64_t conteggio, const QString &uno, const QString &altri, const QString &P1,
                         const QString &P2, const QString &P3, const QString &P4)
{
    return TraduciMessaggio(conteggio == 1 ? uno : altri, QString(), P1, P2, P3, P4);
}

int16_t IndiceDaNome(const QString &chiaveControllo)
{
    const QString coda = chiaveControllo.mid(chiaveControllo.lastIndexOf(u'_') + 1);
    qsizetype n = 0;
    // isDigit also accepts digits of other scripts, so only ASCII digits are taken. "txtPrezzo_12"
    // gives 12, "lbl_a3" gives 0, and a key without "_" is read from its start since lastIndexOf
    // returns -1.
    while (n < coda.size() && coda[n].isDigit() && coda[n].unicode() < 128)
        ++n;
    return n == 0 ? 0 : static_cast<int16_t>(coda.left(n).toInt());
}

} // namespace Internationalization
