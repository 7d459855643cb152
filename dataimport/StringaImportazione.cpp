/*
 * Checks an import string of column letters and splits a text line into fields by it. Controlla
 * validates the letters before an import. The constructor stores the letters and the resolved
 * separator. Dividi assigns each separated piece to the letter at its position, and SoloSeparatori
 * recognizes lines that carry no data.
 */
#include "dataimport/StringaImportazione.h"
#include "core/Internationalization.h"
#include "core/SpaziValore.h"
#include "dataimport/ErroreImportazione.h"

namespace {
// The position of a letter here is its slot in Campi; X is last, so the fallback of indice lands
// on it.
const char kLettere[] = "TNDOCLHVX";
}

size_t StringaImportazione::Campi::indice(char lettera)
{
    for (size_t i = 0; i < 9; ++i)
        if (kLettere[i] == lettera)
            return i;
    // A letter not in the table shares the slot of X, the one for ignored columns.
    return 8; // X
}

void StringaImportazione::Controlla(const QString &stringa, bool multiTitolo)
{
    // A character above 127 is refused before the narrowing cast, so it cannot be cut down to a
    // valid letter.
    for (QChar c : stringa)
        if (c.unicode() > 127 || !QByteArrayView(kLettere).contains(static_cast<char>(c.unicode())))
            throw ErroreImportazione(ErroreImportazione::CarattereNonValido,
                                     Internationalization::TraduciMessaggio(QStringLiteral(
                                         "La Stringa di Importazione contiene caratteri non validi")));
    if (multiTitolo && !stringa.contains(u'T'))
        throw ErroreImportazione(ErroreImportazione::MancaTicker,
                                 Internationalization::TraduciMessaggio(QStringLiteral(
                                         "La Stringa di Importazione deve contenere T se l'importazione è multititolo")));
}

StringaImportazione::StringaImportazione(const QString &stringa, const QString &separatoreCampi)
    : lettere_(stringa), separatore_(separatoreCampi == QLatin1String("TAB") ? QStringLiteral("\t") : separatoreCampi)
{
}

StringaImportazione::Campi StringaImportazione::Dividi(QStringView riga) const
{
    Campi campi;
    int posizione = 0;
    auto metti = [&](QStringView valore) {
        // One field more than letters aborts the whole line; fewer fields leave the remaining
        // letters empty.
        if (posizione >= lettere_.size())
            throw ErroreImportazione(ErroreImportazione::ChiamataNonValida,
                                     Internationalization::TraduciMessaggio(QStringLiteral(
                                         "La riga ha più campi della Stringa di Importazione")));
        // A repeated letter keeps the later field: with "CC", "1;2" gives C = "2".
        campi[static_cast<char>(lettere_[posizione].unicode())] = valore.toString();
        ++posizione;
    };
    if (!separatore_.isEmpty()) {
        qsizetype da = 0;
        // With ";" and letters "DCV", "a;b;c" gives D = "a", C = "b", V = "c"; "a;" gives "a" and
        // then an empty field, which needs a letter too.
        for (qsizetype at = riga.indexOf(separatore_); at >= 0; at = riga.indexOf(separatore_, da)) {
            metti(riga.mid(da, at - da));
            da = at + separatore_.size();
        }
        // The text after the last separator, even when empty, is always the last field.
        riga = riga.mid(da);
    }
    metti(riga);
    return campi;
}

bool StringaImportazione::SoloSeparatori(QStringView riga) const
{
    for (qsizetype i = 0; i < riga.size();) {
        // A separator is skipped as a whole; a whitespace character passes only when
        // SpaziValore::Controllo rejects it; an empty line returns true.
        if (!separatore_.isEmpty() && riga.mid(i).startsWith(separatore_))
            i += separatore_.size();
        else if (riga[i].isSpace() && !SpaziValore::Controllo(riga[i]))
            ++i;
        else
            return false;
    }
    return true;
}
