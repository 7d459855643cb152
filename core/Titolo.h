#pragma once
#include "core/AmpliamentiScala.h"
#include "core/BarraScorrimento.h"
#include "core/DayDates.h"
#include "core/Trends.h"
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// One security in memory: name, archive code, days, extremes, the window of
// days the chart shows, drawing styles and trend lines.
//
// The indicator collections and single indicators of a security live in the
// indicators library and the text notes in the chart library, above core; the
// chart window owns them beside its Titolo and hands them to it where needed
// (AmpliamentiScala for the scale limits).
class Titolo {
public:
    static constexpr int NumeroPassiScala = 38;

    Titolo();
    Titolo(const Titolo &) = delete;
    Titolo &operator=(const Titolo &) = delete;

    // Progress of the load: the text of the running step and of a finished step.
    std::function<void(const QString &)> StepInCorso;
    std::function<void(const QString &)> StepEseguito;

    // Setting the name loads the security from the open archive; a trailing ".."
    // is dropped. Archive errors reach the caller.
    void setNome(const QString &nome);
    const QString &nome() const { return nome_; }
    // Reloads days and extremes after the daily values or splits were edited;
    // the trend lines in memory are kept (none read twice) and follow their
    // dates. The owner of the indicators recalculates them afterwards.
    void ReloadTitle();

    // One daily row as the archive gives it.
    struct RigaArchivio {
        QDate Data;
        double Apertura, Chiusura, Massimo, Minimo, Volume; // volume in units
    };
    // Replaces the days with the rows whose open is above 0 (volume in
    // thousands) and sets the extremes, the window and the daily changes.
    // Used by the load; also builds a security without an archive.
    void CaricaRighe(const std::vector<RigaArchivio> &righe);

    QString codtitolo() const { return QString::number(codtitolo_); }
    int16_t CodiceTitolo() const { return codtitolo_; }

    ::DayDates &DayDates() { return giorni_; }
    const ::DayDates &DayDates() const { return giorni_; }
    ::Trends &Trends() { return trends_; }
    const ::Trends &Trends() const { return trends_; }

    float Massimo() const { return massimo_; }
    float Minimo() const { return minimo_; }
    int32_t VolumeMassimo() const { return volumeMassimo_; }

    int16_t GraphStyle() const { return graphStyle_; }
    void setGraphStyle(int16_t v) { graphStyle_ = v; }
    int16_t VolumeGraphStyle() const { return volumeGraphStyle_; }
    void setVolumeGraphStyle(int16_t v) { volumeGraphStyle_ = v; }

    // Visible window: days StartDay .. StartDay + DayVisible - 1 (1-based), plus
    // OffsetVisibileADestra empty slots on the right.
    int16_t StartDay() const { return startDay_; }
    void setStartDay(int16_t vNewValue);
    int16_t DayVisible() const { return dayVisible_; }
    int16_t OffsetVisibileADestra() const { return offsetDestra_; }
    // Shows the last NumGiorni days; returns how to set the scroll bar.
    BarraScorrimento VisualizzaUltimiGG(int32_t NumGiorni);

    // Scale limits of the price and volume panes, over all days or, with
    // SoloRelativi, over the shown days widened by bands and notes.
    void CalcolaMaxMinRelativi(bool SoloRelativi, AmpliamentiScala *ampliamenti = nullptr);
    float MassimoRel() const { return massimoRel_; }
    float MinimoRel() const { return minimoRel_; }
    int32_t VolumeMassimoRel() const { return volumeMassimoRel_; }
    // Forgets the cached visible-range limits (e.g. bands of another period).
    void AzzeraCacheMaxMin() { cache_ = CacheMaxMinRelativi{}; }

    // Index of the day with date D, 0 when the security has no such day.
    int16_t Data2IdxEnhanced(const QDate &D) const;

    // Replaces the saved trend lines of the security with those in memory.
    void SalvaTrends();

    // Candidate label steps of the value strip, 1 to 38.
    static float PassiScala(int i) { return passiScala_[static_cast<size_t>(i - 1)]; }
    // Short month names of the date strip, 1 to 12.
    const QString &NomiMesi(int m) const { return nomiMesi_[static_cast<size_t>(m - 1)]; }

private:
    struct CacheMaxMinRelativi {
        int16_t StartDay = 0;
        int16_t DayVisible = 0;
        float MassimoRel = 0;
        float MinimoRel = 0;
        float VolumeMassimoRel = 0;
        bool BollingerPresenti = false;
    };

    void CaricaTitolo(bool leggiTrends);
    void CaricaTrends();
    // Gives a trend end the date of its day; an end outside the days keeps
    // its date and gives false.
    bool FissaGiorno(Punto &p) const;
    void inCorso(const QString &t) { if (StepInCorso) StepInCorso(t); }
    void eseguito(const QString &t) { if (StepEseguito) StepEseguito(t); }

    static const std::array<float, NumeroPassiScala> passiScala_;

    QString nome_;
    ::DayDates giorni_;
    float massimo_ = 0;
    float minimo_ = 0;
    int16_t dayVisible_ = 0;
    int16_t startDay_ = 0;
    int16_t graphStyle_ = 0;
    int16_t volumeGraphStyle_ = 2;
    int32_t volumeMassimo_ = 0;
    int32_t volumeMassimoRel_ = 0;
    float massimoRel_ = 0;
    float minimoRel_ = 0;
    int16_t codtitolo_ = 0;
    std::array<QString, 12> nomiMesi_;
    ::Trends trends_;
    int16_t offsetDestra_ = 0;
    CacheMaxMinRelativi cache_;
};
