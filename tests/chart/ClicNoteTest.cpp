#include "ArchivioGrafico.h"
#include "chart/CoordinateGrafico.h"
#include "chart/Grafico.h"
#include "chart/MouseGrafico.h"

using namespace archivio_grafico;

namespace {
class ClicNote : public ArchivioGrafico {
protected:
    void SetUp() override {
        ArchivioGrafico::SetUp();
        titolo(1, "ACME", giorni(QDate(2004, 1, 5), 40));
        g_.resize(800, 600);
        g_.setNometitolo("ACME");
    }
    Grafico g_;
};
} // namespace

// A click on the price pane in the note state places a note there and goes
// back to selecting; a click while selecting drops the note selection.
TEST_F(ClicNote, ClickOnThePricePanePlacesAndDeselectsNotes)
{
    const float x = CoordinateGrafico(g_.titolo()).Idx2X(10);
    g_.StatoGraficoTitolo = MouseGrafico::NuovoTesto;
    g_.mouse().AreaGrafico_MouseDown(1, MouseGrafico::Sinistro, 0, x, 11);
    g_.mouse().AreaGrafico_MouseUp(1, MouseGrafico::Sinistro, 0, x, 11);
    ASSERT_EQ(g_.testi().Count(), 1);
    EXPECT_EQ(g_.StatoGraficoTitolo, MouseGrafico::Seleziona);

    g_.testi().setSelezionato(1);
    g_.mouse().AreaGrafico_MouseDown(1, MouseGrafico::Sinistro, 0, x, 11);
    EXPECT_EQ(g_.testi().Selezionato(), -1);
}
