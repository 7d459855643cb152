// A group run killed at any moment: the archive stays sound and each
// security keeps either its old run parameters with all its old trades or
// its new parameters with all its new ones.
#include "TradingProva.h"
#include "core/DBDatiQuery.h"
#include "trading/EsecuzioneTS.h"
#include "trading/MelTS.h"
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <csignal>
#include <cmath>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

    // Forks a child that runs the group on its own connection and kills it
    // dopoUs microseconds after the run started, when given. Returns how long
    // the run lasted or was let last.
    qint64 corsaFiglia(qint64 dopoUs)
    {
        DBDati::ChiudiBancaDati();
        int tubo[2];
        EXPECT_EQ(pipe(tubo), 0);
        const pid_t figlio = fork();
        if (figlio == 0) {
            int esito = 1;
            try {
                close(tubo[0]);
                DBDati::ApriBancaDati(dir.path());
                MelTS m;
                m.setDataInizio(Primo);
                m.setMinGiorniMMShort(2);
                m.setMaxGiorniMMShort(10);
                m.setMaxGiorniMMLong(20);
                const char c = 'x';
                if (write(tubo[1], &c, 1) == 1) {
                    EsecuzioneTS::EseguiGruppo(m, "Borsa", {"SEMPLICE", "DOMANI"}, {});
                    esito = 0;
                }
            } catch (...) {
            }
            _exit(esito);
        }
        close(tubo[1]);
        char c = 0;
        EXPECT_EQ(read(tubo[0], &c, 1), 1);
        close(tubo[0]);
        QElapsedTimer orologio;
        orologio.start();
        if (dopoUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(dopoUs));
            kill(figlio, SIGKILL);
        }
        int stato = 0;
        waitpid(figlio, &stato, 0);
        const qint64 durata = orologio.nsecsElapsed() / 1000;
        if (dopoUs < 0)
            EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
        DBDati::ApriBancaDati(dir.path());
        return durata;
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

    const qint64 durata = corsaFiglia(-1);
    const std::map<int, QString> nuovi = tuttiITrade();
    for (int cod = 1; cod <= Titoli; ++cod)
        ASSERT_NE(nuovi.at(cod), vecchi.at(cod));

    int soloVecchi = 0, soloNuovi = 0, misti = 0;
    for (int prova = 0; prova < 24; ++prova) {
        ripristina(copia);
        // Kill points spread over the whole run and just past its end.
        corsaFiglia(QRandomGenerator::global()->bounded(durata * 11 / 10 + 1));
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
    RecordProperty("durata_us", static_cast<int>(durata));
    RecordProperty("stadi", QStringLiteral("%1/%2/%3").arg(soloVecchi).arg(misti).arg(soloNuovi).toStdString());
}

} // namespace
