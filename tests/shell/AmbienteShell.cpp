/*
 * Sets up each shell test in a scratch folder that becomes the current folder and also holds the
 * user settings and a freshly created empty archive, whose database is open when the test starts.
 * TearDown unregisters and destroys any main window, then closes the database and returns to the
 * earlier folder. The helpers write market groups, securities and generated daily prices.
 * ApriPrincipale builds the main window as start-up does, and MostraGrafico shows that window with
 * one chart open.
 */
#include "AmbienteShell.h"
#include "TitoloInArchivio.h"
#include "chart/FinestraPrincipale.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiScrittura.h"
#include "shell/GraficiAperti.h"
#include "shell/frmPrincipale.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QSettings>

AmbienteShell::AmbienteShell() = default;
AmbienteShell::~AmbienteShell() = default;

void AmbienteShell::SetUp()
{
    cartella = std::make_unique<CartellaTemporanea>();
    cartellaPrecedente_ = QDir::currentPath();
    QDir::setCurrent(cartella->path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella->file(QStringLiteral("config")));
    Globale::ElencoGraficiAperti.RemoveAll(); // charts of an earlier test's window
    CreaArchivioVuoto(cartella->file(QStringLiteral("dati")));
    DBDati::ApriBancaDati();
}

void AmbienteShell::TearDown()
{
    if (principale) {
        // The window is unregistered before it is destroyed, so the global reference never points
        // at a deleted window.
        ImpostaPrincipale(nullptr);
        principale.reset();
    }
    DBDati::ChiudiBancaDati();
    QDir::setCurrent(cartellaPrecedente_);
}

void AmbienteShell::AggiungiMercato(const QString &mercato) { DBDati::AggiungiGruppoMercato(mercato); }

void AmbienteShell::AggiungiTitolo(int cod, const QString &nome, const QString &mercato)
{
    SqlStatement s = BancaDati().prepare(
        QStringLiteral("INSERT INTO Titolo (cod_titolo, desc_titolo, nome_gruppo_titolo) VALUES (?, ?, ?)"));
    s.bind(1, cod).bind(2, nome);
    // An empty mercato stores NULL as the group, not an empty string.
    if (mercato.isEmpty())
        s.bindNull(3);
    else
        s.bind(3, mercato);
    s.run();
}

frmPrincipale &AmbienteShell::ApriPrincipale()
{
    DBDati::ChiudiBancaDati(); // the load opens it for the rest of the run
    principale = std::make_unique<frmPrincipale>();
    ImpostaPrincipale(principale.get());
    principale->Carica();
    return *principale;
}

Grafico *AmbienteShell::MostraGrafico(const QString &nome, const QSize &dimensione)
{
    frmPrincipale &w = ApriPrincipale();
    // The default QSize() is invalid, so in that case the window keeps its own size.
    if (dimensione.isValid())
        w.resize(dimensione);
    w.show();
    w.AggiungiGrafico(nome);
    return w.GraficoCorrente();
}

void AmbienteShell::AggiungiTitoloConDati(int cod, const QString &nome, int giorni)
{
    std::vector<GiornoInArchivio> valori;
    // Day g is 3 March 2024 plus g days, and its values rise by one per day. For g = 1 that gives
    // 4 March with 11, 12, 10.5, 11.5 and 1000.
    for (int g = 1; g <= giorni; ++g)
        valori.push_back({QDate(2024, 3, 3).addDays(g), 10.0 + g, 11.0 + g, 9.5 + g, 10.5 + g, 1000 * g});
    ScriviTitolo(static_cast<int16_t>(cod), nome, valori);
}
