#pragma once
// The chart window held by an MDI sub-window of the main window.
#include "chart/Grafico.h"
#include <QMdiSubWindow>

inline Grafico *GraficoDi(const QMdiSubWindow *w) { return w ? qobject_cast<Grafico *>(w->widget()) : nullptr; }
