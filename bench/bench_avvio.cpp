// Start-up to the main window as the program runs it (splash, language file,
// archive version check, main window and its settings, first show), without
// the splash's fixed wait, on an archive of 200 securities, offscreen. The
// settings live in a scratch location. Figure: the time of one start-up.
#include "ArchivioBench.h"
#include "core/Avvio.h"
#include "core/DBDati.h"
#include "core/Impostazioni.h"
#include "chart/FinestraPrincipale.h"
#include "shell/ApplicazioneVelarix.h"
#include "shell/ServiziTSPrincipale.h"
#include "shell/frmPrincipale.h"
#include "shell/frmSplash.h"
#include "trading/ServiziTS.h"
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_AvvioFinestraPrincipale(benchmark::State &state)
{
    for (auto _ : state) {
        frmSplash splash;
        splash.Carica();
        splash.show();
        QApplication::processEvents();
        BloccoArchivio blocco;
        if (!Globale::PreparaAvvio(blocco)) {
            state.SkipWithError("the archive did not open");
            return;
        }
        auto principale = std::make_unique<frmPrincipale>();
        ImpostaPrincipale(principale.get());
        ServiziTSPrincipale serviziTS(*principale);
        FinestreTS::ImpostaServizi(&serviziTS);
        principale->Carica();
        Globale::CaricaImpostazioni();
        principale->ImpostaSpunte();
        splash.close();
        principale->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(principale.get());

        state.PauseTiming();
        FinestreTS::ImpostaServizi(nullptr);
        principale.reset();
        ImpostaPrincipale(nullptr);
        DBDati::ChiudiBancaDati();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AvvioFinestraPrincipale)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    ApplicazioneVelarix app(argc, argv);
    QTemporaryDir dir;
    const QString dati = QDir(dir.path()).filePath(QStringLiteral("dati"));
    CreaArchivioBench(dati, QStringLiteral("Titolo di prova"), 5000, QDate(2000, 1, 3), [](int i) {
        const double base = 10.0 + (i % 500) / 100.0;
        return RigaBench{base, base + 0.25, base - 0.5, base + 0.75, 1000 + i};
    });
    DBDati::ChiudiBancaDati();
    QDir::setCurrent(dir.path()); // the program finds its archive in ./dati
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
