#pragma once
// Thin RAII layer over the SQLite C API: connection, prepared statement with
// typed binds and a row cursor, transaction guard. Values always travel as
// bound parameters.
#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// An archive error: the engine number and its description.
class DbError : public std::runtime_error {
public:
    DbError(int numero, const QString &descrizione)
        : std::runtime_error(descrizione.toStdString()), numero_(numero), descrizione_(descrizione) {}
    int numero() const { return numero_; }
    const QString &descrizione() const { return descrizione_; }
private:
    int numero_;
    QString descrizione_;
};

class SqlStatement;

class SqlConnection {
public:
    SqlConnection() = default;
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // Opens an existing file (create=false) or creates it.
    void open(const QString &path, bool create = false);
    // The engine's result: a close that fails still lets the connection go.
    int close();
    // True while a transaction is open on this connection.
    bool inTransaction() const;
    bool isOpen() const { return db_ != nullptr; }
    const QString &path() const { return path_; }

    void exec(const QString &sql);          // one or more statements, no values
    SqlStatement prepare(const QString &sql) const;
    int64_t changes() const;
    int64_t lastInsertRowId() const;
    bool tableExists(const QString &name) const;
    sqlite3 *handle() const { return db_; }
    // Transactions rolled back on this connection so far, by a ROLLBACK or
    // by the engine: what a caller remembers of the archive may be stale
    // once this has changed.
    uint64_t rollbacks() const { return rollbacks_; }
    // Rolls back the open transaction, for a guard going out of scope:
    // never throws. A rollback the engine refuses leaves the connection
    // marked: it is tried again before the next statement, and until it
    // succeeds every write fails with a message; the close rolls back.
    void annullaTransazione() const noexcept;

private:
    sqlite3 *db_ = nullptr;
    QString path_;
    uint64_t rollbacks_ = 0;
    mutable bool rollbackMancato_ = false;
};

class SqlStatement {
public:
    SqlStatement(sqlite3 *db, sqlite3_stmt *stmt) : db_(db), stmt_(stmt) {}
    ~SqlStatement();
    SqlStatement(SqlStatement &&other) noexcept;
    SqlStatement &operator=(SqlStatement &&other) noexcept;
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    // Binds are 1-based, as in SQLite.
    SqlStatement &bind(int i, int64_t v);
    SqlStatement &bind(int i, int v) { return bind(i, static_cast<int64_t>(v)); }
    SqlStatement &bind(int i, double v);
    SqlStatement &bind(int i, const QString &v);
    SqlStatement &bind(int i, const QDate &v);   // ISO text, NULL when invalid
    SqlStatement &bind(int i, bool v) { return bind(i, static_cast<int64_t>(v ? 1 : 0)); }
    SqlStatement &bindNull(int i);
    SqlStatement &bind(int i, const QVariant &v);
    SqlStatement &bind(int i, const char *v) { return bind(i, QString::fromUtf8(v)); }

    // Steps once: true when a row is there.
    bool next();
    // Runs to completion, for writes.
    void run();
    void reset();

    int columnCount() const;
    int columnIndex(const QString &name) const; // -1 when absent
    QString columnName(int c) const;
    bool isNull(int c) const;
    int64_t int64(int c) const;
    int integer(int c) const { return static_cast<int>(int64(c)); }
    double real(int c) const;
    QString text(int c) const;
    QDate date(int c) const;
    QVariant value(int c) const;
    // By column name, as the callers read the recordsets.
    QVariant value(const QString &name) const;

private:
    void check(int rc) const;
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
};

// The VALUES list of a statement that writes `righe` rows of `colonne`
// values at once: "(?, ?), (?, ?)". Such a statement keeps the engine's
// place in the table from one row to the next.
QString SegnapostiRighe(int righe, int colonne);

// Commits on commit(); rolls back when it goes out of scope without it.
// The archive's writes take DBDati::TransazioneArchivio, built on this.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection &c);
    ~SqlTransaction();
    void commit();
private:
    SqlConnection &c_;
    bool done_ = false;
};
