/*
 * Tests draw on this surface instead of a real one and then inspect the recorded elementi for
 * positions, colours and texts. Each recorded element also copies the draw style, width, font name
 * and size in force at the moment of the call, as the base surface reports them. Cls empties the
 * record and leaves one clearing element with the back colour, so elementi describes only the
 * latest drawing.
 */
#pragma once
// A drawing surface for tests: records every call in user units, with the
// pen and font in force, and measures text with fixed metrics (each character
// half an em wide, a line 1.2 em high, 1 point = 20 twips).
#include "core/Superficie.h"
#include <QString>
#include <vector>

struct ElementoDisegnato {
    // Lines and boxes store both corners; texts and circles store their single point in both
    // pairs.
    enum Tipo { Pulizia, Linea, Rettangolo, Testo, Cerchio } tipo;
    double raggio = 0;
    uint32_t riempimento = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t colore = 0;
    bool pieno = false;
    int16_t stile = 0;
    int16_t spessore = 1;
    QString testo;
    QString fontName;
    double fontSize = 0;
};

class SuperficieRegistrata : public Superficie {
public:
    SuperficieRegistrata(double larghezzaTwips, double altezzaTwips)
        : larghezza_(larghezzaTwips), altezza_(altezzaTwips) {}

    double LarghezzaTwips() const override { return larghezza_; }
    double AltezzaTwips() const override { return altezza_; }

    void Cls() override { elementi.clear(); aggiungi(ElementoDisegnato::Pulizia, 0, 0, 0, 0, BackColor()); }
    void Line(double x1, double y1, double x2, double y2, uint32_t colore) override {
        aggiungi(ElementoDisegnato::Linea, x1, y1, x2, y2, colore);
    }
    void Box(double x1, double y1, double x2, double y2, uint32_t colore, bool pieno) override {
        aggiungi(ElementoDisegnato::Rettangolo, x1, y1, x2, y2, colore).pieno = pieno;
    }
    void Stampa(double x, double y, const QString &testo) override {
        // The text takes the fore colour in force, since Stampa has no colour argument.
        aggiungi(ElementoDisegnato::Testo, x, y, x, y, ForeColor()).testo = testo;
    }

    void Cerchio(double x, double y, double raggio, uint32_t colore, uint32_t riempimento) override {
        ElementoDisegnato &e = aggiungi(ElementoDisegnato::Cerchio, x, y, x, y, colore);
        e.raggio = raggio;
        e.riempimento = riempimento;
    }

    // Elements of one kind, in drawing order.
    std::vector<ElementoDisegnato> di(ElementoDisegnato::Tipo tipo) const {
        std::vector<ElementoDisegnato> r;
        for (const auto &e : elementi)
            if (e.tipo == tipo)
                r.push_back(e);
        return r;
    }
    std::vector<QString> testi() const {
        std::vector<QString> r;
        for (const auto &e : elementi)
            if (e.tipo == ElementoDisegnato::Testo)
                r.push_back(e.testo);
        return r;
    }

    std::vector<ElementoDisegnato> elementi; // since the last Cls

protected:
    // At 10 points "Jan" is 3 × 10 × 10 = 300 twips wide: half of a 200-twip em per character.
    double LarghezzaTestoTwips(const QString &testo) const override { return testo.size() * FontSize() * 10.0; }
    // The same for any text: 10 points give a 240-twip line.
    double AltezzaTestoTwips(const QString &) const override { return FontSize() * 24.0; }

private:
    // The returned reference points into elementi and holds only until the next push_back, so
    // callers set their extra fields at once.
    ElementoDisegnato &aggiungi(ElementoDisegnato::Tipo tipo, double x1, double y1, double x2, double y2, uint32_t colore) {
        ElementoDisegnato e{tipo};
        e.x1 = x1; e.y1 = y1; e.x2 = x2; e.y2 = y2;
        e.colore = colore;
        e.stile = DrawStyle();
        e.spessore = DrawWidth();
        e.fontName = FontName();
        e.fontSize = FontSize();
        elementi.push_back(e);
        return elementi.back();
    }

    double larghezza_, altezza_;
};
