/*
 * Test base for the import tests. SetUp creates and opens the archive before each test and stops
 * the test with an assertion failure if opening fails; TearDown closes it. The static readers
 * share one way of working: a prepared statement on BancaDati(), positional parameters, and an
 * empty result when no row matches.
 */
#pragma once
// An empty archive in a scratch folder, opened as BancaDati(), with readers
// of what the imports wrote.
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include <QDate>
#include <gtest/gtest.h>

class ArchivioImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreaArchivioVuoto(dir.file("dati"));
        DBDati::ApriBancaDati(dir.file("dati"));
        ASSERT_TRUE(BancaDati().isOpen());
    }
    void TearDown() override { DBDati::ChiudiBancaDati(); }

    // Binds only the parameters that are given, and returns an invalid QVariant when there is no
    // row.
    static QVariant valore(const QString &sql, const QVariant &p1 = {}, const QVariant &p2 = {})
    {
        auto st = BancaDati().prepare(sql);
        if (p1.isValid())
            st.bind(1, p1);
        if (p2.isValid())
            st.bind(2, p2);
        return st.next() ? st.value(0) : QVariant();
    }
    static int conta(const QString &tabella)
    {
        // Table names come from the tests' own literals.
        return valore(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
    }
    struct Riga {
        double apertura, chiusura, minimo, massimo;
        qint64 volume;
    };
    // Finds the price row by ticker and date through Titolo and Giorno, and returns nullopt when
    // that pair has none.
    static std::optional<Riga> riga(const QString &ticker, const QDate &data)
    {
        auto st = BancaDati().prepare(QStringLiteral(
            "SELECT c.Apertura, c.Chiusura, c.Min, c.Max, c.QtaScambiate FROM Chiusura c"
            " JOIN Titolo t ON t.cod_titolo = c.cod_titolo JOIN Giorno g ON g.cod_giorno = c.cod_giorno"
            " WHERE t.cod_yahoo = ?1 AND g.Data = ?2"));
        st.bind(1, ticker).bind(2, data);
        if (!st.next())
            return std::nullopt;
        return Riga{st.real(0), st.real(1), st.real(2), st.real(3), st.int64(4)};
    }
    // Returns the four group names, with NULL ones shown as <null>, or an empty list when the
    // ticker is unknown.
    static QStringList gruppi(const QString &ticker)
    {
        auto st = BancaDati().prepare(QStringLiteral(
            "SELECT nome_gruppo_titolo, nome_gruppo_titolo_2, nome_gruppo_titolo_3, nome_gruppo_titolo_4"
            " FROM Titolo WHERE cod_yahoo = ?1"));
        st.bind(1, ticker);
        QStringList l;
        if (st.next())
            for (int i = 0; i < 4; ++i)
                l << (st.isNull(i) ? QStringLiteral("<null>") : st.text(i));
        return l;
    }

    CartellaTemporanea dir;
    MessaggiRegistrati messaggi;
};
