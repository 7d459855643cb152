// A two-average group run over 200 securities of 5,000 days each with the
// default grid, as the parameter dialog starts it: each security loaded,
// its parameter rows replaced, its grid optimised. "/con_archivio" stores
// every trade as a real run does; "/senza_archivio" counts them instead, the
// cost of loading and simulating alone. Target with the trades stored:
// under 30 s (wall clock: the commits wait on the disk). Prints the
// archive's growth per stored trade. "/registro" stores them under the
// write-ahead log of earlier builds, the baseline of the journal's cost.
#include "ArchivioBench.h"
#include "Tempi.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "trading/EsecuzioneTS.h"
#include "trading/MelTS.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kTitoli = 200;
constexpr int kGiorni = 5000;
const QString kGruppo = QStringLiteral("Gruppo di prova");

Tempi tempiCon, tempiRegistro, tempiSenza;
QString cartella;
QString cartellaRegistro; // a copy of the prepared archive: both runs start with no trades
int64_t tradeSalvati = 0, tradeContati = 0;
double byteCrescita = 0;

void preparaArchivio()
{
    CreaArchivioBench(cartella, QStringLiteral("Titolo 1"), 0, QDate(2000, 1, 3), [](int) { return RigaBench{}; });
    SqlConnection &db = BancaDati();
    SqlTransaction t(db);
    db.prepare(QStringLiteral("DELETE FROM Titolo")).run();
    // The securities' group must exist before they name it.
    db.prepare(QStringLiteral("INSERT INTO Gruppo_Titolo (Nome_Gruppo_Titolo) VALUES (?1)")).bind(1, kGruppo).run();
    auto tit = db.prepare(QStringLiteral("INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo, "
                                         "nome_gruppo_titolo) VALUES (?1, ?2, ?3, ?3, ?4)"));
    auto g = db.prepare(QStringLiteral("INSERT INTO Giorno (cod_giorno, Data) VALUES (?1, ?2)"));
    auto c = db.prepare(QStringLiteral(
        "INSERT INTO Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1000)"));
    QDate data(2000, 1, 3);
    for (int i = 1; i <= kGiorni; ++i, data = data.addDays(1))
        g.bind(1, i).bind(2, data).run();
    unsigned x = 2024;
    auto caso = [&x] { x = x * 1103515245u + 12345u; return static_cast<double>((x >> 8) & 0xFFFF) / 65535.0; };
    for (int k = 1; k <= kTitoli; ++k) {
        tit.bind(1, k).bind(2, QStringLiteral("T%1").arg(k)).bind(3, QStringLiteral("Titolo %1").arg(k));
        tit.bind(4, kGruppo).run();
        double chiusura = 100;
        for (int i = 1; i <= kGiorni; ++i) {
            const double apertura = chiusura;
            chiusura = std::max(1.0, chiusura + (caso() - 0.5) * 2);
            c.bind(1, k).bind(2, i).bind(3, apertura).bind(4, chiusura).bind(5, std::min(apertura, chiusura));
            c.bind(6, std::max(apertura, chiusura)).run();
        }
    }
    t.commit();
}

class SenzaArchivio : public MelTS {
public:
    void SalvaTrade(const QDate &, const Valore &, const QDate &, const Valore &, const QString &) override
    {
        ++tradeContati;
    }
};

template <typename TS>
void esegui(benchmark::State &state, Tempi &tempi)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TS ts;
        ts.setDataInizio(QDate(1990, 1, 1));
        const auto esito = EsecuzioneTS::EseguiGruppo(ts, kGruppo, TestiParametri{}, {});
        tempi.aggiungi(t);
        if (esito != EsecuzioneTS::EsitoGruppo::Completato) {
            state.SkipWithError("the group run did not complete");
            return;
        }
    }
}

void BM_GruppoSenzaArchivio(benchmark::State &state) { esegui<SenzaArchivio>(state, tempiSenza); }

void conArchivio(benchmark::State &state, bool registro, Tempi &tempi)
{
    const QString file = QDir(cartella).filePath(QStringLiteral("veldati.mdb"));
    DBDati::ChiudiBancaDati();
    const double prima = static_cast<double>(QFileInfo(file).size());
    DBDati::ApriBancaDati(registro ? cartellaRegistro : cartella);
    if (registro)
        BancaDati().exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    esegui<MelTS>(state, tempi);
    if (registro)
        return;
    {
        auto st = BancaDati().prepare(QStringLiteral("SELECT count(*) FROM Trading_Operazione"));
        tradeSalvati = st.next() ? st.int64(0) : 0;
    }
    DBDati::ChiudiBancaDati();
    byteCrescita = static_cast<double>(QFileInfo(file).size()) - prima;
    DBDati::ApriBancaDati(cartella);
}

void BM_GruppoConArchivio(benchmark::State &state) { conArchivio(state, false, tempiCon); }
void BM_GruppoConArchivioRegistro(benchmark::State &state) { conArchivio(state, true, tempiRegistro); }

// Best of three: one run can meet the other builds on a shared machine.
BENCHMARK(BM_GruppoSenzaArchivio)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GruppoConArchivio)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GruppoConArchivioRegistro)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    cartella = dir.path();
    preparaArchivio();
    DBDati::ChiudiBancaDati();
    cartellaRegistro = dir.filePath(QStringLiteral("registro"));
    QDir().mkpath(cartellaRegistro);
    for (const QString nome : {QStringLiteral("veldati.mdb"), QStringLiteral("Velarix.MDW")})
        QFile::copy(QDir(cartella).filePath(nome), QDir(cartellaRegistro).filePath(nome));
    DBDati::ApriBancaDati(cartella);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DBDati::ChiudiBancaDati();
    if (tempiSenza.volte)
        std::printf("group run of %d securities x %d days without storing: %.1f s, %lld trades\n", kTitoli, kGiorni,
                    tempiSenza.migliore, static_cast<long long>(tradeContati / tempiSenza.volte));
    if (tempiCon.volte)
        std::printf("with the trades stored: %.1f s (target under 30 s), %lld trade rows, %.1f archive bytes a row\n",
                    tempiCon.migliore, static_cast<long long>(tradeSalvati),
                    tradeSalvati ? byteCrescita / static_cast<double>(tradeSalvati) : 0.0);
    if (tempiCon.volte && tempiRegistro.volte)
        std::printf("stored with the journal / with the write-ahead log = %.2f\n",
                    tempiCon.migliore / tempiRegistro.migliore);
    return 0;
}
