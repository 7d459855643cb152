/*
 * Checks that ListaImmagini holds 31 images of 16 by 16 pixels, reachable by 1-based position and,
 * for some positions, by a key giving the same image; positions 0 and 32, an unknown key and an
 * empty key give null.
 */
#include "AmbienteShell.h"
#include "shell/ListaImmagini.h"

TEST_F(AmbienteShell, ImageListHoldsThirtyOneImagesByPositionAndKey)
{
    ListaImmagini l;
    ASSERT_EQ(l.Count(), 31);
    for (int i = 1; i <= 31; ++i)
        EXPECT_EQ(l.Immagine(i).size(), QSize(16, 16)) << i;
    const std::pair<int, const char *> chiavi[] = {
        {1, "iSalva"}, {2, "iOpen"},      {4, "iStampa"},          {6, "iChiusura"},       {10, "iMirino"},
        {16, "iRefresh"}, {18, "iNuovoTrend"}, {28, "iPriceOscillator"}, {31, "iImportVLRX"},
    };
    for (const auto &[posizione, chiave] : chiavi)
        EXPECT_EQ(l.Immagine(chiave).toImage(), l.Immagine(posizione).toImage()) << chiave;
    EXPECT_TRUE(l.Immagine(0).isNull());
    EXPECT_TRUE(l.Immagine(32).isNull());
    EXPECT_TRUE(l.Immagine("iNessuna").isNull());
    EXPECT_TRUE(l.Immagine(QString()).isNull()); // positions 3 and 9 have no key
}
