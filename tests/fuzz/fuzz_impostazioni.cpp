// The settings: the input is the settings file, read as the program reads
// its store. What the program then writes must read back to the same text.
#include "FuzzSupport.h"
#include "core/Impostazioni.h"
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {
QByteArray salva(const QString &nome)
{
    const QString percorso = QDir(Fuzz::Cartella()).filePath(nome);
    QFile::remove(percorso);
    {
        QSettings store(percorso, QSettings::IniFormat);
        Globale::SalvaImpostazioni(store);
    }
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        Fuzz::Violazione("the settings written cannot be read");
    return f.readAll();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    // The same three files are written whole for every input: nothing to empty.
    {
        QSettings store(Fuzz::Scrivi(QStringLiteral("utente.ini"), Fuzz::Dati(dati, dimensione)), QSettings::IniFormat);
        Globale::CaricaImpostazioni(store);
    }
    const QByteArray prima = salva(QStringLiteral("prima.ini"));
    {
        QSettings store(Fuzz::Cartella() + QStringLiteral("/prima.ini"), QSettings::IniFormat);
        Globale::CaricaImpostazioni(store);
    }
    if (salva(QStringLiteral("dopo.ini")) != prima)
        Fuzz::Violazione("settings written and read back changed");
    return 0;
}
