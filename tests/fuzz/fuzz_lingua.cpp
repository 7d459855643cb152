// The language file: the input is Lingua.ini. Each of its lines is then
// looked up as an entry of the language of the section above it, and its
// text translated as a message with placeholders to fill.
#include "FuzzSupport.h"
#include "core/Internationalization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    Fuzz::Svuota();
    const QByteArray file = Fuzz::Dati(dati, dimensione);
    Internationalization::CaricaLingua(Fuzz::Scrivi(QStringLiteral("Lingua.ini"), file));
    int lette = 0;
    for (const QByteArray &grezza : file.split('\n')) {
        if (++lette > 200)
            break;
        const QString riga = QString::fromUtf8(grezza).trimmed();
        if (riga.startsWith(u'[')) {
            Globale::LinguaCorrente = riga.mid(1, riga.size() - 2);
            continue;
        }
        const QStringList campi = riga.split(u',');
        const QString form = campi.value(0), controllo = campi.value(1), indice = campi.value(2);
        const QString chiave = indice.isEmpty() ? controllo : controllo + u'_' + indice;
        Internationalization::Traduzione(form, chiave, campi.value(3));
        Internationalization::IndiceDaNome(chiave);
        Internationalization::TraduciMessaggio(campi.value(3), QString(), QStringLiteral("{2}"), campi.value(4),
                                               QStringLiteral("{1}{4}"), campi.value(0));
        Internationalization::TraduciMessaggio(QString(), campi.value(3), campi.value(4));
    }
    Globale::LinguaCorrente.clear();
    return 0;
}
