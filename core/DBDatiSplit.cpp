#include "core/DBDatiSplit.h"
#include "core/BancaDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/ErroreNumerato.h"
#include "core/Numeri.h"
#include <QHash>
#include <array>
#include <vector>

namespace DBDati {

namespace {

QDate inizio(const QDate &d) { return d.isValid() ? d : PrimaDataSplit(); }

// The rows a split changed, as they were before it, so that undoing it gives
// them back exactly (the rounding to four decimals cannot be inverted). Made
// on the first split recorded: an archive without it reads as before, and a
// split recorded without it is undone by the inverse factor.
const char *const tabellaValori =
    "CREATE TABLE IF NOT EXISTS SplitValori ("
    " cod_titolo INTEGER NOT NULL, DataSplit TEXT NOT NULL, cod_giorno INTEGER NOT NULL,"
    " Apertura REAL, Chiusura REAL, Min REAL, Max REAL, QtaScambiate INTEGER,"
    " PRIMARY KEY (cod_titolo, DataSplit, cod_giorno),"
    " FOREIGN KEY (cod_titolo, DataSplit) REFERENCES Split (cod_titolo, DataSplit) ON DELETE CASCADE)"
    " WITHOUT ROWID";

struct Riga {
    int64_t giorno;
    std::array<double, 4> prezzi; // open, close, low, high
    int64_t volume;
    QDate data;
};

std::vector<Riga> leggiRighe(int16_t cod, const QDate &dataSplit, const QDate &dataPrimoValore)
{
    std::vector<Riga> righe;
    auto leggi = BancaDati().prepare(QStringLiteral(
        "SELECT c.cod_giorno, c.Apertura, c.Chiusura, c.Min, c.Max, c.QtaScambiate, g.Data "
        "FROM Chiusura c JOIN Giorno g ON g.cod_giorno = c.cod_giorno "
        "WHERE c.cod_titolo = ?1 AND g.Data >= ?2 AND g.Data < ?3"));
    leggi.bind(1, cod).bind(2, inizio(dataPrimoValore)).bind(3, dataSplit);
    while (leggi.next())
        righe.push_back({leggi.int64(0), {leggi.real(1), leggi.real(2), leggi.real(3), leggi.real(4)}, leggi.int64(5),
                         leggi.date(6)});
    return righe;
}

// A row as the split by k leaves it; throws when a price would leave what
// the archive holds, or a price that is not 0 would become 0.
Riga scalata(const Riga &r, double k)
{
    Riga s = r;
    for (double &p : s.prezzi) {
        const double prima = p;
        p = Numeri::ArrotondaPrezzo(prima * k);
        if (!Numeri::PrezzoAmmesso(p) || (p == 0 && prima != 0))
            throw PrezzoSplitNonAmmesso(r.data, prima, prima * k);
    }
    s.volume = Numeri::CLng(static_cast<double>(r.volume) / k);
    return s;
}

void scrivi(int16_t cod, const std::vector<Riga> &righe)
{
    auto scrivi = BancaDati().prepare(QStringLiteral(
        "UPDATE Chiusura SET Apertura = ?1, Chiusura = ?2, Min = ?3, Max = ?4, QtaScambiate = ?5 "
        "WHERE cod_titolo = ?6 AND cod_giorno = ?7"));
    for (const Riga &r : righe) {
        scrivi.bind(1, r.prezzi[0]).bind(2, r.prezzi[1]).bind(3, r.prezzi[2]).bind(4, r.prezzi[3]);
        scrivi.bind(5, r.volume).bind(6, cod).bind(7, r.giorno);
        EseguiRigoroso(scrivi);
    }
}

// Runs inside the caller's transaction. Every row is computed first, so a
// refused row leaves the archive untouched.
int32_t aggiorna(int16_t cod, const QDate &dataSplit, double k, const QDate &dataPrimoValore)
{
    if (k == 0)
        throw ErroreNumerato::DivisionePerZero();
    std::vector<Riga> righe = leggiRighe(cod, dataSplit, dataPrimoValore);
    for (Riga &r : righe)
        r = scalata(r, k);
    scrivi(cod, righe);
    return static_cast<int32_t>(righe.size());
}

double fattoreK(int16_t iniziale, int16_t finale, double fattore)
{
    if (iniziale > 0 && finale > 0)
        return static_cast<double>(iniziale) / static_cast<double>(finale);
    // Below zero every price and volume would change sign.
    if (fattore < 0)
        throw ErroreNumerato::ArgomentoNonValido();
    return fattore;
}

// The undo factor; a split known only by a factor of 0 cannot be undone.
double fattoreInverso(int16_t iniziale, int16_t finale, double fattore)
{
    if (iniziale > 0 && finale > 0)
        return fattoreK(finale, iniziale, 0);
    if (fattore == 0)
        throw ErroreNumerato::DivisionePerZero();
    return 1.0 / fattore;
}

template <typename F>
auto inTransazione(F f)
{
    TransazioneArchivio transazione;
    auto r = f();
    transazione.commit();
    return r;
}

} // namespace

QDate PrimaDataSplit() { return QDate(1900, 1, 1); }

int32_t ApplicaSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                     const QDate &dataPrimoValore)
{
    const double k = fattoreK(iniziale, finale, fattore);
    return inTransazione([&] { return aggiorna(cod, dataSplit, k, dataPrimoValore); });
}

