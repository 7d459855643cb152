/*
 * Wraps SQLite connections, statements and transactions, turning every engine failure into a
 * DbError that carries the engine's code and text. A SqlConnection owns the handle and hands out
 * SqlStatement objects that keep the raw handle so they can read error messages. SqlTransaction
 * holds a connection by reference for its scope. The connection also carries a pending-rollback
 * mark: when a guard's rollback is refused, exec and prepare retry it before anything else and
 * refuse writes until it succeeds.
 */
#include "core/Sqlite.h"
#include "core/Internationalization.h"
#include <sqlite3.h>

namespace {
// The connection's message describes its latest failure; without a connection only the generic
// text for the code is available.
[[noreturn]] void raise(sqlite3 *db, int rc)
{
    const char *msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw DbError(rc, QString::fromUtf8(msg));
}

DbError rollbackMancato()
{
    return DbError(SQLITE_ERROR, Internationalization::TraduciMessaggio(QStringLiteral(
                                     "Una modifica non riuscita non si è potuta annullare: nulla viene più scritto "
                                     "nell'archivio. Chiudere il programma e avviarlo di nuovo: alla chiusura la "
                                     "modifica viene annullata.")));
}

// Memory statistics take a process-wide lock on every engine allocation and
// nothing here reads them. The setting only takes before the engine's first use.
void senzaStatisticheMemoria()
{
    // The static makes the call happen once per process, on the first open; its result is not
    // checked.
    static const int fatto = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)fatto;
}
} // namespace

SqlConnection::~SqlConnection() { close(); }

void SqlConnection::open(const QString &path, bool create)
{
    // Opening again first releases any connection already held.
    close();
    senzaStatisticheMemoria();
    // A connection is used by one thread only: no per-call locking.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3 *db = nullptr;
    // On failure the engine may still hand back a handle, which holds the message and must be
    // closed; closing a null handle does nothing.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(rc, msg + QStringLiteral(" (") + path + QStringLiteral(")"));
    }
    db_ = db;
    path_ = path;
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // Error numbers in DbError are then the extended codes, not just the primary ones.
    sqlite3_extended_result_codes(db_, 1);
    // Counts every rollback, including those the engine makes itself after some errors. The hook
    // keeps this object's address, and the class can be neither copied nor moved.
    sqlite3_rollback_hook(db_, [](void *c) { ++static_cast<SqlConnection *>(c)->rollbacks_; }, this);
    // Foreign key enforcement is off by default in SQLite and is set per connection, so it is
    // turned on at each open.
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

int SqlConnection::close()
{
    if (!db_)
        return SQLITE_OK;
    // The engine rolls back a transaction still open as it closes.
    const int rc = sqlite3_close_v2(db_);
    db_ = nullptr;
    // Dropped along with the handle, since closing rolled the transaction back.
    rollbackMancato_ = false;
    return rc;
}

void SqlConnection::annullaTransazione() const noexcept
{
    if (!db_)
        return;
    // The result is ignored: whether the rollback took is read from the transaction state. The
    // mark therefore clears whenever no transaction is left, including when none was open.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    rollbackMancato_ = inTransaction();
}

bool SqlConnection::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

void SqlConnection::exec(const QString &sql)
{
    if (!db_)
        throw DbError(SQLITE_MISUSE, Internationalization::TraduciMessaggio(QStringLiteral("L'archivio non è aperto")));
    // A pending rollback is retried before any statement; while it keeps failing, nothing else
    // runs.
    if (rollbackMancato_) {
        annullaTransazione();
        if (rollbackMancato_)
            throw rollbackMancato();
        // The rollback asked for is the one just done.
        if (sql.trimmed().compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0)
            return;
    }
    char *err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // err is allocated by the engine and freed with sqlite3_free; when it is null, the generic
        // text for the code is used.
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError(rc, msg);
    }
}

