#include "AmbienteShell.h"
#include "chart/FinestraPrincipale.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiScrittura.h"
#include "shell/frmPrincipale.h"
#include <QApplication>
#include <QDir>
#include <QSettings>

namespace {
int argc = 1;
char nome[] = "tests_shell";
char *argv[] = {nome, nullptr};
} // namespace

AmbienteShell::AmbienteShell() = default;
AmbienteShell::~AmbienteShell() = default;

void AmbienteShell::SetUp()
{
    if (!QApplication::instance())
        app_ = std::make_unique<QApplication>(argc, argv);
    cartella = std::make_unique<CartellaTemporanea>();
    cartellaPrecedente_ = QDir::currentPath();
    QDir::setCurrent(cartella->path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella->file(QStringLiteral("config")));
    CreaArchivioVuoto(cartella->file(QStringLiteral("dati")));
    DBDati::ApriBancaDati();
}

void AmbienteShell::TearDown()
{
    if (principale) {
        ImpostaPrincipale(nullptr);
        principale.reset();
    }
    DBDati::ChiudiBancaDati();
    QDir::setCurrent(cartellaPrecedente_);
    app_.reset();
}

void AmbienteShell::AggiungiMercato(const QString &mercato) { DBDati::AggiungiGruppoMercato(mercato); }

void AmbienteShell::AggiungiTitolo(int cod, const QString &nome, const QString &mercato)
{
    SqlStatement s = BancaDati().prepare(
        QStringLiteral("INSERT INTO Titolo (cod_titolo, desc_titolo, nome_gruppo_titolo) VALUES (?, ?, ?)"));
    s.bind(1, cod).bind(2, nome);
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
