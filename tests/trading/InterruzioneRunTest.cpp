// A group run killed at any moment: the archive stays sound and each
// security keeps either its old run parameters with all its old trades or
// its new parameters with all its new ones.
#include "TradingProva.h"
#include "core/DBDatiQuery.h"
#include "trading/EsecuzioneTS.h"
#include "trading/MelTS.h"
#include <QFile>
#include <QRandomGenerator>
#include <csignal>
#include <cmath>
#include <map>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>

namespace {

class InterruzioneRunTest : public TradingProva {
protected:
    static constexpr int Titoli = 4;

    // The run parameters and every trade of each security in stored order,
    // one text per security.
    static std::map<int, QString> tuttiITrade()
    {
        std::map<int, QString> m;
        for (int cod = 1; cod <= Titoli; ++cod) {
            QString s;
            auto parametri = DBDati::ApriDatiTS(static_cast<int16_t>(cod), MelTS::Tipo);
            while (parametri.next())
                s += parametri.text(0) + u'=' +
                     parametri.text(1) + u'\n';
            for (const TradeLetto &t : trades(cod, MelTS::Tipo)) {
                std::ostringstream o;
                o << t;
                s += QString::fromStdString(o.str()) + '\n';
            }
            m[cod] = s;
        }
        return m;
    }

    // Runs the group in a child on its own connection. Given uccidiAl, the
    // child kills itself at that engine instruction: a point in the run that
    // no machine load moves. Returns the instructions a whole run took, or
    // -1 when the run was killed.
    int64_t corsaFiglia(int64_t uccidiAl = 0)
    {
        DBDati::ChiudiBancaDati();
        Tubo tubo;
        FiglioProcesso figlio([&] {
            tubo.ChiudiLettura();
            DBDati::ApriBancaDati(dir.path());
            struct Conto {
                int64_t fatte;
                int64_t uccidiAl;
            } conto{0, uccidiAl};
            sqlite3_progress_handler(
                BancaDati().handle(), 1,
                [](void *p) {
                    auto &c = *static_cast<Conto *>(p);
                    if (++c.fatte == c.uccidiAl)
                        raise(SIGKILL);
                    return 0;
                },
                &conto);
            MelTS m;
            m.setDataInizio(Primo);
            m.setMinGiorniMMShort(2);
            m.setMaxGiorniMMShort(10);
            m.setMaxGiorniMMLong(20);
            EsecuzioneTS::EseguiGruppo(m, "Borsa", {"SEMPLICE", "DOMANI"}, {});
            return tubo.Scrivi(conto.fatte) ? 0 : 1;
        });
        tubo.ChiudiScrittura();
        int64_t fatte = 0;
        const bool finita = tubo.Leggi(fatte);
        const int stato = figlio.Aspetta();
        if (finita)
            EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << FiglioProcesso::Descrivi(stato);
        else
            EXPECT_TRUE(uccidiAl > 0 && WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL)
                << FiglioProcesso::Descrivi(stato);
        DBDati::ApriBancaDati(dir.path());
        return finita ? fatte : -1;
    }

    QString archivio() const { return dir.file(QStringLiteral("veldati.mdb")); }

    void ripristina(const QString &copia)
    {
        DBDati::ChiudiBancaDati();
        QFile::remove(archivio() + QStringLiteral("-journal"));
        QFile::remove(archivio());
        ASSERT_TRUE(QFile::copy(copia, archivio()));
        DBDati::ApriBancaDati(dir.path());
    }
};

TEST_F(InterruzioneRunTest, KilledGroupRunLeavesOldOrNewTradesOfEachSecurity)
{
    for (int cod = 1; cod <= Titoli; ++cod) {
        std::vector<double> chiusure;
        for (int i = 0; i < 200; ++i)
            chiusure.push_back(100 + 10 * std::sin((i + cod * 7) / 3.0) + 5 * std::sin(i / (5.0 + cod)) + i * 0.05);
        serie(cod, QStringLiteral("T%1").arg(cod), chiusure);
        gruppo(cod, "Borsa");
        trade(cod, MelTS::Tipo, "vecchio", cod, cod + 1);
        DBDati::SostituisciParametriTS(static_cast<int16_t>(cod), MelTS::Tipo, {{"Titolo", "vecchio"}});
    }
    const std::map<int, QString> vecchi = tuttiITrade();
    DBDati::ChiudiBancaDati();
    const QString copia = dir.file(QStringLiteral("iniziale.mdb"));
    ASSERT_TRUE(QFile::copy(archivio(), copia));
    DBDati::ApriBancaDati(dir.path());

    const int64_t istruzioni = corsaFiglia();
    ASSERT_GT(istruzioni, 0);
    const std::map<int, QString> nuovi = tuttiITrade();
    for (int cod = 1; cod <= Titoli; ++cod)
        ASSERT_NE(nuovi.at(cod), vecchi.at(cod));

    int soloVecchi = 0, soloNuovi = 0, misti = 0;
    constexpr int Prove = 24;
    for (int prova = 0; prova < Prove; ++prova) {
        ripristina(copia);
        // One kill point in each 24th of the run and of a stretch past its end.
        const qint64 tratto = istruzioni * 11 / 10;
        corsaFiglia(QRandomGenerator::global()->bounded(tratto * prova / Prove + 1, tratto * (prova + 1) / Prove + 1));
        auto st = BancaDati().prepare(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.text(0), "ok") << prova;
        const std::map<int, QString> ora = tuttiITrade();
        int nuoviQui = 0;
        for (int cod = 1; cod <= Titoli; ++cod) {
            EXPECT_TRUE(ora.at(cod) == vecchi.at(cod) || ora.at(cod) == nuovi.at(cod)) << prova << " " << cod;
            nuoviQui += ora.at(cod) == nuovi.at(cod);
        }
        (nuoviQui == 0 ? soloVecchi : nuoviQui == Titoli ? soloNuovi : misti)++;
    }
    // The trials caught the run at different stages.
    EXPECT_GT(soloVecchi + misti, 0);
    EXPECT_GT(misti + soloNuovi, 0);
    RecordProperty("istruzioni", static_cast<int>(istruzioni));
    RecordProperty("stadi", QStringLiteral("%1/%2/%3").arg(soloVecchi).arg(misti).arg(soloNuovi).toStdString());
}

} // namespace
