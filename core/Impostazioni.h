#pragma once
// The user's preferences: one program-wide variable per setting, read once
// after the main window is loaded and written once at exit.
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class QSettings;

namespace Globale {

// The system colour code of button faces, the default pane background.
constexpr int32_t ColoreFacciaPulsante = -2147483633; // 0x8000000F

extern float Commissioni;
extern bool MaxMinRelativi;
extern bool ObvMaxMinRelativi;
extern bool MacdMaxMinRelativi;
extern bool PistaMaxMinRelativi;
extern int32_t VisZoom;
extern int16_t VisDefault;
extern bool VisCommenti;
extern QString CommentiFontName;
extern float CommentiFontSize;
extern int32_t CommentiForeColor;
extern int32_t CommentiBackColor;
extern bool CommentiFontBold;
extern bool CommentiFontItalic;
// Pane backgrounds indexed by the pane kind (0 volume ... 7 slow stochastic).
extern std::array<int32_t, 8> ColoriSfondo;
extern bool CompactDB;
extern QString DirMetastock;
extern QString DirAscii;
extern QString DirPrn;
extern QString DiskMetastock;
extern QString DiskAscii;
extern QString DiskPrn;
// The field separator last used on the text pages of the import dialog (0 ASCII, 1 PRN).
extern std::array<QString, 2> SeparatoreCampi;
extern bool PrincipaleMaximize;

// A commission is a fraction of the price: from 0 up to, not including, the
// whole price.
bool CommissioniAmmesse(double v);

// The store of the settings: per user, under the program's title. The shell
// sets the check marks of the visible-range and notes menu items from the
// variables after loading them.
void CaricaImpostazioni();
void SalvaImpostazioni();
// The same on a given store (an explicit file in the tests).
void CaricaImpostazioni(QSettings &store);
void SalvaImpostazioni(QSettings &store);

// The text of a store's key as a hand-edited file holds it: an unquoted
// comma there makes a list of the text, which reads back joined by commas
// (only the spaces around them are lost).
QString TestoSalvato(const QSettings &store, const QString &chiave);

// Each setting's key under "Settaggi" and the text it is stored as, in the
// order in which they are read.
std::vector<std::pair<QString, QString>> TestiImpostazioni();

} // namespace Globale
