/*
 * Parses a profile file line by line into ProfiloImportazione objects. A bracketed line starts a
 * profile, and each later entry line is split into control, property, type and value. A profile is
 * stored only when the next header or the end of the file closes it. Leggi reports the first fault
 * as text prefixed with its line number. CaricaProfili clears both outputs first and turns a fault
 * into an emptied collection and a message.
 */
#include "dataimport/FileProfili.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/SpaziValore.h"
#include "core/Windows1252.h"
#include <QFile>
#include <optional>

namespace {
// Translation with at most one {1} parameter.
QString tr(const QString &testo, const QString &p1 = QString())
{
    return Internationalization::TraduciMessaggio(testo, QString(), p1);
}
} // namespace

QString FileProfili::Leggi(const QString &percorso, KeyedCollection<ProfiloImportazione> &profili, QStringList &nomi)
{
    QFile file(percorso);
    // The reason Qt gives is appended in parentheses after the translated text.
    if (!file.open(QIODevice::ReadOnly))
        return tr(QStringLiteral("il file non si apre")) + QStringLiteral(" (") + file.errorString() + u')';
    const QStringList righe = RigheDecodificate(file.readAll());
    file.close();

    std::optional<ProfiloImportazione> corrente;
    // Stores the open profile. A nameless one, as from "[]", is dropped together with its entries,
    // and a name already stored becomes the error text.
    auto chiudi = [&]() -> QString {
        if (!corrente || corrente->nome.isEmpty())
            return {};
        if (profili.Exists(corrente->nome))
            return tr(QStringLiteral("il profilo {1} compare due volte"), corrente->nome);
        nomi << corrente->nome;
        profili.Add(*corrente, corrente->nome);
        return {};
    };
    int numero = 0;
    for (const QString &grezza : righe) {
        // Counting before the skip keeps the numbers aligned with file lines, blank and comment
        // lines included.
        ++numero;
        const QString riga = SpaziValore::SenzaSpazi(grezza).toString();
        if (riga.isEmpty() || riga.startsWith(u';'))
            continue;
        const QString dove = tr(QStringLiteral("riga {1}:"), QString::number(numero)) + u' ';
        // No value holds one, and a blank it is not.
        if (SpaziValore::ConControllo(riga))
            return dove + tr(QStringLiteral("la riga contiene un carattere di controllo"));
        if (riga.startsWith(u'[')) {
            if (QString errore = chiudi(); !errore.isEmpty())
                return dove + errore;
            // The first and last characters are cut, so "[Grid]" gives "Grid".
            corrente = ProfiloImportazione{riga.mid(1, riga.size() - 2), {}};
            continue;
        }
        if (!corrente)
            return dove + tr(QStringLiteral("una voce prima del primo profilo"));
        const qsizetype uguale = riga.indexOf(u'=');
        const qsizetype virgola1 = uguale < 0 ? -1 : riga.indexOf(u',', uguale + 1);
        const qsizetype virgola2 = virgola1 < 0 ? -1 : riga.indexOf(u',', virgola1 + 1);
        // Commas are searched for only after the "=". So "A=B,C" fails, and "A,B=C,D,E" gives
        // control "A,B", property C, type D, value E.
        if (virgola2 < 0)
            return dove + tr(QStringLiteral("la voce non ha la forma Controllo=Proprietà seguita da Tipo e Valore separati da virgole"));
        VoceProfilo voce;
        voce.nomeControllo = riga.left(uguale);
        if (voce.nomeControllo.endsWith(QLatin1String("()"))) {
            voce.indice = true;
            voce.nomeControllo.chop(2);
        }
        voce.nomeProprieta = riga.mid(uguale + 1, virgola1 - uguale - 1);
        voce.tipoProprieta = riga.mid(virgola1 + 1, virgola2 - virgola1 - 1);
        // Everything after the second comma is the value: "Grid()=Caption,String,a,b" gives
        // control Grid with indice set, property Caption, type String and value "a,b".
        voce.valoreProprieta = riga.mid(virgola2 + 1);
        corrente->voci.push_back(voce);
    }
    if (QString errore = chiudi(); !errore.isEmpty())
        return tr(QStringLiteral("fine del file:")) + u' ' + errore;
    return {};
}

bool FileProfili::CaricaProfili(const QString &percorso, KeyedCollection<ProfiloImportazione> &profili, QStringList &nomi)
{
    nomi.clear();
    // Emptying first means the duplicate check in Leggi sees only this file's profiles.
    profili.RemoveAll();
    const QString errore = Leggi(percorso, profili, nomi);
    if (errore.isEmpty())
        return true;
    profili.RemoveAll();
    // The reason follows on a line of its own, so that the user can mend the file.
    Messaggi::corrente().mostra(Internationalization::TraduciMessaggio(QStringLiteral("Nessun Profilo Caricato")) +
                                    QStringLiteral("\n") + percorso + QStringLiteral(": ") + errore,
                                Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")),
                                Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
    return false;
}
