/*
 * Holds one security's daily series and the trend lines drawn on it, together with the window of
 * days a chart shows. setNome clears the trends and loads everything through CaricaTitolo.
 * CaricaTitolo reads the archive rows, hands them to CaricaRighe to build the day list and the
 * overall extremes, then reads the trends. ReloadTitle reloads the days but keeps the trends in
 * memory, re-indexing their ends by date. Day indexes are 1-based throughout, with 0 meaning no
 * day, and CalcolaMaxMinRelativi derives the visible range from startDay_ and dayVisible_, caching
 * it until the window changes or the days are reloaded.
 */
#include "core/Titolo.h"
#include "core/DBDatiGrafico.h"
#include "core/DBDatiQuery.h"
#include "core/Formato.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <QLocale>
#include <cmath>
#include <limits>
#include <vector>

// Ascending steps, with the last value written twice.
const std::array<float, Titolo::NumeroPassiScala> Titolo::passiScala_ = {
    0.05f, 0.1f, 0.2f, 0.25f, 0.5f, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000,
    50000, 100000, 200000, 500000, 1000000, 2000000, 2500000, 5000000, 10000000, 15000000, 20000000,
    25000000, 30000000, 40000000, 50000000, 100000000, 150000000, 200000000, 200000000};

namespace {
QString percentuale(double frazione)
{
    // Formatted with the current locale: 0.5 gives "50.00%" with an English locale.
    return QLocale().toString(frazione * 100.0, 'f', 2) + QLatin1Char('%');
}

int32_t volumeInMigliaia(double volume)
{
    // nearbyint rounds exact halves to the even neighbour.
    const double v = std::nearbyint(volume / 1000.0);
    // For example, 2500 becomes 2 and 3500 becomes 4; results beyond the int32 range are clamped
    // to its ends.
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace

Titolo::Titolo()
{
    // Month abbreviations in the current locale, with index 0 for January; only the first letter
    // is raised to upper case.
    const QLocale locale;
    for (int m = 1; m <= 12; ++m) {
        QString nome = locale.toString(QDate(2000, m, 1), QStringLiteral("MMM"));
        if (!nome.isEmpty())
            nome[0] = nome[0].toUpper();
        nomiMesi_[static_cast<size_t>(m - 1)] = nome;
    }
}

void Titolo::setNome(const QString &nome)
{
    QString n = nome;
    // One trailing ".." is removed: "ABC.." becomes "ABC".
    if (n.endsWith(QStringLiteral("..")))
        n.chop(2);
    // A new name is a new security: nothing of the previous one is kept.
    trends_.RemoveAll();
    // Reset so that a name the archive does not know leaves the code at 0, because CaricaTitolo
    // only sets it when the name is found.
    codtitolo_ = 0;
    nome_ = n;
    CaricaTitolo(true);
}

void Titolo::ReloadTitle()
{
    // The indicators are recalculated by their owner, the chart window.
    if (nome_.isEmpty())
        return;
    // Pin every trend end to the date of its day so that it finds its day again
    // among the reloaded ones; an end outside the days keeps its index.
    std::vector<bool> segue;
    // Two entries per trend, start then end, read back in the same order below;
    // CaricaTitolo(false) leaves trends_ untouched between the two loops.
    for (Trend &t : trends_)
        for (Punto *p : {&t.PuntoIniziale, &t.PuntoFinale})
            segue.push_back(FissaGiorno(*p));
    CaricaTitolo(false);
    size_t k = 0;
    for (Trend &t : trends_) {
        for (Punto *p : {&t.PuntoIniziale, &t.PuntoFinale}) {
            // Ends that could not be pinned keep their old index, even if the days moved under it.
            if (segue[k++])
                p->idx = Data2IdxEnhanced(p->Giorno);
        }
    }
}

void Titolo::CaricaTitolo(bool leggiTrends)
{
    CursoreAttesa attesa;
    inCorso(QString());
    eseguito(QString());

    // A name that is not found leaves codtitolo_ as it was.
    const QVariant codice = DBDati::LeggiCodTitoloPerNome(nome_);
    if (!codice.isNull())
        codtitolo_ = static_cast<int16_t>(codice.toLongLong());

    // Room for the longest security a chart keeps, reserved at once: a buffer
    // that grows copies itself and touches fresh pages at every step, while
    // capacity never written costs no memory.
    std::vector<RigaArchivio> righe;
    righe.reserve(::DayDates::MaxGiorni);
    {
        using namespace DBDati;
        // The inner block finalizes the statement before the rows are processed.
        SqlStatement st = ApriDatiTitolo(nome_);
        while (st.next())
            righe.push_back({st.date(DT_Data), st.real(DT_Apertura), st.real(DT_Chiusura), st.real(DT_Massimo),
                             st.real(DT_Minimo), st.real(DT_Volume)});
    }
    CaricaRighe(righe);

    inCorso(QStringLiteral("Loading Trends..."));
    // Only setNome reads trends from the archive; a reload keeps the ones in memory, which may not
    // have been saved.
    if (leggiTrends)
        CaricaTrends();
    inCorso(QStringLiteral("Trends Loaded"));
    eseguito(QStringLiteral("Step 3/4 completato"));
}

void Titolo::CaricaRighe(const std::vector<RigaArchivio> &righe)
{
    giorni_.RemoveAll();
    cache_ = CacheMaxMinRelativi{};
    // Sentinels that the first kept day replaces; when no day is kept they stay as they are.
    massimo_ = -1;
    minimo_ = 1000000000;
    volumeMassimo_ = -1;

    const size_t totale = righe.size();
    inCorso(QStringLiteral("Loading Data...") + percentuale(0));

    // A day index is 16-bit: of a longer series the most recent days are kept.
    auto tenuta = [](const RigaArchivio &r) { return r.Apertura > 0 && r.Data.isValid(); };
    // Counts kept rows beyond MaxGiorni, in the archive's order. With 10 rows too many it starts
    // at 10: the first 10 kept rows see 10 down to 1 and are skipped, and the 11th sees 0 and is
    // added. With fewer rows it is negative and nothing is skipped. Rows that tenuta drops are
    // neither counted nor added.
    int64_t daSaltare = -::DayDates::MaxGiorni;
    for (const RigaArchivio &r : righe)
        daSaltare += tenuta(r) ? 1 : 0;

    giorni_.reserve(static_cast<int>(std::min<size_t>(totale, ::DayDates::MaxGiorni)));
    size_t contate = 0;
    for (const RigaArchivio &r : righe) {
        if (tenuta(r) && daSaltare-- <= 0) {
            giorni_.Add(r.Data, static_cast<float>(r.Apertura), static_cast<float>(r.Chiusura),
                        static_cast<float>(r.Massimo), static_cast<float>(r.Minimo), volumeInMigliaia(r.Volume));
            if (r.Massimo > massimo_)
                massimo_ = static_cast<float>(r.Massimo);
            if (r.Minimo < minimo_)
                minimo_ = static_cast<float>(r.Minimo);
            // Compared in unrounded thousands, then stored rounded like the days' volumes.
            if (r.Volume / 1000.0 > volumeMassimo_)
                volumeMassimo_ = volumeInMigliaia(r.Volume);
        }
        // Progress is reported every 100 rows read, kept or not; totale is at least 100 here, so
        // it is never zero.
        if (++contate % 100 == 0 && StepInCorso)
            inCorso(QStringLiteral("Loading Data...") + percentuale(static_cast<double>(contate) / totale));
    }
    inCorso(QStringLiteral("Loaded....100.00%"));
    eseguito(QStringLiteral("Step 1/4 completato"));

    // The whole series becomes visible, starting from day 1.
    dayVisible_ = static_cast<int16_t>(giorni_.Count());
    startDay_ = 1;

    inCorso(QStringLiteral("Calcolo Variazioni"));
    giorni_.CalcolaVariazioni();
    inCorso(QStringLiteral("Calcolo Variazioni 100%"));
    eseguito(QStringLiteral("Step 2/4 completato"));
}

void Titolo::CaricaTrends()
{
    using namespace DBDati;
    SqlStatement st = ApriTrendTitolo(nome_);
    while (st.next()) {
        Punto inizio;
        inizio.ValorePunto.Valore = static_cast<float>(st.real(TT_ValoreInizio));
        inizio.Giorno = st.date(TT_GiornoInizio);
        // A date that is not among the loaded days gives index 0.
        inizio.idx = Data2IdxEnhanced(inizio.Giorno);
        Punto fine;
        fine.ValorePunto.Valore = static_cast<float>(st.real(TT_ValoreFine));
        fine.Giorno = st.date(TT_GiornoFine);
        fine.idx = Data2IdxEnhanced(fine.Giorno);
        // A NULL colour is read as 0.
        const int32_t colore = st.isNull(TT_Colore) ? 0 : static_cast<int32_t>(st.int64(TT_Colore));
        trends_.Add(inizio, fine, colore, st.int64(TT_Infinito) != 0);
    }
}

void Titolo::SalvaTrends()
{
    int falliti = 0;
    std::vector<DBDati::RigaTrend> righe;
    righe.reserve(static_cast<size_t>(trends_.Count()));
    for (Trend &t : trends_) {
        // The dates follow the days the ends were moved to; a line counts once.
        const bool inizio = FissaGiorno(t.PuntoIniziale);
        if (!FissaGiorno(t.PuntoFinale) || !inizio)
            ++falliti;
        righe.push_back({t.PuntoIniziale.Giorno, t.PuntoIniziale.ValorePunto.Valore, t.PuntoFinale.Giorno,
                         t.PuntoFinale.ValorePunto.Valore, t.colore, t.Infinito});
    }
    // One transaction: a failing line leaves the saved lines as they were.
    DBDati::SalvaTrendTitolo(Globale::TogliSpazi(nome_), codtitolo_, righe);
    // The count is of lines with at least one unpinned end, and the message comes after the save,
    // which also writes those lines with their old dates.
    if (falliti > 0)
        Messaggi::corrente().mostra(
            Internationalization::TraduciConteggio(falliti,
                                                   QStringLiteral("Si è verificato un errore salvando {1} trend"),
                                                   QStringLiteral("Si sono verificati errori salvando {1} trend"),
                                                   Formato::Conteggio(falliti)),
            Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
            Messaggi::Icona::Informazione);
}

bool Titolo::FissaGiorno(Punto &p) const
{
    // Indexes run from 1 to Count; 0, or anything past the last day, fails without changing the
    // point.
    if (p.idx < 1 || p.idx > giorni_.Count())
        return false;
    p.Giorno = giorni_.Item(p.idx).Data;
    return true;
}

void Titolo::setStartDay(int16_t vNewValue)
{
    if (vNewValue == startDay_)
        return;
    startDay_ = vNewValue;
    // Days of margin past the last day. With 100 days, 50 visible and start 51 it is 51 + 50 + 2 -
    // 100 = 3; start 40 gives -8, which is clamped to 0. An unchanged start returns early and
    // keeps the previous offset.
    const int offset = startDay_ + dayVisible_ + 3 - 1 - giorni_.Count();
    offsetDestra_ = static_cast<int16_t>(offset < 0 ? 0 : offset);
}

BarraScorrimento Titolo::VisualizzaUltimiGG(int32_t NumGiorni)
{
    const int n = giorni_.Count();
    // For example, 500 days and NumGiorni 100 give dayVisible_ 100 and startDay_ 401, so the
    // window ends on the last day; asking for more days than exist shows them all from day 1.
    if (NumGiorni > n) {
        dayVisible_ = static_cast<int16_t>(n);
        startDay_ = 1;
    } else {
        dayVisible_ = static_cast<int16_t>(NumGiorni);
        startDay_ = static_cast<int16_t>(n - NumGiorni + 1);
    }
    BarraScorrimento barra;
    barra.Minimo = 1;
    // The bar's range ends at the start of the last full window.
    barra.Massimo = startDay_;
    barra.Valore = startDay_;
    struct Passi { int fino; int piccolo; int grande; };
    static constexpr Passi passi[] = {{59, 1, 10}, {119, 1, 20}, {179, 5, 40}, {239, 10, 60}};
    barra.PassoPiccolo = 20;
    barra.PassoGrande = 120;
    // The first band that holds dayVisible_ sets the steps: 100 days fall in the 119 band, giving
    // 1 and 20; above 239 days the 20 and 120 set above stay.
    for (const Passi &p : passi) {
        if (dayVisible_ <= p.fino) {
            barra.PassoPiccolo = p.piccolo;
            barra.PassoGrande = p.grande;
            break;
        }
    }
    // Matches setStartDay's formula for a window ending on the last day: startDay + dayVisible - 1
    // = n gives 3.
    offsetDestra_ = 3;
    return barra;
}

void Titolo::CalcolaMaxMinRelativi(bool SoloRelativi, AmpliamentiScala *ampliamenti)
{
    const int n = giorni_.Count();
    // When all days are visible, or the window is not asked for, the overall extremes stand.
    if (dayVisible_ >= n || !SoloRelativi) {
        massimoRel_ = massimo_;
        minimoRel_ = minimo_;
        volumeMassimoRel_ = volumeMassimo_;
    } else {
        const bool bande = ampliamenti && ampliamenti->BollingerPresenti();
        // CaricaRighe clears the cache, so a hit always refers to the current days.
        if (cache_.BollingerPresenti == bande && cache_.DayVisible == dayVisible_ && cache_.StartDay == startDay_) {
            massimoRel_ = cache_.MassimoRel;
            minimoRel_ = cache_.MinimoRel;
            // The volume went through a float in the cache and is rounded back.
            volumeMassimoRel_ = static_cast<int32_t>(std::nearbyint(cache_.VolumeMassimoRel));
        } else {
            // Started crossed, each at the other's overall extreme, so the visible days set them.
            massimoRel_ = minimo_;
            minimoRel_ = massimo_;
            volumeMassimoRel_ = 0;
            const int primo = std::max(1, static_cast<int>(startDay_));
            // The window runs from startDay_ to startDay_ + dayVisible_ - 1, clipped to the loaded
            // days; g is 0-based, hence i - 1.
            const int ultimo = std::min(n, startDay_ + dayVisible_ - 1);
            const DayDate *g = giorni_.data();
            for (int i = primo; i <= ultimo; ++i) {
                const DayDate &d = g[i - 1];
                if (d.Massimo > massimoRel_)
                    massimoRel_ = d.Massimo;
                if (d.Minimo < minimoRel_)
                    minimoRel_ = d.Minimo;
                if (d.Volume > volumeMassimoRel_)
                    volumeMassimoRel_ = d.Volume;
            }
            if (bande) {
                const LimitiValori b = ampliamenti->LimitiBollinger(dayVisible_, startDay_);
                if (b.Massimo > massimoRel_)
                    massimoRel_ = b.Massimo;
                if (b.Minimo < minimoRel_)
                    minimoRel_ = b.Minimo;
            }
            cache_.BollingerPresenti = bande;
            cache_.StartDay = startDay_;
            cache_.DayVisible = dayVisible_;
            cache_.MassimoRel = massimoRel_;
            cache_.MinimoRel = minimoRel_;
            cache_.VolumeMassimoRel = static_cast<float>(volumeMassimoRel_);
        }
        // Notes move without touching the window, so they are applied on every call.
        if (ampliamenti) {
            const LimitiValori note = ampliamenti->LimitiNote();
            if (note.Massimo > massimoRel_)
                massimoRel_ = note.Massimo;
            if (note.Minimo < minimoRel_)
                minimoRel_ = note.Minimo;
        }
    }
    // A flat range is widened by 1 each way, so 10..10 becomes 9..11 and the scale never has zero
    // height.
    if (minimoRel_ == massimoRel_) {
        minimoRel_ -= 1;
        massimoRel_ += 1;
    }
}

int16_t Titolo::Data2IdxEnhanced(const QDate &D) const
{
    const int n = giorni_.Count();
    // No days, or no valid date, gives 0, the index of no day.
    if (n == 0 || !D.isValid())
        return 0;
    const DayDate *g = giorni_.data();
    // Interpolates from the date's offset. With 250 days spanning 365 calendar days, a date 73
    // days after the first guesses round(73 × 250 / 365) = 50. The guess is clamped to 1..n, and
    // the list is then scanned from it toward the date.
    const int64_t span = g[0].Data.daysTo(g[n - 1].Data);
    const int64_t off = g[0].Data.daysTo(D);
    int64_t guess = 1;
    if (span != 0)
        guess = static_cast<int64_t>(std::nearbyint(static_cast<double>(off * n) / static_cast<double>(span)));
    guess = std::clamp<int64_t>(guess, 1, n);
    const int i0 = static_cast<int>(guess);
    if (g[i0 - 1].Data == D)
        return static_cast<int16_t>(i0);
    if (g[i0 - 1].Data > D) {
        for (int i = i0; i >= 1; --i)
            if (g[i - 1].Data == D)
                return static_cast<int16_t>(i);
    } else {
        for (int i = i0; i <= n; ++i)
            if (g[i - 1].Data == D)
                return static_cast<int16_t>(i);
    }
    // A date that falls between loaded days, or outside them, gives 0.
    return 0;
}
