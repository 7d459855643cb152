// Draws a chart of a 5,000-day security at zoom 700 with the volume pane into
// an offscreen 1600 x 1000 window: a full drawing pass, and a scroll step
// (one day to the left or right, then the pass). Target: both under 8 ms, the
// scroll step no slower than the full pass. BM_MemoriaGrafico reports the
// resident memory each further open chart of that security takes
// ("MB_per_grafico", the growth of the process over ten charts / 10).
#include "chart/Grafico.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/Impostazioni.h"
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <vector>
#include <memory>

namespace {

constexpr int kGiorni = 5000;
const QString kNome = QStringLiteral("Titolo di prova");

// The application, the archive and the chart, made once for both benchmarks.
struct Ambiente {
    Ambiente() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_grafico";
        static char *argv[] = {nome, nullptr};
        app = std::make_unique<QApplication>(argc, argv);

        CreaArchivioVuoto(dir.path());
        DBDati::ApriBancaDati(dir.path());
        SqlConnection &db = BancaDati();
        SqlTransaction t(db);
        db.prepare(QStringLiteral("INSERT INTO Titolo (cod_titolo, desc_titolo) VALUES (1, ?1)")).bind(1, kNome).run();
        auto g = db.prepare(QStringLiteral("INSERT INTO Giorno (cod_giorno, Data) VALUES (?1, ?2)"));
        auto c = db.prepare(QStringLiteral(
            "INSERT INTO Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate) "
            "VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6)"));
        QDate data(1990, 1, 1);
        for (int i = 1; i <= kGiorni; data = data.addDays(1)) {
            if (data.dayOfWeek() >= 6)
                continue;
            const double base = 20.0 + 5.0 * std::sin(i / 40.0);
            const double chiusura = base + (i % 3 == 0 ? -0.4 : 0.4);
            g.bind(1, i).bind(2, data).run();
            c.bind(1, i).bind(2, base).bind(3, chiusura).bind(4, std::min(base, chiusura) - 0.3)
                .bind(5, std::max(base, chiusura) + 0.3).bind(6, 100000 + 1000 * (i % 97)).run();
            ++i;
        }
        t.commit();

        Globale::VisZoom = 700;
        Globale::VisDefault = 1; // candlesticks
        grafico = std::make_unique<Grafico>();
        grafico->resize(1600, 1000);
        grafico->setNometitolo(kNome);
        const int16_t volume = grafico->AggiungiPannello();
        grafico->pannelli()[volume].Tipo = 0;
        grafico->Ridisegna();
    }

    std::unique_ptr<QApplication> app;
    QTemporaryDir dir;
    std::unique_ptr<Grafico> grafico;
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

void BM_DisegnoCompleto(benchmark::State &state)
{
    Grafico &g = *ambiente().grafico;
    for (auto _ : state) {
        g.Ridisegna();
        benchmark::DoNotOptimize(g.AreaGrafico(1)->superficie().immagine().constBits());
    }
    state.counters["giorni_visibili"] = g.titolo().DayVisible();
}
BENCHMARK(BM_DisegnoCompleto)->Unit(benchmark::kMillisecond);

void BM_PassoDiScorrimento(benchmark::State &state)
{
    Grafico &g = *ambiente().grafico;
    QScrollBar *barra = g.HScroll();
    int passo = -1;
    for (auto _ : state) {
        barra->setValue(barra->value() + passo); // the change handler redraws
        passo = -passo;
        benchmark::DoNotOptimize(g.AreaGrafico(1)->superficie().immagine().constBits());
    }
}
BENCHMARK(BM_PassoDiScorrimento)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// Resident pages of the process, in MB.
double residenteMB()
{
    long totale = 0, residente = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &totale, &residente) != 2)
            residente = 0;
        std::fclose(f);
    }
    return static_cast<double>(residente) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_MemoriaGrafico(benchmark::State &state)
{
    ambiente();
    constexpr int kGrafici = 10;
    double crescita = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Grafico>> grafici;
        const double prima = residenteMB();
        for (int i = 0; i < kGrafici; ++i) {
            auto g = std::make_unique<Grafico>();
            g->resize(1600, 1000);
            g->setNometitolo(kNome);
            g->Ridisegna();
            grafici.push_back(std::move(g));
        }
        crescita = (residenteMB() - prima) / kGrafici;
    }
    state.counters["MB_per_grafico"] = crescita;
}
BENCHMARK(BM_MemoriaGrafico)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
