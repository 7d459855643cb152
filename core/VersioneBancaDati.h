#pragma once
// The start-up check of the archive version, with the offer to upgrade.
#include <QString>
#include <functional>

namespace Globale {

inline const QString VersioneRichiesta = QStringLiteral("1.3");

// Decides on the version read from the open archive: the required version goes
// on; one above 1.1 and below it (as texts) asks for the upgrade and runs
// `converti` on Yes; anything else is refused with a message naming both
// versions. True when the start-up goes on.
bool VerificaVersione(const std::function<QString()> &leggiVersione, const std::function<bool()> &converti);

// Opens the archive of cartellaDati, checks its version as above (running the
// upgrade to 1.3 when asked), moves trades still in the former single table
// to the trade tables (ConvertiTrade), brings the daily rows to the current
// layout (ConvertiChiusura) and closes it again. An archive that cannot be
// opened is reported; false then ends the start-up.
bool VerificaBancaDati(const QString &cartellaDati = QStringLiteral("dati"));

} // namespace Globale
