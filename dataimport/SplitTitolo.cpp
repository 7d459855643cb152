#include "dataimport/SplitTitolo.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiSplit.h"
#include "core/Formato.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Numeri.h"
#include "core/SpaziValore.h"
#include "dataimport/AvvisoManutenzione.h"
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace {

QString blank() { return QStringLiteral(" "); }

// A number typed in the dialog (blanks around it already gone), or the
// message that refuses it; a control character is no blank.
std::optional<double> leggiNumero(const QString &t, QString &motivo, bool senzaGruppi = false)
{
    if (t.isEmpty()) {
        motivo = QStringLiteral("I valori non possono essere vuoti");
        return std::nullopt;
    }
    if (SpaziValore::ConControllo(t)) {
        motivo = QStringLiteral("I dati devono essere Numerici");
        return std::nullopt;
    }
    // A factor is read as every box reads a number, without grouping: "1.125"
    // in a locale whose point groups thousands is refused, never read as
    // 1125. A count reads grouping only to refuse it with its own message.
    bool ok = false;
    double valore = 0;
    if (senzaGruppi)
        ok = Formato::Leggi(t, valore);
    else
        valore = QLocale().toDouble(t, &ok);
    if (!ok) {
        motivo = QStringLiteral("I dati devono essere Numerici");
        return std::nullopt;
    }
    return valore;
}

// A share count typed in the dialog, or the message that refuses it.
std::optional<int16_t> leggiConteggio(const QString &testo, QString &motivo)
{
    const QString t = SpaziValore::SenzaSpazi(testo).toString();
    const std::optional<double> letto = leggiNumero(t, motivo);
    if (!letto)
        return std::nullopt;
    const double valore = *letto;
    // A decimal part, grouping, a leading zero, a sign or an exponent make the
    // text differ; a value past 64 bits is never a plain count either.
    if (!(std::abs(valore) < 9.2e18) || t != QString::number(static_cast<int64_t>(valore))) {
        motivo = QStringLiteral("I Valori non possono contenere la virgola");
        return std::nullopt;
    }
    // A count of none or fewer would leave the prices as they are, or turn them negative.
    if (valore < 1 || valore > std::numeric_limits<int16_t>::max()) {
        motivo = QStringLiteral("Il numero di azioni deve essere compreso tra 1 e 32767");
        return std::nullopt;
    }
    return static_cast<int16_t>(valore);
}

std::optional<double> leggiFattore(const QString &testo, QString &motivo)
{
    const std::optional<double> valore = leggiNumero(SpaziValore::SenzaSpazi(testo).toString(), motivo, true);
    if (!valore)
        return std::nullopt;
    // The volumes are divided by it, it is stored in single precision, and
    // below zero it would make prices and volumes negative.
    const float singolo = static_cast<float>(*valore);
    if (!(*valore > 0 && singolo > 0 && singolo <= std::numeric_limits<float>::max())) {
        motivo = QStringLiteral("Il fattore moltiplicativo deve essere maggiore di zero");
        return std::nullopt;
    }
    return valore;
}

// The refusal of a split, or of its undo, that would take a price where the
// archive cannot hold it.
void rifiutaPrezzo(const DBDati::PrezzoSplitNonAmmesso &e)
{
    const QLocale locale;
    Messaggi::corrente().mostra(
        Internationalization::TraduciMessaggio(
            QStringLiteral("Il prezzo {1} del giorno {2} diventerebbe {3}: l'archivio tiene prezzi fino a {4} con "
                           "quattro decimali. Nulla è stato cambiato."),
            QString(), locale.toString(e.prezzo, 'g', 10), Formato::DataBreve(e.giorno),
            locale.toString(e.risultato, 'g', 10), locale.toString(Numeri::PrezzoMassimo, 'f', 4)),
        Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
        Messaggi::Icona::Avviso);
}

} // namespace

QString SplitTitolo::Chiave(const QDate &data) { return QStringLiteral("KEY_") + data.toString(QStringLiteral("yyyyMMdd")); }

QDate SplitTitolo::DataDaChiave(const QString &chiave)
{
    return QDate(chiave.mid(4, 4).toInt(), chiave.mid(8, 2).toInt(), chiave.mid(10, 2).toInt());
}

QString SplitTitolo::TestoFattore(double fattore)
{
    // The single-precision value the record holds, with its own shortest
    // digits, in the user's locale: typed back as shown, it is the same factor.
    const float f = static_cast<float>(fattore);
    QString t;
    for (int cifre = 1; cifre <= 9; ++cifre) {
        t = QString::number(static_cast<double>(f), 'g', cifre);
        if (static_cast<float>(t.toDouble()) == f)
            break;
    }
    const QLocale locale;
    t.replace(u'.', locale.decimalPoint());
    t.replace(u'-', locale.negativeSign());
    return t;
}

QString SplitTitolo::FattorePredefinito() { return QLocale().toString(1.0, 'f', 1); }