int32_t AnnullaSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                     const QDate &dataPrimoValore)
{
    const double k = fattoreInverso(iniziale, finale, fattore);
    return inTransazione([&] { return aggiorna(cod, dataSplit, k, dataPrimoValore); });
}

void InserisciSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                    const QDate &dataPrimoValore)
{
    auto st = BancaDati().prepare(QStringLiteral(
        "INSERT INTO Split (cod_titolo, DataSplit, NumAzioniIniziale, NumAzioniFinale, FattoreMoltiplicativo, "
        "DataPrimoValore) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    st.bind(1, cod).bind(2, dataSplit).bind(3, iniziale).bind(4, finale);
    st.bind(5, static_cast<double>(static_cast<float>(fattore)));
    if (!dataPrimoValore.isValid() || dataPrimoValore == PrimaDataSplit())
        st.bindNull(6);
    else
        st.bind(6, dataPrimoValore);
    EseguiRigoroso(st);
}

void EliminaSplit(int16_t cod, const QDate &data)
{
    auto st = BancaDati().prepare(QStringLiteral("DELETE FROM Split WHERE cod_titolo = ?1 AND DataSplit = ?2"));
    st.bind(1, cod).bind(2, data);
    EseguiRigoroso(st);
}

bool EsisteSplit(int16_t cod, const QDate &data)
{
    auto st = BancaDati().prepare(QStringLiteral("SELECT COUNT(*) FROM Split WHERE cod_titolo = ?1 AND DataSplit = ?2"));
    st.bind(1, cod).bind(2, data);
    return st.next() && st.int64(0) > 0;
}

int32_t RegistraSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                      const QDate &dataPrimoValore)
{
    // The factor as its record keeps it, so that the undo meets the same k.
    const double k = fattoreK(iniziale, finale, static_cast<float>(fattore));
    TransazioneArchivio transazione;
    const std::vector<Riga> prima = leggiRighe(cod, dataSplit, dataPrimoValore);
    if (prima.empty())
        return 0;
    std::vector<Riga> dopo;
    dopo.reserve(prima.size());
    for (const Riga &r : prima)
        dopo.push_back(scalata(r, k));
    scrivi(cod, dopo);
    InserisciSplit(cod, dataSplit, iniziale, finale, fattore, dataPrimoValore);
    BancaDati().exec(QString::fromLatin1(tabellaValori));
    auto salva = BancaDati().prepare(QStringLiteral(
        "INSERT INTO SplitValori (cod_titolo, DataSplit, cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    for (const Riga &r : prima) {
        salva.bind(1, cod).bind(2, dataSplit).bind(3, r.giorno);
        salva.bind(4, r.prezzi[0]).bind(5, r.prezzi[1]).bind(6, r.prezzi[2]).bind(7, r.prezzi[3]).bind(8, r.volume);
        EseguiRigoroso(salva);
    }
    transazione.commit();
    return static_cast<int32_t>(prima.size());
}

int32_t CancellaSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                      const QDate &dataPrimoValore)
{
    const double inverso = fattoreInverso(iniziale, finale, fattore);
    const double k = fattoreK(iniziale, finale, static_cast<float>(fattore));
    TransazioneArchivio transazione;
    // A row still as this split left it gets its former values back; any
    // other (changed since, or from a split recorded without them) is
    // scaled back by the inverse factor.
    QHash<int64_t, Riga> salvate;
    if (BancaDati().tableExists(QStringLiteral("SplitValori"))) {
        auto st = BancaDati().prepare(QStringLiteral(
            "SELECT cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate FROM SplitValori"
            " WHERE cod_titolo = ?1 AND DataSplit = ?2"));
        st.bind(1, cod).bind(2, dataSplit);
        while (st.next())
            salvate.insert(st.int64(0), {st.int64(0), {st.real(1), st.real(2), st.real(3), st.real(4)}, st.int64(5), {}});
    }
    std::vector<Riga> righe = leggiRighe(cod, dataSplit, dataPrimoValore);
    for (Riga &r : righe) {
        const auto salvata = salvate.constFind(r.giorno);
        bool intatta = false;
        if (salvata != salvate.constEnd()) {
            try {
                const Riga attesa = scalata(*salvata, k);
                intatta = attesa.prezzi == r.prezzi && attesa.volume == r.volume;
            } catch (const std::exception &) {
                intatta = false;
            }
        }
        if (intatta) {
            const QDate data = r.data;
            r = *salvata;
            r.data = data;
        } else {
            r = scalata(r, inverso);
        }
    }
    scrivi(cod, righe);
    if (!salvate.isEmpty()) {
        auto via = BancaDati().prepare(QStringLiteral("DELETE FROM SplitValori WHERE cod_titolo = ?1 AND DataSplit = ?2"));
        via.bind(1, cod).bind(2, dataSplit);
        EseguiRigoroso(via);
    }
    EliminaSplit(cod, dataSplit);
    transazione.commit();
    return static_cast<int32_t>(righe.size());
}

} // namespace DBDati
