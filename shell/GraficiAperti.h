#pragma once
// The list of open charts (ElencoGraficiAperti) kept in step with the chart
// windows, and the chart entries of the main window's window menu.
#include "core/KeyedCollection.h"
#include <QString>

namespace Globale {
// The names of the open chart windows in the order of opening; keys ignore case.
extern KeyedCollection<QString> ElencoGraficiAperti;
}

namespace GraficiAperti {
bool EsisteGraficoAperto(const QString &nome);
void AggiungiGraficoAperto(const QString &nome);
void RimuoviGraficoAperto(const QString &nome);
void AttivaGraficoAperto(int posizione); // 0-based list position
// Brings the chart of that security to the front; false when none is open.
bool AttivaGraficoTitolo(const QString &nome);
void RidisegnaGrafici();
void SegnaGraficoAttivo(const QString &nome);
void AggiornaMenuFinestre();
} // namespace GraficiAperti
