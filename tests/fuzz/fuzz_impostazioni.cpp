// The settings: the input is the settings file, read as the program reads
// its store. What the program then writes must read back to the same values.
#include "FuzzSupport.h"
#include "core/Impostazioni.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <unordered_set>

namespace {
// Qt keeps what it parsed of a settings file and parses the file again only
// when its size or its time (to the millisecond) changed: an input of the
// last one's size written in the same millisecond, or a file the process
// itself wrote, would be read from that copy, not from the disk. Every file
// is therefore read under a name the process has never used.
QString nomeNuovo(const char *tipo)
{
    static quint64 numero = 0;
    return QStringLiteral("%1-%2.ini").arg(QLatin1String(tipo)).arg(++numero);
}

// The text written depends only on the values read, and most inputs read
// values an earlier input read already: each set of values is written and
// read back once (a set of their hashes, emptied when it grows large).
bool primaVolta(const std::vector<std::pair<QString, QString>> &testi)
{
    static std::unordered_set<size_t> provati;
    size_t impronta = 0;
    for (const auto &[chiave, testo] : testi)
        impronta = qHash(testo, impronta);
    if (provati.size() >= (1u << 16))
        provati.clear();
    return provati.insert(impronta).second;
}

void carica(const QString &percorso)
{
    {
        QSettings store(percorso, QSettings::IniFormat);
        Globale::CaricaImpostazioni(store);
    }
    QFile::remove(percorso);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    carica(Fuzz::Scrivi(nomeNuovo("utente"), Fuzz::Dati(dati, dimensione)));
    const auto letti = Globale::TestiImpostazioni();
    if (!primaVolta(letti))
        return 0;

    const QString scritto = QDir(Fuzz::Cartella()).filePath(nomeNuovo("scritto"));
    {
        QSettings store(scritto, QSettings::IniFormat);
        Globale::SalvaImpostazioni(store);
        if (store.status() != QSettings::NoError)
            Fuzz::Violazione("the settings cannot be written");
    }
    const QString riletto = QDir(Fuzz::Cartella()).filePath(nomeNuovo("riletto"));
    if (!QFile::rename(scritto, riletto))
        Fuzz::Violazione("the settings written cannot be renamed");
    carica(riletto);
    if (Globale::TestiImpostazioni() != letti)
        Fuzz::Violazione("settings written and read back changed");
    return 0;
}
