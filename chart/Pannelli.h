#pragma once
// The pane table of a chart window: slot 1 is the price pane, slots 2 to 8
// indicator panes (at most one per kind), and the layout that stacks them
// between the slider track at the top and the date strip and scroll bar at
// the bottom. All lengths are twips.
#include "chart/PannelloGrafico.h"
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

class Pannelli {
public:
    static constexpr int16_t PrimoIndicatore = 2;
    static constexpr int16_t UltimoIndicatore = 8;
    static constexpr int32_t AltezzaIniziale = 1418;    // 2.5 cm
    static constexpr int32_t AltezzaMinimaPrezzi = 1134; // 2 cm
    static constexpr int32_t LarghezzaValori = 855;
    static constexpr int32_t AltezzaSlider = 255;
    static constexpr int32_t AltezzaPeriodo = 500;
    static constexpr int32_t AltezzaScroll = 255;

    // Where every control of the window goes.
    struct Layout {
        QRect HScroll, LblPeriodo, slgrafico;
        std::array<QRect, 9> AreaGrafico{}, LblValori{}, Dimensionatore{};
        // Inner height the window needs to give every pane its height and the
        // price pane its minimum; set only for a window that is not maximized
        // and is shorter than that.
        std::optional<int32_t> AltezzaFinestra;
    };

    explicit Pannelli(int16_t altezzaDimensionatore = 45) : AltezzaDimensionatore(altezzaDimensionatore) {}

    PannelloGrafico &operator[](int slot) { return slot_[static_cast<size_t>(slot)]; }
    const PannelloGrafico &operator[](int slot) const { return slot_[static_cast<size_t>(slot)]; }

    int16_t NumeroPannelli() const { return numeroPannelli_; }
    int16_t AltezzaDimensionatore;

    // Allocates the first free indicator slot and returns it; -1 when all are in use.
    // The caller sets its Tipo.
    int16_t AggiungiPannello();
    void RimuoviPannello(int16_t slot);
    bool EsisteIndicatore(int16_t tipo) const { return TrovaIndicatore(tipo) != -1; }
    int16_t TrovaIndicatore(int16_t tipo) const;
    int16_t TrovaPannelloLibero() const;

    // Places every control in a window whose inner area is larghezza x altezza;
    // writes the geometry of the slots. pixel is one screen pixel in twips.
    // The price pane never gets less than its minimum and no two controls
    // overlap: in a window too short for the indicator panes' heights they
    // share what is left in proportion to them (their Altezza stays as set),
    // and below even that the controls run on past the bottom edge.
    Layout CalcolaLayout(int32_t larghezza, int32_t altezza, int32_t pixel, bool massimizzata);
    // The height the last layout gave the pane of that slot.
    int32_t AltezzaMostrata(int slot) const { return mostrata_[static_cast<size_t>(slot)]; }

private:
    std::array<PannelloGrafico, 9> slot_{};
    std::array<int32_t, 9> mostrata_{};
    int16_t numeroPannelli_ = 1;
};
