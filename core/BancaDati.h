#pragma once
#include "core/Sqlite.h"

// The one open archive connection of the run. Closed (isOpen() false) while
// the archive is not open; DBDati opens and closes it.
SqlConnection &BancaDati();
