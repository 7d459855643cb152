/*
 * Holds the user's preferences in program-wide variables, initialised to the same defaults the
 * table below gives them. Each table entry ties a key in the "Settaggi" group to one variable, its
 * default and an optional range test. Loading walks the table, fetches each key's text with
 * TestoSalvato and lets leggi parse it by the variable's type, falling back to the default on
 * empty, unparsable or out-of-range text. Saving walks the same table, and scrivi writes each
 * value in the form leggi reads back. The std::variant pointers let one table hold variables of
 * five types.
 */
#include "core/Impostazioni.h"
#include "core/Numeri.h"
#include "core/SpaziValore.h"
#include <QSettings>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

namespace Globale {

float Commissioni = 0.002f;
bool MaxMinRelativi = true;
bool ObvMaxMinRelativi = false;
bool MacdMaxMinRelativi = false;
bool PistaMaxMinRelativi = false;
int32_t VisZoom = 700;
int16_t VisDefault = 0;
bool VisCommenti = true;
QString CommentiFontName = QStringLiteral("Arial");
float CommentiFontSize = 10;
int32_t CommentiForeColor = 0;
int32_t CommentiBackColor = 16777215;
bool CommentiFontBold = false;
bool CommentiFontItalic = false;
std::array<int32_t, 8> ColoriSfondo = {ColoreFacciaPulsante, ColoreFacciaPulsante, ColoreFacciaPulsante,
                                       ColoreFacciaPulsante, ColoreFacciaPulsante, ColoreFacciaPulsante,
                                       ColoreFacciaPulsante, ColoreFacciaPulsante};
bool CompactDB = false;
QString DirMetastock;
QString DirAscii;
QString DirPrn;
QString DiskMetastock;
QString DiskAscii;
QString DiskPrn;
std::array<QString, 2> SeparatoreCampi = {QStringLiteral(","), QStringLiteral(",")};
bool PrincipaleMaximize = false;

namespace {
const QString Programma = QStringLiteral("Velarix");
const QString Sezione = QStringLiteral("Settaggi");

using Variabile = std::variant<bool *, int16_t *, int32_t *, float *, QString *>;
using Predefinito = std::variant<bool, int16_t, int32_t, float, QString>;

// Values a hand-edited file may hold but the program cannot use.
bool positivo(double v) { return v > 0; }
bool tipoGrafico(double v) { return v >= 0 && v <= 3; }
bool dimensioneFont(double v) { return v > 0 && v <= 1000; }

// One setting. predefinito must hold exactly the variable's type: leggi takes it with std::get,
// which throws std::bad_variant_access otherwise, hence the int32_t{700} and 10.0f in the table. A
// null ammesso accepts any value that parses.
struct Impostazione {
    const char *chiave;
    Variabile variabile;
    Predefinito predefinito;
    bool (*ammesso)(double) = nullptr;
};

// In the order in which the settings are read.
const Impostazione impostazioni[] = {
    {"COMMISSIONI", &Commissioni, 0.002f, CommissioniAmmesse},
    {"MAXMINRELATIVI", &MaxMinRelativi, true},
    {"OBVMAXMINRELATIVI", &ObvMaxMinRelativi, false},
    {"MACDMAXMINRELATIVI", &MacdMaxMinRelativi, false},
    {"PISTAMAXMINRELATIVI", &PistaMaxMinRelativi, false},
    {"VISZOOM", &VisZoom, int32_t{700}, positivo},
    {"VISDEFAULT", &VisDefault, int16_t{0}, tipoGrafico},
    {"VISCOMMENTI", &VisCommenti, true},
    {"COMMENTI_FONTNAME", &CommentiFontName, QStringLiteral("Arial")},
    {"COMMENTI_FONTSIZE", &CommentiFontSize, 10.0f, dimensioneFont},
    {"COMMENTI_FORECOLOR", &CommentiForeColor, int32_t{0}},
    {"COMMENTI_BACKCOLOR", &CommentiBackColor, int32_t{16777215}},
    {"COMMENTI_FONTBOLD", &CommentiFontBold, false},
    {"COMMENTI_FONTITALIC", &CommentiFontItalic, false},
    {"COL_BAC_GRAFICO", &ColoriSfondo[3], ColoreFacciaPulsante},
    {"COL_BAC_VOLUME", &ColoriSfondo[0], ColoreFacciaPulsante},
    {"COL_BAC_RSI", &ColoriSfondo[1], ColoreFacciaPulsante},
    {"COL_BAC_OBV", &ColoriSfondo[2], ColoreFacciaPulsante},
    {"COL_BAC_MACD", &ColoriSfondo[4], ColoreFacciaPulsante},
    {"COL_BAC_PICI", &ColoriSfondo[5], ColoreFacciaPulsante},
    {"COL_BAC_STOCH_FAST", &ColoriSfondo[6], ColoreFacciaPulsante},
    {"COL_BAC_STOCH_SLOW", &ColoriSfondo[7], ColoreFacciaPulsante},
    {"COMPACTDB", &CompactDB, false},
    {"DIR_METASTOCK", &DirMetastock, QString()},
    {"DIR_ASCII", &DirAscii, QString()},
    {"DIR_PRN", &DirPrn, QString()},
    {"DISK_METASTOCK", &DiskMetastock, QString()},
    {"DISK_ASCII", &DiskAscii, QString()},
    {"DISK_PRN", &DiskPrn, QString()},
    {"SEPARATORE_CAMPI_ASCII", &SeparatoreCampi[0], QStringLiteral(",")},
    {"SEPARATORE_CAMPI_PRN", &SeparatoreCampi[1], QStringLiteral(",")},
    {"PRINCIPALE_MAXIMIZE", &PrincipaleMaximize, false},
};

// Fractional numbers are stored with a point whatever the locale. Older
// files hold the decimal separator of the locale they were written in, a
// point or a comma, never a group separator: both read back. Blanks around
// a number are no part of it; a control character makes it no number.
std::optional<float> decimale(const QString &testo)
{
    const std::optional<QStringView> valore = SpaziValore::Valore(testo);
    if (!valore)
        return std::nullopt;
    QString t = valore->toString();
    // A comma counts as the decimal separator only when no point is present: "0,002" reads as
    // 0.002, while a text holding a point keeps its commas.
    if (!t.contains(u'.'))
        t.replace(u',', u'.');
    const std::string cifre = t.toStdString();
    const double v = Numeri::LeggiDecimale(cifre);
    // Values outside single precision, such as "1e39", are rejected rather than becoming infinity
    // on the cast.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return std::nullopt;
    // Digits not all 0 that single precision holds only as 0 are no value
    // of the setting either: 1e-400 is no commission of 0.
    const float f = static_cast<float>(v);
    if (f == 0 && Numeri::MantissaNonZero(cifre))
        return std::nullopt;
    return f;
}

template <typename T>
std::optional<T> intero(const QString &testo)
{
    const std::optional<QStringView> valore = SpaziValore::Valore(testo);
    if (!valore)
        return std::nullopt;
    bool ok = false;
    const qlonglong v = valore->toLongLong(&ok);
    // The range is that of the target type: "40000" is no value of the int16_t VisDefault and
    // yields the default.
    if (!ok || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return std::nullopt; // hand-edited text that is no number of this size
    return static_cast<T>(v);
}

void leggi(const Impostazione &imp, const QString &testo)
{
    // A missing key reads as an empty text too, since an absent QVariant converts to an empty
    // string, so both restore the default.
    const bool vuoto = testo.isEmpty();
    std::visit(
        [&](auto *var) {
            using T = std::remove_pointer_t<decltype(var)>;
            const T predefinito = std::get<T>(imp.predefinito);
            // An empty text gives the default for every type. Otherwise a bool is true only for
            // the exact text "TRUE": any other text, "true" included, gives false rather than the
            // default.
            if (vuoto) {
                *var = predefinito;
            } else if constexpr (std::is_same_v<T, bool>) {
                *var = testo == QLatin1String("TRUE");
            } else if constexpr (std::is_same_v<T, QString>) {
                // An escape in a hand-edited file can make half of a
                // surrogate pair: no text, and the file could not store it.
                *var = testo.isValidUtf16() ? testo : predefinito;
            } else {
                std::optional<T> v;
                if constexpr (std::is_same_v<T, float>)
                    v = decimale(testo);
                else
                    v = intero<T>(testo);
                *var = v && (!imp.ammesso || imp.ammesso(static_cast<double>(*v))) ? *v : predefinito;
            }
        },
        imp.variabile);
}

QString scrivi(const Impostazione &imp)
{
    return std::visit(
        [](auto *var) -> QString {
            using T = std::remove_pointer_t<decltype(var)>;
            // Each form matches leggi: "TRUE"/"FALSE", and floats with a point whatever the locale
            // and 7 significant digits, so 0.002f is written "0.002".
            if constexpr (std::is_same_v<T, bool>)
                return *var ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            else if constexpr (std::is_same_v<T, float>)
                return QString::number(static_cast<double>(*var), 'g', 7);
            else if constexpr (std::is_same_v<T, QString>)
                return *var;
            else
                return QString::number(*var);
        },
        imp.variabile);
}
} // namespace

bool CommissioniAmmesse(double v) { return v >= 0 && v < 1; }

QString TestoSalvato(const QSettings &store, const QString &chiave)
{
    const QVariant v = store.value(chiave);
    // QSettings reads an unquoted comma in an INI value as a list separator, so "0,002" arrives as
    // two strings and is rejoined to "0,002"; any other type is taken as text.
    return v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString();
}

void CaricaImpostazioni(QSettings &store)
{
    // Both load and save work inside the "Settaggi" group, so the keys in the table are relative
    // to it; endGroup must follow so the store is left at its root.
    store.beginGroup(Sezione);
    for (const Impostazione &imp : impostazioni)
        leggi(imp, TestoSalvato(store, QLatin1String(imp.chiave)));
    store.endGroup();
}

std::vector<std::pair<QString, QString>> TestiImpostazioni()
{
    std::vector<std::pair<QString, QString>> testi;
    testi.reserve(std::size(impostazioni));
    for (const Impostazione &imp : impostazioni)
        testi.emplace_back(QLatin1String(imp.chiave), scrivi(imp));
    return testi;
}

void SalvaImpostazioni(QSettings &store)
{
    store.beginGroup(Sezione);
    for (const auto &[chiave, testo] : TestiImpostazioni())
        store.setValue(chiave, testo);
    store.endGroup();
    // sync writes the store out at once and reloads changes made elsewhere, instead of waiting for
    // the QSettings object to be destroyed.
    store.sync();
}

void CaricaImpostazioni()
{
    // Organization and application are both the program name, which picks the per-user location of
    // the store.
    QSettings store(Programma, Programma);
    CaricaImpostazioni(store);
}

void SalvaImpostazioni()
{
    QSettings store(Programma, Programma);
    SalvaImpostazioni(store);
}

} // namespace Globale
