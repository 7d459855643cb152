/*
 * Gives each test a fresh empty archive in its own temporary folder, opened before the test body
 * and closed after it. Every static helper writes through BancaDati(), so each one needs SetUp to
 * have succeeded. Rows go in by SQL with bound parameters. prezzo keeps Giorno and Chiusura
 * consistent by creating a day only when its date is missing.
 */
#pragma once
// A fresh empty archive opened as BancaDati(), with small helpers that put
// securities, days and prices into it.
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include <QDate>
#include <gtest/gtest.h>
#include <sqlite3.h>

class ArchivioProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreaArchivioVuoto(dir.path());
        DBDati::ApriBancaDati(dir.path());
        // A fatal failure in SetUp keeps the test body from running when the open fails.
        ASSERT_TRUE(BancaDati().isOpen());
    }
    void TearDown() override { DBDati::ChiudiBancaDati(); }

    static void esegui(const char *sql) { BancaDati().exec(QString::fromUtf8(sql)); }

    static int conta(const QString &sql)
    {
        auto st = BancaDati().prepare(sql);
        st.next();
        // Callers must pass a query that yields a row; only the first column of the first row is
        // read.
        return st.integer(0);
    }

    static void titolo(int cod, const QString &nome, const QString &ticker = QString())
    {
        auto st = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (?1, ?2, ?3, ?3)"));
        // A null ticker falls back to the name; ?3 fills both descriptions.
        st.bind(1, cod).bind(2, ticker.isNull() ? nome : ticker).bind(3, nome);
        st.run();
    }

    // A price row; the day is created when its date is new.
    static void prezzo(int cod, const QDate &data, double apertura, double chiusura, double minimo, double massimo,
                       qint64 volume)
    {
        auto g = BancaDati().prepare(QStringLiteral("SELECT cod_giorno FROM Giorno WHERE Data = ?1"));
        g.bind(1, data);
        int codGiorno = 0;
        if (g.next()) {
            codGiorno = g.integer(0);
        } else {
            // New day codes follow the largest existing one and start at 1 on an empty Giorno
            // table.
            auto m = BancaDati().prepare(QStringLiteral("SELECT COALESCE(MAX(cod_giorno), 0) + 1 FROM Giorno"));
            m.next();
            codGiorno = m.integer(0);
            auto ins = BancaDati().prepare(QStringLiteral("INSERT INTO Giorno (cod_giorno, Data) VALUES (?1, ?2)"));
            ins.bind(1, codGiorno).bind(2, data);
            ins.run();
        }
        auto st = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
        st.bind(1, cod).bind(2, codGiorno).bind(3, apertura).bind(4, chiusura).bind(5, minimo).bind(6, massimo);
        st.bind(7, static_cast<int64_t>(volume));
        st.run();
    }

    // The archive as another program's write holds it, until `altro` rolls
    // back: BancaDati() waits for nothing and gets SQLITE_BUSY.
    void bloccaDaAltri(SqlConnection &altro)
    {
        // A zero busy timeout makes BancaDati() fail at once on the locked archive instead of
        // waiting.
        sqlite3_busy_timeout(BancaDati().handle(), 0);
        altro.open(dir.file(QStringLiteral("veldati.mdb")));
        // The exclusive lock lasts as long as altro keeps its transaction, so the caller must keep
        // altro alive.
        altro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }

    CartellaTemporanea dir;
    MessaggiRegistrati messaggi;
};
