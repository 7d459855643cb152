/*
 * Turns the stored results of a trading-system run into text rows for the results window. Carica
 * reads the period report first and stops with a message when it is empty. Otherwise it reads the
 * parameter rows, keeping the first as stored and formatting the rest with TestoParametro. It then
 * builds one summary row per report row. Numbers go through four-decimal text before the locale
 * format, so binary noise such as 0.30000000000000004 shows as 0.3.
 */
#include "trading/RisultatiTS.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiReport.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Formato.h"
#include "core/Numeri.h"
#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace RisultatiTS {

QString TestoNumero(std::optional<double> v)
{
    if (!v)
        return QString();
    if (!std::isfinite(*v))
        return Formato::Numero(*v);
    // Averages and sums of prices carry no more than the archive's four decimals.
    char buf[512];
    // Fixed notation with 4 decimals: 12.34999999 becomes "12.3500". 512 bytes hold the fixed text
    // of any finite double.
    const auto r = std::to_chars(buf, buf + sizeof buf, *v, std::chars_format::fixed, 4);
    if (r.ec != std::errc())
        return Formato::Numero(*v);
    return Formato::Numero(Numeri::LeggiDecimale(std::string_view(buf, static_cast<size_t>(r.ptr - buf))));
}

QString NumeroMemorizzato(float v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    // With no precision, to_chars gives the fewest digits that read back to the same float: 0.1f
    // gives "0.1", not "0.100000001".
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString TestoParametro(const QString &valore)
{
    static const QRegularExpression data(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // Group 1 is an optional prefix ending in "(", group 2 a number with a point, and group 3 an
    // optional "%)". "SI (2.5%)" splits into "SI (", "2.5" and "%)". Whole numbers such as "14"
    // have no point and are left unchanged.
    static const QRegularExpression numero(QStringLiteral("^(.*\\()?(-?\\d+\\.\\d+)(%\\))?$"));
    if (data.match(valore).hasMatch()) {
        const QDate d = QDate::fromString(valore, Qt::ISODate);
        return d.isValid() ? Formato::DataBreve(d) : valore;
    }
    const auto m = numero.match(valore);
    // Only a whole value or one in "(...%)": a number inside other text stays.
    if (!m.hasMatch() || m.captured(1).isEmpty() != m.captured(3).isEmpty())
        return valore;
    return m.captured(1) + Formato::Numero(Numeri::LeggiDecimale(m.captured(2).toStdString())) + m.captured(3);
}

Risultati Carica(int16_t cod, const QString &nome, int16_t tipo)
{
    Risultati r;
    // Only the report decides whether results exist; the parameter rows are not consulted for
    // that.
    const auto report = DBDati::ApriReportTrading(nome, tipo);
    if (report.empty()) {
        Messaggi::corrente().mostra(
            Internationalization::TraduciMessaggio(
                QStringLiteral("Non Ci sono Dati per questo Trading System. Lancia la procedura di calcolo")),
            Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
            Messaggi::Icona::Informazione);
        return r;
    }
    // Stays true on the empty path above.
    r.IsToUnload = false;
    auto st = DBDati::ApriDatiTS(cod, tipo);
    for (bool titolo = true; st.next(); titolo = false) {
        // The first row is the security's name, shown as it is.
        const QString valore = st.isNull(1) ? QString() : st.text(1);
        // Column 0 is the name and column 1 the value; a null becomes empty text. Parameter rows
        // are never red.
        r.parametri.push_back({{st.isNull(0) ? QString() : st.text(0), titolo ? valore : TestoParametro(valore)}, false});
    }
    for (const DBDati::RigaReportTrading &p : report) {
        // PercGain goes in as the report gives it, and counts are written as plain integers.
        r.sommario.push_back({{p.Giorni_TS, TestoNumero(p.SommaDiResult), QString::number(p.Operazioni),
                               TestoNumero(p.SommaDiResultGain), QString::number(p.SommaDiGain), p.PercGain,
                               TestoNumero(p.SommaDiResultLoss), QString::number(p.SommaDiLoss),
                               TestoNumero(p.MediaDiResultGain), TestoNumero(p.MediaDiResultLoss)},
                              p.SommaDiResult < 0});
    }
    return r;
}

std::vector<RigaGriglia> CaricaOperazioni(const QString &nome, int16_t tipo, const QString &giorni)
{
    std::vector<RigaGriglia> righe;
    for (const DBDati::RigaDettaglioTrading &t : DBDati::ApriDettaglioTrading(nome, tipo, giorni)) {
        // A trade with no comment gets an empty Note cell.
        righe.push_back({{t.txtDataAcq, TestoNumero(t.Valore_Acq), t.txtDataVen, TestoNumero(t.Valore_Ven), t.Perc_GL,
                          TestoNumero(t.Result), t.Commento.value_or(QString())},
                         t.Result < 0});
    }
    return righe;
}

} // namespace RisultatiTS
