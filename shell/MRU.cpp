#include "shell/MRU.h"
#include "core/Impostazioni.h"
#include "shell/VociNumerate.h"
#include <QSettings>

namespace {
QString chiave(int i) { return QStringLiteral("MRU%1").arg(i); }

// The same per-user store as the other settings: under the program's title.
QSettings store() { return QSettings(QStringLiteral("Velarix"), QStringLiteral("Velarix")); }
} // namespace

MRU::MRU(QAction *separatore, const std::array<QAction *, Massimo> &voci) : separatore_(separatore), voci_(voci) {}

void MRU::CaricaMRU()
{
    ElencoMRU.RemoveAll();
    QSettings s = store();
    s.beginGroup(QStringLiteral("Settaggi"));
    for (int i = 1; i <= Massimo; ++i) {
        const QString nome = Globale::TestoSalvato(s, chiave(i));
        // A name stored twice (possible only by hand) keeps its first place;
        // half of a surrogate pair, from an escape, names no file.
        if (!nome.isEmpty() && nome.isValidUtf16() && !ElencoMRU.Exists(nome))
            ElencoMRU.Add(nome, nome);
    }
    AggiornaMenuMRU();
}

void MRU::SalvaMRU() const
{
    QSettings s = store();
    s.beginGroup(QStringLiteral("Settaggi"));
    for (int i = 1; i <= Massimo; ++i)
        s.setValue(chiave(i), i <= ElencoMRU.Count() ? ElencoMRU.Item(i) : QString());
}

void MRU::AggiornaMenuMRU() { MostraVociNumerate(separatore_, voci_, ElencoMRU); }

void MRU::AggiungiMRU(const QString &nome)
{
    if (EsisteMRU(nome))
        ElencoMRU.Remove(nome);
    KeyedCollection<QString> nuovo;
    nuovo.Add(nome, nome);
    for (const QString &n : ElencoMRU)
        if (nuovo.Count() < Massimo)
            nuovo.Add(n, n);
    ElencoMRU = std::move(nuovo);
    AggiornaMenuMRU();
}

bool MRU::EsisteMRU(const QString &nome) const { return ElencoMRU.Exists(nome); }