SqlStatement SqlConnection::prepare(const QString &sql) const
{
    if (!db_)
        throw DbError(SQLITE_MISUSE, Internationalization::TraduciMessaggio(QStringLiteral("L'archivio non è aperto")));
    // Callable on a const connection because the mark is mutable; the outcome of the retry is
    // checked after preparing.
    if (rollbackMancato_)
        annullaTransazione();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    // Wrapped at once so the statement is finalized even when a throw follows; empty or
    // comment-only SQL succeeds with a null statement.
    SqlStatement st(db_, stmt);
    // Whatever made the rollback fail may fail this too: the rollback is the cause to tell.
    if (rollbackMancato_ && (rc != SQLITE_OK || (stmt && !sqlite3_stmt_readonly(stmt))))
        throw rollbackMancato();
    if (rc != SQLITE_OK)
        raise(db_, rc);
    return st;
}

// Rows changed by the latest INSERT, UPDATE or DELETE on this connection.
int64_t SqlConnection::changes() const { return sqlite3_changes64(db_); }
int64_t SqlConnection::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

bool SqlConnection::tableExists(const QString &name) const
{
    // Table names match case-insensitively, as SQLite itself resolves them.
    auto st = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    st.bind(1, name);
    return st.next();
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

// The source keeps its db_ but loses its statement, so its destructor finalizes nothing.
SqlStatement::SqlStatement(SqlStatement &&o) noexcept : db_(o.db_), stmt_(o.stmt_) { o.stmt_ = nullptr; }

SqlStatement &SqlStatement::operator=(SqlStatement &&o) noexcept
{
    if (this != &o) {
        // The statement held so far is finalized before this one takes over the other's.
        sqlite3_finalize(stmt_);
        db_ = o.db_;
        stmt_ = o.stmt_;
        o.stmt_ = nullptr;
    }
    return *this;
}

void SqlStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        raise(db_, rc);
}

SqlStatement &SqlStatement::bind(int i, int64_t v) { check(sqlite3_bind_int64(stmt_, i, v)); return *this; }
SqlStatement &SqlStatement::bind(int i, double v) { check(sqlite3_bind_double(stmt_, i, v)); return *this; }
SqlStatement &SqlStatement::bindNull(int i) { check(sqlite3_bind_null(stmt_, i)); return *this; }