std::vector<RigaSplit> SplitTitolo::Elenco() const
{
    std::vector<RigaSplit> righe;
    auto st = DBDati::ApriSplitTitolo(cod_);
    while (st.next()) {
        const QDate data = st.date(st.columnIndex(QStringLiteral("DataSplit")));
        const int iniziale = st.value(QStringLiteral("NumAzioniIniziale")).toInt();
        const int finale = st.value(QStringLiteral("NumAzioniFinale")).toInt();
        const int cPrimo = st.columnIndex(QStringLiteral("DataPrimoValore"));
        const double fattore = st.value(QStringLiteral("FattoreMoltiplicativo")).toDouble();
        RigaSplit r;
        r.chiave = Chiave(data);
        r.dataSplit = Formato::DataBreve(data);
        r.rapporto = finale > 0 ? QString::number(finale) + QStringLiteral(" : ") + QString::number(iniziale) : blank();
        r.fattore = finale > 0 ? blank() : TestoFattore(fattore);
        const QDate inizio = st.isNull(cPrimo) ? QDate() : st.date(cPrimo);
        const bool conInizio = inizio.isValid() && inizio != DBDati::PrimaDataSplit();
        r.dataStart = conInizio ? Formato::DataBreve(inizio) : blank();
        r.ordinamento = {Globale::ChiaveData(data), r.rapporto,
                         finale > 0 ? QString() : Globale::ChiaveNumero(static_cast<float>(fattore)), conInizio ? Globale::ChiaveData(inizio) : QString()};
        righe.push_back(r);
    }
    return righe;
}

SplitTitolo::Esito SplitTitolo::Registra(const NuovoSplit &split) const
{
    if (DBDati::EsisteSplit(cod_, split.dataSplit)) {
        AvvisoManutenzione::informa(QStringLiteral("Uno split per questa data già esiste"));
        return Esito::Rifiutato;
    }
    int16_t iniziale = 0, finale = 0;
    double fattore = 1;
    QString motivo;
    if (split.rapporto) {
        const auto f = leggiConteggio(split.numAzioniFinale, motivo);
        const auto i = motivo.isEmpty() ? leggiConteggio(split.numAzioniIniziale, motivo) : std::nullopt;
        if (!motivo.isEmpty()) {
            AvvisoManutenzione::informa(motivo);
            return Esito::Rifiutato;
        }
        finale = *f;
        iniziale = *i;
    } else {
        const auto f = leggiFattore(split.fattore, motivo);
        if (!f) {
            AvvisoManutenzione::informa(motivo);
            return Esito::Rifiutato;
        }
        fattore = *f;
    }
    // The rescaling and the record go together: one transaction.
    int32_t righe = 0;
    try {
        righe = DBDati::RegistraSplit(cod_, split.dataSplit, iniziale, finale, fattore, split.dataPrimoValore);
    } catch (const DBDati::PrezzoSplitNonAmmesso &e) {
        rifiutaPrezzo(e);
        return Esito::Rifiutato;
    }
    if (righe > 0) {
        AvvisoManutenzione::informaConTitolo(QStringLiteral("Split Correttamente eseguito."), QStringLiteral("Split"));
        return Esito::Registrato;
    }
    AvvisoManutenzione::informa(QStringLiteral("Nessuno Split eseguito. Il periodo non è corretto"));
    return Esito::NessunaRiga;
}

bool SplitTitolo::Annulla(const QString &chiave) const
{
    const QDate data = DataDaChiave(chiave);
    QDate inizio;
    int16_t iniziale = 0, finale = 0;
    double fattore = 1;
    {
        auto st = DBDati::ApriSplitData(cod_, data);
        if (!data.isValid() || !st.next()) {
            AvvisoManutenzione::errore(QStringLiteral("Errore nella selezione dello split."), QStringLiteral("Errore"));
            return false;
        }
        const int cPrimo = st.columnIndex(QStringLiteral("DataPrimoValore"));
        inizio = st.isNull(cPrimo) ? DBDati::PrimaDataSplit() : st.date(cPrimo);
        iniziale = static_cast<int16_t>(st.value(QStringLiteral("NumAzioniIniziale")).toInt());
        finale = static_cast<int16_t>(st.value(QStringLiteral("NumAzioniFinale")).toInt());
        fattore = st.value(QStringLiteral("FattoreMoltiplicativo")).toDouble();
    }
    try {
        if (iniziale > 0)
            DBDati::CancellaSplit(cod_, data, iniziale, finale, 1, inizio);
        else
            DBDati::CancellaSplit(cod_, data, 0, 0, fattore, inizio);
    } catch (const DBDati::PrezzoSplitNonAmmesso &e) {
        rifiutaPrezzo(e);
        return false;
    }
    AvvisoManutenzione::informa(QStringLiteral("Split Eliminato Correttamente."));
    return true;
}
