#pragma once
class QWidget;

namespace Internationalization {
// Translates in place the caption of a form and the texts of its controls
// from the current language. Controls are keyed by their object name (an
// element of a control array is named name_index); tabs, toolbar buttons and
// list columns by their Italian text. Texts without an entry stay Italian.
void TraduciForm(QWidget *Frm);
}
