/*
 * Keeps the one main-window pointer, set by ImpostaPrincipale and read by Principale.
 */
#include "chart/FinestraPrincipale.h"

namespace {
FinestraPrincipale *principale = nullptr;
}

FinestraPrincipale *Principale() { return principale; }

void ImpostaPrincipale(FinestraPrincipale *p) { principale = p; }
