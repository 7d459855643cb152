/*
 * Builds and fills the alarm grid. CaricaRighe asks the database, type by type, which securities
 * have stored runs, and makes one labelled row for each. CalcolaAllarmi walks the rows under a
 * progress window. For each row, calcolaRiga fetches the best stored period, turns its text into a
 * configured trading system, runs that system's last-day check on the security, and maps the
 * signal to an action text and a colour. A period that cannot be read, or a check that throws a
 * std::exception, marks the row "ERROR" instead of stopping the scan.
 */
#include "trading/Allarmi.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiReport.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Titolo.h"
#include "trading/MelTS.h"
#include "trading/RsiTS.h"
#include "trading/SimpleTS.h"
#include <cmath>
#include <memory>
#include <stdexcept>

namespace Allarmi {
namespace {
QString tr(const char *testo) { return Internationalization::TraduciMessaggio(QString::fromUtf8(testo)); }

QString etichetta(int16_t tipo)
{
    // Only the moving-average label is translated. Any type that matches neither constant is
    // labelled RSI.
    switch (tipo) {
    case SimpleTS::Tipo:
        return tr("MEDIE MOBILI");
    case MelTS::Tipo:
        return QStringLiteral("MELTS");
    default:
        return QStringLiteral("RSI");
    }
}

// The leading whole number of a stored period, as the old text-to-number
// conversion read it; a text without one is refused.
int16_t periodo(const QString &testo)
{
    // The text is trimmed and then rounded. For example, " 14.6 " gives 15, while "abc" or an
    // empty text throws.
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok || v < -32768.5 || v > 32767.5)
        throw std::runtime_error("stored period is not a number");
    return static_cast<int16_t>(std::nearbyint(v));
}

// The system of the type set for the check of a stored period, stop loss off
// and exponential averages.
std::unique_ptr<SistemaTrading> sistema(int16_t tipo, const QString &giorni)
{
    switch (tipo) {
    case SimpleTS::Tipo: {
        auto ts = std::make_unique<SimpleTS>();
        ts->setGiorniMediaMobileCheck(periodo(giorni));
        ts->STSStopLoss().setIsAttivo(false);
        ts->setTipoMediaMobileCheck(1);
        return ts;
    }
    case MelTS::Tipo: {
        auto ts = std::make_unique<MelTS>();
        // A MelTS period is stored as "short,long". For example, "5,20" gives a short period of 5
        // and a long one of 20.
        const qsizetype virgola = giorni.indexOf(QLatin1Char(','));
        if (virgola < 0)
            throw std::runtime_error("stored pair without a comma");
        ts->setGiorniCortaCheck(periodo(giorni.left(virgola)));
        ts->setGiorniLungaCheck(periodo(giorni.mid(virgola + 1)));
        ts->MeltsStopLoss().setIsAttivo(false);
        ts->setTipoMediaMobileCheck(1);
        return ts;
    }
    // The RSI system takes only its period; no average type is set.
    default: {
        auto ts = std::make_unique<RsiTS>();
        ts->setGiorniRSICheck(periodo(giorni));
        ts->RSIStopLoss().setIsAttivo(false);
        return ts;
    }
    }
}

void calcolaRiga(RigaAllarme &riga, const std::function<void(const QString &)> &stato)
{
    // The system keeps a pointer to this Titolo, so it is declared outside the try block to
    // outlive ts.
    Titolo titolo;
    if (stato)
        stato(tr("Elaborazione di") + u' ' + riga.nome);
    titolo.setNome(riga.nome);
    const auto giorni = DBDati::MigliorPeriodoTrading(riga.nome, riga.tipo);
    // With no stored period the row returns before the reset below, so its earlier period and date
    // stay as they were.
    if (!giorni) {
        riga.azione = QStringLiteral("NO DATA");
        riga.colore = ColoreAzione::Blu;
        return;
    }
    riga.giorni = *giorni;
    // The date is cleared before the check, so a check that throws leaves no date from a previous
    // scan.
    riga.data = QDate();
    riga.testoData.clear();
    try {
        auto ts = sistema(riga.tipo, riga.giorni);
        ts->setTitolo(&titolo);
        QDate d;
        const int32_t segnale = ts->CheckLastDay(d);
        riga.data = d;
        riga.testoData = Formato::DataBreve(d);
        // Signal 1 means buy (red) and 2 means sell (green). Any other value gives "NO ACTION" and
        // leaves the row's colour as it was.
        if (segnale == 1) {
            riga.azione = QStringLiteral("BUY");
            riga.colore = ColoreAzione::Rosso;
        } else if (segnale == 2) {
            riga.azione = QStringLiteral("SELL");
            riga.colore = ColoreAzione::Verde;
        } else {
            riga.azione = QStringLiteral("NO ACTION");
        }
    } catch (const std::exception &) {
        riga.azione = QStringLiteral("ERROR");
        riga.colore = ColoreAzione::Blu;
    }
}
} // namespace

std::vector<RigaAllarme> CaricaRighe()
{
    std::vector<RigaAllarme> righe;
    // Rows are grouped by type in this order, and within a type they follow the query's order.
    for (int16_t tipo : {SimpleTS::Tipo, MelTS::Tipo, RsiTS::Tipo}) {
        auto st = DBDati::ApriTitoliConTS(tipo);
        while (st.next()) {
            RigaAllarme r;
            r.tipo = tipo;
            r.etichetta = etichetta(tipo);
            r.nome = st.value(QStringLiteral("desc_Titolo")).toString();
            righe.push_back(r);
        }
    }
    // The notice appears only when all three queries are empty. The empty vector is still
    // returned.
    if (righe.empty())
        Messaggi::corrente().mostra(tr("Per usufruire degli allarmi è necessario calcolare dei trading system in modo da "
                                       "determinare i valori ottimizzati per il titolo"),
                                    tr("Attenzione"), Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
    return righe;
}

std::vector<RigaAllarme> &CalcolaAllarmi(std::vector<RigaAllarme> &righe, Progresso &progresso,
                                         const std::function<void(const QString &)> &stato)
{
    // The grid's rows plus its header row.
    progresso.Intervallo(0, static_cast<int64_t>(righe.size()) + 1);
    // Step 1 stands for the header, and row r reports r + 2. For example, 3 rows give the range
    // 0..4 and the steps 1, 2, 3, 4.
    progresso.StepEseguiti(1);
    for (size_t r = 0; r < righe.size(); ++r) {
        calcolaRiga(righe[r], stato);
        progresso.StepEseguiti(static_cast<int64_t>(r) + 2);
        // A cancel request is checked only after a whole row. "Yes" stops and leaves later rows
        // untouched; "No" clears the flag and goes on with the next row.
        if (progresso.Annullato()) {
            const auto risposta = Messaggi::corrente().mostra(tr("Sei sicuro di voler terminare l'elaborazione?"),
                                                              tr("Attenzione"), Messaggi::Pulsanti::SiNo,
                                                              Messaggi::Icona::Domanda);
            if (risposta == Messaggi::Risposta::Si)
                break;
            progresso.AzzeraAnnullato();
        }
    }
    return righe;
}

} // namespace Allarmi