SqlStatement &SqlStatement::bind(int i, const QString &v)
{
    // A null string binds SQL NULL, while an empty non-null one binds empty text.
    if (v.isNull())
        return bindNull(i);
    const QByteArray utf8 = v.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, because utf8 is freed on return.
    check(sqlite3_bind_text(stmt_, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqlStatement &SqlStatement::bind(int i, const QDate &v)
{
    if (!v.isValid())
        return bindNull(i);
    // The digits assume exactly four year digits: 2024-03-07 gives
    // '2','0','2','4','-','0','3','-','0','7'.
    int a, m, g;
    v.getDate(&a, &m, &g);
    if (a < 1 || a > 9999) // no "YYYY-MM-DD" text for it: stored, it would read back as no date
        throw DbError(SQLITE_RANGE, Internationalization::TraduciMessaggio(
                                         QStringLiteral("Data fuori dall'intervallo dell'archivio: anno {1}"), QString(),
                                         QString::number(a)));
    // "YYYY-MM-DD" written directly: runs store thousands of dates.
    const char t[10] = {char('0' + a / 1000), char('0' + a / 100 % 10), char('0' + a / 10 % 10), char('0' + a % 10),
                        '-', char('0' + m / 10), char('0' + m % 10), '-', char('0' + g / 10), char('0' + g % 10)};
    check(sqlite3_bind_text(stmt_, i, t, 10, SQLITE_TRANSIENT));
    return *this;
}

SqlStatement &SqlStatement::bind(int i, const QVariant &v)
{
    // Both null and invalid variants bind NULL; any type not listed below goes through its text
    // form.
    if (v.isNull() || !v.isValid())
        return bindNull(i);
    switch (v.typeId()) {
    case QMetaType::Bool: return bind(i, v.toBool());
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
    // Every listed integer type fits in 64 signed bits, so toLongLong loses nothing.
    case QMetaType::UInt: case QMetaType::UShort: return bind(i, static_cast<int64_t>(v.toLongLong()));
    case QMetaType::Float: case QMetaType::Double: return bind(i, v.toDouble());
    case QMetaType::QDate: return bind(i, v.toDate());
    default: return bind(i, v.toString());
    }
}

bool SqlStatement::next()
{
    // Anything other than a row or the end is an error.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is taken before the reset, and the reset lets the statement be stepped again.
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_reset(stmt_);
    throw DbError(rc, msg);
}

void SqlStatement::run()
{
    // Any rows produced are stepped through and discarded; the reset keeps the bindings, so the
    // same values can run again.
    while (next()) {
    }
    sqlite3_reset(stmt_);
}

void SqlStatement::reset()
{
    sqlite3_reset(stmt_);
    // Unlike run, this also sets every parameter back to NULL.
    sqlite3_clear_bindings(stmt_);
}

int SqlStatement::columnCount() const { return sqlite3_column_count(stmt_); }

int SqlStatement::columnIndex(const QString &name) const
{
    // Linear, case-insensitive search; with duplicate names the first column wins.
    const int n = columnCount();
    for (int c = 0; c < n; ++c)
        if (name.compare(QString::fromUtf8(sqlite3_column_name(stmt_, c)), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString SqlStatement::columnName(int c) const { return QString::fromUtf8(sqlite3_column_name(stmt_, c)); }
bool SqlStatement::isNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
int64_t SqlStatement::int64(int c) const { return sqlite3_column_int64(stmt_, c); }
double SqlStatement::real(int c) const { return sqlite3_column_double(stmt_, c); }

QString SqlStatement::text(int c) const
{
    // The text is fetched before its byte count, so the count is that of the UTF-8 form; a NULL
    // value gives a null QString.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, c));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, c));
}

QDate SqlStatement::date(int c) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, c));
    if (!p)
        return QDate();
    // ISO "YYYY-MM-DD" read without going through a QString.
    const int n = sqlite3_column_bytes(stmt_, c);
    // For example, "2024-03-07" gives QDate(2024, 3, 7); other shapes go to Qt's ISO parser, which
    // gives an invalid date for text it cannot read.
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        auto d = [&](int k) { return p[k] - '0'; };
        return QDate(d(0) * 1000 + d(1) * 100 + d(2) * 10 + d(3), d(5) * 10 + d(6), d(8) * 10 + d(9));
    }
    return QDate::fromString(QString::fromUtf8(p, n), Qt::ISODate);
}

QVariant SqlStatement::value(int c) const
{
    // Follows the storage type of this row's value, so one column can give different types from
    // row to row; a BLOB comes back as text.
    switch (sqlite3_column_type(stmt_, c)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant::fromValue<qlonglong>(int64(c));
    case SQLITE_FLOAT: return real(c);
    default: return text(c);
    }
}

QVariant SqlStatement::value(const QString &name) const
{
    const int c = columnIndex(name);
    // An unknown name throws instead of giving a null value, which would look like a NULL column.
    if (c < 0)
        throw DbError(3265, Internationalization::TraduciMessaggio(QStringLiteral("Elemento non trovato in questo insieme: {1}"),
                                                            QString(), name));
    return value(c);
}

// IMMEDIATE takes the write lock at the start, so a busy archive fails here, after the busy
// timeout, rather than at the first write.
SqlTransaction::SqlTransaction(SqlConnection &c) : c_(c) { c_.exec(QStringLiteral("BEGIN IMMEDIATE")); }

SqlTransaction::~SqlTransaction()
{
    // The destructor must not throw; annullaTransazione is noexcept and leaves a refused rollback
    // marked on the connection.
    if (!done_)
        c_.annullaTransazione();
}

void SqlTransaction::commit()
{
    c_.exec(QStringLiteral("COMMIT"));
    // Set only after COMMIT succeeds: a failing commit throws, and the destructor then rolls back.
    done_ = true;
}

// For example, righe 2 and colonne 3 give "(?, ?, ?), (?, ?, ?)"; zero rows give an empty string,
// and zero columns give "()" per row.
QString SegnapostiRighe(int righe, int colonne)
{
    QString riga = QStringLiteral("(");
    for (int c = 0; c < colonne; ++c)
        riga += c ? QStringLiteral(", ?") : QStringLiteral("?");
    riga += u')';
    QString sql;
    for (int r = 0; r < righe; ++r)
        sql += r ? QStringLiteral(", ") + riga : riga;
    return sql;
}
