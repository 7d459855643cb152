#pragma once
// The import string of a text import: one letter per column of the file
// (T ticker, N name, D date, O open, C close, L low, H high, V volume,
// X ignored), and the splitting of a line by it.
#include <QString>
#include <array>

class StringaImportazione {
public:
    // The fields of one line by letter; letters the string lacks read empty.
    class Campi {
    public:
        const QString &operator[](char lettera) const { return valori_[indice(lettera)]; }
        QString &operator[](char lettera) { return valori_[indice(lettera)]; }
        static size_t indice(char lettera);
    private:
        std::array<QString, 9> valori_;
    };

    // Throws 620 for a character other than T N D O C L H V X, 630 when
    // many securities are imported and there is no T.
    static void Controlla(const QString &stringa, bool multiTitolo);

    // "TAB" stands for the tab character; any other text separates literally.
    StringaImportazione(const QString &stringa, const QString &separatoreCampi);

    // Throws when the line has more fields than the string has letters.
    Campi Dividi(QStringView riga) const;
    // True for a line of separators and blanks alone (a control character is
    // no blank).
    bool SoloSeparatori(QStringView riga) const;

private:
    QString lettere_;
    QString separatore_;
};
