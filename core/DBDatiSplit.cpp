#include "core/DBDatiSplit.h"
#include "core/BancaDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/ErroreNumerato.h"
#include "core/Numeri.h"
#include <vector>

namespace DBDati {

namespace {

QDate inizio(const QDate &d) { return d.isValid() ? d : PrimaDataSplit(); }

// Runs inside the caller's transaction.
int32_t aggiorna(int16_t cod, const QDate &dataSplit, double k, const QDate &dataPrimoValore)
{
    if (k == 0)
        throw ErroreNumerato::DivisionePerZero();
    struct Riga {
        int64_t giorno;
        double apertura, chiusura, minimo, massimo;
        int64_t volume;
    };
    std::vector<Riga> righe;
    {
        auto leggi = BancaDati().prepare(QStringLiteral(
            "SELECT c.cod_giorno, c.Apertura, c.Chiusura, c.Min, c.Max, c.QtaScambiate "
            "FROM Chiusura c JOIN Giorno g ON g.cod_giorno = c.cod_giorno "
            "WHERE c.cod_titolo = ?1 AND g.Data >= ?2 AND g.Data < ?3"));
        leggi.bind(1, cod).bind(2, inizio(dataPrimoValore)).bind(3, dataSplit);
        while (leggi.next())
            righe.push_back({leggi.int64(0), leggi.real(1), leggi.real(2), leggi.real(3), leggi.real(4), leggi.int64(5)});
    }
    // Every row is computed first, so an overflow leaves the archive untouched.
    for (Riga &r : righe) {
        for (double *p : {&r.apertura, &r.chiusura, &r.minimo, &r.massimo})
            *p = Numeri::ArrotondaPrezzo(*p * k);
        r.volume = Numeri::CLng(static_cast<double>(r.volume) / k);
    }
    auto scrivi = BancaDati().prepare(QStringLiteral(
        "UPDATE Chiusura SET Apertura = ?1, Chiusura = ?2, Min = ?3, Max = ?4, QtaScambiate = ?5 "
        "WHERE cod_titolo = ?6 AND cod_giorno = ?7"));
    for (const Riga &r : righe) {
        scrivi.bind(1, r.apertura).bind(2, r.chiusura).bind(3, r.minimo).bind(4, r.massimo);
        scrivi.bind(5, r.volume).bind(6, cod).bind(7, r.giorno);
        EseguiRigoroso(scrivi);
    }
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
    const double k = fattoreK(iniziale, finale, fattore);
    TransazioneArchivio transazione;
    const int32_t righe = aggiorna(cod, dataSplit, k, dataPrimoValore);
    if (righe < 1)
        return 0;
    InserisciSplit(cod, dataSplit, iniziale, finale, fattore, dataPrimoValore);
    transazione.commit();
    return righe;
}

int32_t CancellaSplit(int16_t cod, const QDate &dataSplit, int16_t iniziale, int16_t finale, double fattore,
                      const QDate &dataPrimoValore)
{
    const double k = fattoreInverso(iniziale, finale, fattore);
    TransazioneArchivio transazione;
    const int32_t righe = aggiorna(cod, dataSplit, k, dataPrimoValore);
    EliminaSplit(cod, dataSplit);
    transazione.commit();
    return righe;
}

} // namespace DBDati
