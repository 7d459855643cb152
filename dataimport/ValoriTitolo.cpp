/*
 * Loads the daily rows of one security for the editor and saves an edited range back. Carica reads
 * the archive rows into RigaValori together with their display texts, and ValoreIniziale gives the
 * editor its starting text. Salva first checks every cell of the range into Scrittura records, so
 * a refused cell means nothing is written. It then writes all the records through Importa in one
 * transaction.
 */
#include "dataimport/ValoriTitolo.h"
#include "core/BancaDati.h"
#include "core/DBDatiQuery.h"
#include "core/Formato.h"
#include "core/Numeri.h"
#include "core/SpaziValore.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/Importa.h"
#include "dataimport/NumeroTesto.h"
#include <optional>

namespace {

// Indexed by the cell column, 1 to 5; column 0 holds the date and is never named.
const char *const nomiColonne[] = {"", "Apertura", "Chiusura", "Minimo", "Massimo", "Volume"};

// The number a cell holds, read as every box reads one (no grouping: "1.234"
// in Italian is refused, never 1234); an empty cell (a zero volume) holds 0.
std::optional<double> numero(const QString &cella)
{
    // A cell made of blanks alone counts as 0.
    if (SpaziValore::SenzaSpazi(cella).isEmpty())
        return 0.0;
    double v = 0;
    if (!Formato::Leggi(cella, v))
        return std::nullopt;
    return v;
}

// One checked row ready to write, with prices in the integer form that NumeroTesto::Prezzo
// returns, in the order open, close, low, high.
struct Scrittura {
    QDate data;
    std::array<int64_t, 4> prezzi{};
    int32_t volume = 0;
};

} // namespace

QString ValoriTitolo::Nome() const { return DBDati::LeggiNomeTitolo(cod_).toString(); }

QString ValoriTitolo::TestoPrezzo(double valore) { return Formato::Format(valore, QStringLiteral("#,###.##")); }

QString ValoriTitolo::TestoVolume(int64_t volume)
{
    return Formato::Format(static_cast<double>(volume), QStringLiteral("###,###,###,###"));
}

QString ValoriTitolo::ValoreIniziale(const RigaValori &riga, int colonna)
{
    const auto c = static_cast<size_t>(colonna);
    if (riga.modificata[c])
        return riga.celle[c];
    // Column 5 is the volume; columns 1 to 4 map to prezzi 0 to 3.
    if (colonna == 5)
        return QString::number(riga.volume);
    return Formato::Numero(riga.prezzi[c - 1]);
}

std::vector<RigaValori> ValoriTitolo::Carica() const
{
    std::vector<RigaValori> righe;
    // The query is run by the name that Nome reads for the code.
    auto st = DBDati::ApriDatiTitolo(Nome());
    while (st.next()) {
        RigaValori r;
        r.data = st.date(DBDati::DT_Data);
        r.prezzi = {st.real(DBDati::DT_Apertura), st.real(DBDati::DT_Chiusura), st.real(DBDati::DT_Minimo),
                    st.real(DBDati::DT_Massimo)};
        r.volume = st.int64(DBDati::DT_Volume);
        r.celle[0] = Formato::DataBreve(r.data);
        for (size_t i = 0; i < 4; ++i)
            r.celle[i + 1] = TestoPrezzo(r.prezzi[i]);
        r.celle[5] = TestoVolume(r.volume);
        righe.push_back(r);
    }
    return righe;
}

bool ValoriTitolo::Salva(const std::vector<RigaValori> &righe, int primo, int ultimo) const
{
    std::vector<Scrittura> scritture;
    // The bounds are clipped: a negative primo starts at 0 and ultimo stops at the last row. When
    // primo is past ultimo the loop saves nothing, yet the transaction is still committed and true
    // is returned.
    for (int i = std::max(primo, 0); i <= ultimo && i < static_cast<int>(righe.size()); ++i) {
        const RigaValori &r = righe[static_cast<size_t>(i)];
        Scrittura s;
        s.data = r.data;
        for (size_t c = 1; c <= 5; ++c) {
            const QString &cella = r.celle[c];
            // A cell uses its stored value only when it is both unmarked and still textually equal
            // to the formatted stored value; an unmarked cell whose text differs is parsed.
            const bool uguale = !r.modificata[c]
                                && (c < 5 ? cella == TestoPrezzo(r.prezzi[c - 1]) : cella == TestoVolume(r.volume));
            const auto v = uguale ? std::optional<double>(c < 5 ? r.prezzi[c - 1] : static_cast<double>(r.volume))
                                  : numero(cella);
            const QString colonna = AvvisoManutenzione::traduci(QLatin1String(nomiColonne[c]));
            if (!v) {
                AvvisoManutenzione::informa(QStringLiteral("Il valore {1} del {2} non è un numero: nulla è stato salvato."),
                                            colonna, r.celle[0]);
                return false;
            }
            // The volume conversion is computed for every column but used only for column 5.
            const auto volume = NumeroTesto::Volume(*v);
            // A price past the archive's range, or one its four decimals would turn into 0.
            if (c < 5 ? !Numeri::PrezzoAmmesso(*v) || NumeroTesto::SottoIlDecimillesimo(*v) : !volume) {
                AvvisoManutenzione::informa(
                    QStringLiteral("Il valore {1} del {2} è fuori dai limiti ammessi: nulla è stato salvato."), colonna,
                    r.celle[0]);
                return false;
            }
            if (c < 5)
                s.prezzi[c - 1] = NumeroTesto::Prezzo(*v);
            else
                s.volume = *volume;
        }
        scritture.push_back(s);
    }
    // Writing starts only after every row of the range has passed the checks.
    Importa scrittore(BancaDati());
    Importa::Transazione transazione(scrittore);
    for (const Scrittura &s : scritture)
        scrittore.SalvaChiusura(cod_, scrittore.TrovaCodGiorno(s.data), s.prezzi[1], s.volume, s.prezzi[0],
                                s.prezzi[2], s.prezzi[3]);
    transazione.commit();
    return true;
}
