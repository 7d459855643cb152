#include "core/DBDati.h"
#include "core/BancaDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/DBDatiFileAccanto.h"
#include "core/ErroreArchivio.h"
#include "core/FileGruppoLavoro.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Windows1252.h"
#include "core/Sqlite.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace DBDati {

void ApriBancaDati(const QString &cartellaDati) { ApriBancaDati(cartellaDati, LoginArchivio::corrente()); }

using Internationalization::TraduciMessaggio;

namespace {

// A file that cannot be written now (read-only, held by another program, a
// full disk) keeps its identity: no journal of this run can be left beside it
// until it can be written, and a write then fails and says why.
void rinnovaIdentita(SqlConnection &db)
{
    try {
        TransazioneArchivio t(db);
        ScriviIdentita(db, NuovaIdentita());
        t.commit();
    } catch (const DbError &e) {
        switch (e.numero() & 0xff) {
        case SQLITE_READONLY: case SQLITE_PERM: case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_FULL:
        case SQLITE_CANTOPEN:
            return;
        default:
            throw;
        }
    }
}

// Every open of the archive file, the program's and the compaction's: side
// files of another main file are set aside first, then the file is opened in
// the plain rollback journal. A commit is in the main file when it returns
// and no write is left anywhere else: a copy of the file taken while no
// write runs is the whole archive. Unless `rinnova` is false the file gets a
// new identity: a copy used elsewhere meanwhile never shares it.
void apri(SqlConnection &db, const QString &archivio, bool rinnova = true, Rinomina rinomina = RinominaFile)
{
    // The user is told of the files by their full names: where they are is what to act on.
    const QString percorso = QFileInfo(archivio).absoluteFilePath();
    if (const QStringList spostati = MettiDaParteEstranei(percorso, rinomina); !spostati.isEmpty())
        Messaggi::corrente().mostra(
            TraduciMessaggio(QStringLiteral("Questi file accanto all'archivio {1} non gli appartengono e sono stati "
                                            "messi da parte con un altro nome:"),
                             QString(), QDir::toNativeSeparators(percorso)) +
                QLatin1Char('\n') + QDir::toNativeSeparators(spostati.join(QLatin1Char('\n'))),
            TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
    // Said before the log is used: the user knows where the state before it is.
    if (const QStringList copie = ConservaLog(percorso); !copie.isEmpty())
        Messaggi::corrente().mostra(
            TraduciMessaggio(QStringLiteral("Accanto all'archivio {1} c'è il registro {2} lasciato da una versione "
                                            "precedente di Velarix: ora viene riportato nell'archivio. Non si può "
                                            "sapere se gli appartiene. Se l'archivio è stato rimesso da una copia di "
                                            "sicurezza e ora risulta danneggiato: chiudere Velarix e rimettere al suo "
                                            "posto la copia di sicurezza. Prima sono state fatte queste copie dei due "
                                            "file:"),
                             QString(), QDir::toNativeSeparators(percorso),
                             QDir::toNativeSeparators(percorso + QStringLiteral("-wal"))) +
                QLatin1Char('\n') + QDir::toNativeSeparators(copie.join(QLatin1Char('\n'))),
            TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
    try {
        db.open(archivio);
        // The engine reads the file lazily: a damaged one must fail here, not later.
        {
            auto tabelle = db.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            // An empty file opens as an empty database: it holds no archive at all.
            if (tabelle.next() && tabelle.int64(0) == 0)
                throw DbError(SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
        }
        // A file left in log mode by an earlier run has its log folded in here.
        {
            auto modo = db.prepare(QStringLiteral("PRAGMA journal_mode = DELETE"));
            if (!modo.next() || modo.text(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
                throw DbError(SQLITE_BUSY, QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)));
        }
        db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        // Imports touch the pages of three trees a row all over a large
        // archive: a cache of up to 64 MB keeps them from the disk.
        db.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        // A REPLACE of a daily row (an update script may write one) must
        // run the delete trigger of the row it replaces, or the securities
        // list counts the row twice.
        db.exec(QStringLiteral("PRAGMA recursive_triggers = ON"));
        if (rinnova)
            rinnovaIdentita(db);
    } catch (...) {
        db.close();
        throw;
    }
}

// What the engine told of the statement it was preparing for a script.
struct Istruzione {
    enum { Altra, Inizio, Fine } tipo = Altra;
    QString vietata;  // a statement a script may not run, as the user reads it
};

// Some statements act while they are prepared (a PRAGMA sets its flag
// there): what a script may not run is refused before that.
int autorizza(void *dati, int azione, const char *a1, const char *a2, const char *, const char *)
{
    auto &istruzione = *static_cast<Istruzione *>(dati);
    const QString p1 = QString::fromUtf8(a1), p2 = QString::fromUtf8(a2);
    switch (azione) {
    case SQLITE_TRANSACTION:
        if (p1 == QLatin1String("BEGIN") || p1 == QLatin1String("COMMIT")) {
            istruzione.tipo = p1 == QLatin1String("BEGIN") ? Istruzione::Inizio : Istruzione::Fine;
            return SQLITE_OK;
        }
        istruzione.vietata = p1;
        break;
    case SQLITE_SAVEPOINT:
        istruzione.vietata = (p1 == QLatin1String("BEGIN")      ? QStringLiteral("SAVEPOINT")
                              : p1 == QLatin1String("ROLLBACK") ? QStringLiteral("ROLLBACK TO")
                                                                : p1) + u' ' + p2;
        break;
    case SQLITE_PRAGMA:
        istruzione.vietata = QStringLiteral("PRAGMA ") + p1 + (a2 ? QStringLiteral(" = ") + p2 : QString());
        break;
    case SQLITE_ATTACH:
        istruzione.vietata = QStringLiteral("ATTACH ") + p1;
        break;
    case SQLITE_DETACH:
        istruzione.vietata = QStringLiteral("DETACH ") + p1;
        break;
    default:
        return SQLITE_OK;
    }
    return SQLITE_DENY;
}

// The authorizer of the script's statements, for as long as the script runs.
class Autorizzazione {
public:
    Autorizzazione(sqlite3 *db, Istruzione *istruzione) : db_(db)
    {
        sqlite3_set_authorizer(db_, autorizza, istruzione);
    }
    ~Autorizzazione() { sqlite3_set_authorizer(db_, nullptr, nullptr); }
    Autorizzazione(const Autorizzazione &) = delete;
    Autorizzazione &operator=(const Autorizzazione &) = delete;
private:
    sqlite3 *db_;
};

[[noreturn]] void rifiuta(const char *testo, const QString &istruzione)
{
    throw DbError(SQLITE_ERROR, TraduciMessaggio(QString::fromUtf8(testo), QString(), istruzione.simplified()));
}

// An update script runs as one transaction: applied whole or not at all.
// Its own BEGIN ... COMMIT pairs only mark what that transaction holds
// anyway. Whatever would end it early or split it (ROLLBACK, savepoints) or
// change the connection for the rest of the run (PRAGMA, ATTACH, DETACH)
// refuses the script; VACUUM refuses itself inside a transaction.
// `primaDelCommit` runs once every statement has; when it throws the script
// is not applied.
void eseguiScript(SqlConnection &db, const QString &testo, const std::function<void()> &primaDelCommit)
{
    // The engine would read the text only up to the first NUL and drop the rest unseen.
    if (testo.contains(QChar(u'\0')))
        throw DbError(SQLITE_ERROR,
                      TraduciMessaggio(QStringLiteral("Lo script contiene il carattere nullo: non è un testo")));
    const QByteArray sql = testo.toUtf8();
    sqlite3 *h = db.handle();
    TransazioneArchivio transazione(db);
    {
        Istruzione istruzione;
        const Autorizzazione autorizzazione(h, &istruzione);
        bool aperta = false;
        const char *resto = sql.constData();
        const char *const fine = resto + sql.size();
        while (resto < fine) {
            istruzione = Istruzione();
            sqlite3_stmt *s = nullptr;
            const int rc = sqlite3_prepare_v2(h, resto, static_cast<int>(fine - resto), &s, &resto);
            const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> preparata(s, &sqlite3_finalize);
            if (!istruzione.vietata.isEmpty())
                rifiuta("Uno script di aggiornamento non può eseguire questa istruzione: {1}", istruzione.vietata);
            if (rc != SQLITE_OK)
                throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(h)));
            if (!s)
                continue;  // blanks or a comment
            if (istruzione.tipo == Istruzione::Inizio) {
                if (aperta)
                    rifiuta("Lo script apre una transazione dentro un'altra: {1}", QString::fromUtf8(sqlite3_sql(s)));
                aperta = true;
                continue;
            }
            if (istruzione.tipo == Istruzione::Fine) {
                if (!aperta)
                    rifiuta("Lo script chiude una transazione che non ha aperto: {1}",
                            QString::fromUtf8(sqlite3_sql(s)));
                aperta = false;
                continue;
            }
            int passo = SQLITE_ROW;
            while (passo == SQLITE_ROW)
                passo = sqlite3_step(s);
            if (passo != SQLITE_DONE)
                throw DbError(passo, QString::fromUtf8(sqlite3_errmsg(h)));
        }
        if (aperta)
            throw DbError(SQLITE_ERROR, TraduciMessaggio(QStringLiteral(
                                            "Lo script non chiude la transazione che apre: non è stato applicato")));
    }
    primaDelCommit();
    transazione.commit();
}

} // namespace

void ApriBancaDati(const QString &cartellaDati, const LoginArchivio &login, Rinomina rinomina)
{
    const QDir dir(cartellaDati);
    const QString gruppo = dir.filePath(QStringLiteral("Velarix.MDW"));
    const QString archivio = dir.filePath(QStringLiteral("veldati.mdb"));
    if (!QFile::exists(gruppo) || !QFile::exists(archivio)) {
        Messaggi::corrente().mostra(TraduciMessaggio(QStringLiteral("Veldati.mdb non trovato.")) + QLatin1Char(' ')
                                        + TraduciMessaggio(QStringLiteral("Consultare le FAQ sul sito di Velarix")),
                                    QStringLiteral("Velarix"), Messaggi::Pulsanti::Ok, Messaggi::Icona::Nessuna);
        return;
    }
    FileGruppoLavoro::Verifica(gruppo, login);
    apri(BancaDati(), archivio, true, rinomina);
}

bool ChiudiBancaDati()
{
    SqlConnection &db = BancaDati();
    if (!db.isOpen())
        return true;
    const QString archivio = db.path();
    QStringList errori;
    // A transaction still open was never committed: it goes, not the close.
    if (db.inTransaction()) {
        try {
            db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &e) {
            errori << ErroreArchivio::Testo(e);
        }
    }
    // A side file left behind holds a write that did not end: the archive is
    // whole only together with it.
    errori << ChiudiFile(db);
    if (errori.isEmpty())
        return true;
    Messaggi::corrente().mostra(
        TraduciMessaggio(QStringLiteral("L'archivio {1} non si è chiuso correttamente:"), QString(),
                         QDir::toNativeSeparators(archivio)) +
            QLatin1Char('\n') + errori.join(QLatin1Char('\n')) + QLatin1Char('\n') +
            TraduciMessaggio(QStringLiteral("Non copiare né spostare l'archivio senza i file che gli stanno accanto: "
                                            "alla prossima apertura Velarix li riporta nell'archivio.")),
        TraduciMessaggio(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
    return false;
}

void CompattaBancaDati(const QString &cartellaDati)
{
    const QDir dir(cartellaDati);
    const QString archivio = dir.filePath(QStringLiteral("veldati.mdb"));
    const QString nuovo = dir.filePath(QStringLiteral("new_veldati.mdb"));
    if (!QFile::exists(archivio))
        return;
    // Only a compaction writes this file, and a finished one renames it: one
    // still there is the unfinished copy of a run that was stopped.
    QStringList avanzi = FileAccanto(nuovo);
    avanzi << nuovo;
    for (const QString &f : avanzi)
        if (QFile::exists(f) && !QFile::remove(f))
            return;
    bool completa = false;
    try {
        SqlConnection db;
        apri(db, archivio, false);
        const qint32 identita = LeggiIdentita(db);
        {
            auto st = db.prepare(QStringLiteral("VACUUM INTO ?1"));
            st.bind(1, nuovo);
            st.run();
        }
        completa = db.close() == SQLITE_OK;
        // The copy starts its change counter again: a journal of the old
        // file must not pass for its own, so it gets an identity of its own.
        SqlConnection fileNuovo;
        fileNuovo.open(nuovo);
        fileNuovo.exec(QStringLiteral("PRAGMA journal_mode = OFF")); // an unfinished copy is never used
        ScriviIdentita(fileNuovo, NuovaIdentita(identita));
        completa = completa && fileNuovo.close() == SQLITE_OK;
    } catch (const DbError &) {
        completa = false;
    }
    // The copy must be on disk before it takes the archive's place in one rename.
    QFile copia(nuovo);
    completa = completa && copia.open(QIODevice::ReadWrite) && ::fsync(copia.handle()) == 0;
    copia.close();
    // A journal or log beside the archive belongs to a write still under
    // way: a new file in its place would receive its pages.
    completa = completa && FileAccanto(archivio).isEmpty();
    if (!completa || std::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(archivio).constData()) != 0)
        QFile::remove(nuovo);  // the archive is untouched; our incomplete copy must not block the next compaction
}

QString CartellaProgramma()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QStringList EseguiScriptMsql(const QString &cartella)
{
    QStringList nomi = Globale::ElencaFileMsql(cartella);
    Globale::OrdinaStringhe(nomi);
    const QDir dir(cartella);
    QStringList falliti;
    for (const QString &nome : nomi) {
        const QString percorso = dir.filePath(nome);
        const QString errore = Globale::NomeFileErrore(percorso);
        bool comeErrore = false;
        try {
            // A script that cannot be read must not count as an empty one that ran.
            if (QFile f(percorso); !f.open(QIODevice::ReadOnly))
                throw DbError(SQLITE_CANTOPEN,
                              TraduciMessaggio(QStringLiteral("Lo script non si può leggere: non è stato applicato")));
            // Out of the scripts to run before its commit: once applied it
            // never runs again, and one whose commit fails is kept as failed.
            eseguiScript(BancaDati(), LeggiFileTesto(nome, cartella), [&] {
                comeErrore = QFile::rename(percorso, errore);
                if (!comeErrore)
                    throw DbError(SQLITE_CANTOPEN,
                                  TraduciMessaggio(QStringLiteral("Lo script non si è potuto rinominare e non è stato "
                                                                  "applicato: sarebbe stato eseguito di nuovo al "
                                                                  "prossimo avvio.")));
            });
            QFile::remove(errore);
        } catch (const DbError &e) {
            comeErrore = comeErrore || QFile::rename(percorso, errore);
            falliti << (comeErrore ? errore : percorso) + QStringLiteral(": ") + QString::number(e.numero()) +
                           QLatin1Char(' ') + e.descrizione();
        }
    }
    return falliti;
}

QString LeggiFileTesto(const QString &nomeFile, const QString &cartella)
{
    QFile f(QDir(cartella).filePath(nomeFile));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The lines keep their breaks, as LF: the engine ends a "--" comment at
    // a LF only, and two words on two lines must stay two words.
    QString testo = DecodificaTesto(f.readAll());
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return testo;
}

QString LeggiVersioneBancaDati()
{
    try {
        auto st = BancaDati().prepare(QStringLiteral("Select Max(Cod_Versione) as MaxCodVersione from Versione"));
        if (st.next() && !st.isNull(0))
            return st.text(0);
    } catch (const DbError &e) {
        if (ErroreArchivio::DellArchivio(e)) // a damaged archive is no old version
            throw;
    }
    return QStringLiteral("1.0");
}

} // namespace DBDati
