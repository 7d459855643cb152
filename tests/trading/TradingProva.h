/*
 * A test fixture over ArchivioProva that writes securities, prices, market groups and trade
 * results straight into the database, and reads stored trades back. SetUp saves the global
 * commission and sets it to zero, and switches Qt's default locale to C. TearDown puts the
 * commission back and returns the locale to the system one before the archive is torn down.
 * ProgressoProva stands in for the progress window. It records every step it is told about, and
 * can set the cancel flag or throw a database error at a chosen step count.
 */
#pragma once
#include <functional>
// An archive with securities made of given closes, the trades a run stored,
// and a progress window the test drives.
#include "core/ArchivioProva.h"
#include "core/Impostazioni.h"
#include "core/Titolo.h"
#include "core/Progresso.h"
#include <QLocale>
#include <cmath>
#include <memory>
#include <vector>

class ProgressoProva : public Progresso {
public:
    void Titolo(const QString &) override {}
    void Intervallo(int64_t a, int64_t b) override { minimo = a, massimo = b; }
    // The step is stored before anything else, so alPasso, the cancel check and the error check
    // all see the new count, which starts at 1. For example, with annullaAlPasso = 3 the third
    // call sets the flag. With erroreAlPasso = 3 the third step is still recorded before the
    // throw.
    void StepEseguiti(int64_t p) override
    {
        passi.push_back(p);
        if (alPasso)
            alPasso(static_cast<int>(passi.size()));
        if (static_cast<int>(passi.size()) == annullaAlPasso)
            annullato = true;
        if (static_cast<int>(passi.size()) == erroreAlPasso)
            throw DbError(1, QStringLiteral("disk I/O error"));
    }
    bool Annullato() const override { return annullato; }
    // The reset count lets a test see how often the run went on after a cancel request.
    void AzzeraAnnullato() override { annullato = false, ++azzeramenti; }

    int64_t minimo = 0, massimo = 0;
    std::vector<int64_t> passi;
    std::function<void(int)> alPasso;
    // The default of -1 never matches, because the step count is at least 1 after the push.
    int annullaAlPasso = -1;
    int erroreAlPasso = -1;
    bool annullato = false;
    int azzeramenti = 0;
};

struct TradeLetto {
    QString giorni;
    QDate dataAcq;
    double acq;
    QDate dataVen;
    double ven;
    QString commento; // "NULL" for no comment
    // The defaulted equality compares every field, and the prices are compared as exact doubles.
    bool operator==(const TradeLetto &) const = default;
};

inline std::ostream &operator<<(std::ostream &o, const TradeLetto &t)
{
    return o << t.giorni.toStdString() << " " << t.dataAcq.toString(Qt::ISODate).toStdString() << " " << t.acq << " "
             << t.dataVen.toString(Qt::ISODate).toStdString() << " " << t.ven << " " << t.commento.toStdString();
}

class TradingProva : public ArchivioProva {
protected:
    static inline const QDate Primo{2020, 1, 1};

    void SetUp() override
    {
        ArchivioProva::SetUp();
        // The saved value is restored in TearDown, so the zero commission holds only for this
        // test. The C locale keeps number text independent of the machine's settings.
        commissioni = Globale::Commissioni;
        Globale::Commissioni = 0;
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        Globale::Commissioni = commissioni;
        QLocale::setDefault(QLocale::system());
        ArchivioProva::TearDown();
    }

    // A security of consecutive calendar days from Primo; opens equal the
    // closes unless given.
    static void serie(int cod, const QString &nome, const std::vector<double> &chiusure,
                      std::vector<double> aperture = {}, const QDate &inizio = Primo)
    {
        // The security is created before its prices, and all price rows go in one transaction.
        titolo(cod, nome);
        if (aperture.empty())
            aperture = chiusure;
        esegui("BEGIN");
        for (size_t i = 0; i < chiusure.size(); ++i)
            prezzo(cod, inizio.addDays(static_cast<qint64>(i)), aperture[i], chiusure[i], chiusure[i], chiusure[i], 1000);
        esegui("COMMIT");
    }

    static std::unique_ptr<Titolo> carica(const QString &nome)
    {
        auto t = std::make_unique<Titolo>();
        t->setNome(nome);
        return t;
    }

    // Days are counted from 1: giorno(1) is Primo and giorno(3) is 2020-01-03.
    static QDate giorno(int i) { return Primo.addDays(i - 1); }

    // A wave of about sixteen days on a slow rise.
    static std::vector<double> onda(int n)
    {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(50 + 8 * std::sin(i / 2.5) + i * 0.1);
        return v;
    }

    // Puts the security in a first and, when given, a second market group.
    static void gruppo(int cod, const char *g1, const char *g2 = nullptr)
    {
        // INSERT OR IGNORE lets a group that already exists pass without error. The one statement
        // is rebound and rerun for each name given.
        auto st = BancaDati().prepare(QStringLiteral("INSERT OR IGNORE INTO Gruppo_Titolo (Nome_Gruppo_Titolo) VALUES (?1)"));
        for (const char *g : {g1, g2})
            if (g) {
                st.bind(1, g);
                st.run();
            }
        auto up = BancaDati().prepare(QStringLiteral(
            "UPDATE Titolo SET nome_gruppo_titolo = ?1, nome_gruppo_titolo_2 = ?2 WHERE cod_titolo = ?3"));
        up.bind(1, g1);
        // Without a second group the column is set to NULL, which also clears any earlier second
        // group.
        if (g2)
            up.bind(2, g2);
        else
            up.bindNull(2);
        up.bind(3, cod);
        up.run();
    }

    static std::vector<TradeLetto> trades(int cod, int tipo)
    {
        // Each stored period row is joined with the operations whose number lies in its
        // primo..ultimo range, in operation order. COALESCE turns a missing comment into the text
        // "NULL".
        auto st = BancaDati().prepare(QStringLiteral(
            "SELECT p.giorni_ts, date(o.data_acq), o.valore_acq, date(o.data_ven), o.valore_ven, COALESCE(o.commento, 'NULL') "
            "FROM Trading_Periodo p JOIN Trading_Operazione o ON o.n BETWEEN p.primo AND p.ultimo "
            "WHERE p.cod_titolo = ?1 AND p.tipo_ts = ?2 ORDER BY o.n"));
        st.bind(1, cod).bind(2, tipo);
        std::vector<TradeLetto> v;
        while (st.next())
            v.push_back({st.text(0), st.date(1), st.real(2), st.date(3), st.real(4), st.text(5)});
        return v;
    }

    static int righe(int cod, int tipo)
    {
        auto st = BancaDati().prepare(QStringLiteral("SELECT COUNT(*) FROM Trading_Result WHERE cod_titolo = ?1 AND tipo_ts = ?2"));
        st.bind(1, cod).bind(2, tipo);
        // COUNT(*) always returns exactly one row, so the single next() is enough.
        st.next();
        return st.integer(0);
    }

    static void trade(int cod, int tipo, const QString &giorni, double acq, double ven, const char *commento = nullptr)
    {
        // The buy and sell dates are fixed at 2020-01-02 and 2020-01-03. Only the prices, period
        // text and comment vary.
        auto st = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven, commento) "
            "VALUES (?1, ?2, ?3, '2020-01-02', ?4, '2020-01-03', ?5, ?6)"));
        st.bind(1, cod).bind(2, tipo).bind(3, giorni).bind(4, acq).bind(5, ven);
        if (commento)
            st.bind(6, commento);
        else
            st.bindNull(6);
        st.run();
    }

    // The global commission as it was before SetUp.
    float commissioni = 0;
};
