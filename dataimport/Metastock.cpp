/*
 * Reads Metastock folders. It finds the index files, parses the master, emaster and xmaster
 * layouts into entries, and reads a price file into records of floats. LeggiCartella combines the
 * first of emaster or master with xmaster, while PercorsoFilePrezzi and MotivoRifiuto serve the
 * import of one entry. Every file goes through leggiTutto, capped at kByteLetti, and then
 * LettoreBinario, so a file shorter than its declared counts throws instead of being read past its
 * end.
 */
#include "dataimport/Metastock.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/LettoreBinario.h"
#include "core/Messaggi.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {
// Every count in these files is a 16-bit word: 32767 entries of at most 192
// bytes after the header. Nothing past this is ever read, however large the file.
constexpr qint64 kByteLetti = 192 * 32768;

// Opens the file and reads at most kByteLetti bytes; a file that cannot be opened throws with the
// system's reason.
QByteArray leggiTutto(const QString &percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroreImportazione(ErroreImportazione::FileNonTrovato,
                                 Internationalization::TraduciMessaggio(QStringLiteral("Impossibile aprire il file {1}: {2}"),
                                                                        QString(), percorso, file.errorString()));
    // No larger a buffer than the file: reading asks for all it may need at once.
    return file.read(file.isSequential() ? kByteLetti : std::min(kByteLetti, file.size()));
}

// Up to the first NUL; a text of one character or none is empty.
QString troncaAlNul(const QByteArray &byte)
{
    if (byte.size() <= 1)
        return {};
    const qsizetype nul = byte.indexOf('\0');
    // Latin-1 maps each byte to one character, so a 16-byte field gives at most 16 characters.
    return QString::fromLatin1(nul < 0 ? byte : byte.left(nul));
}

void controllaDimensione(const LettoreBinario &f, const QString &percorso, qsizetype intestazione, qsizetype record,
                         int conteggio)
{
    // Example: a master declaring 10 entries needs 53 + 53 * 10 = 583 bytes; a shorter file
    // throws, naming the declared count, the size and the bytes needed.
    const qsizetype attesa = intestazione + record * conteggio;
    if (conteggio < 0 || f.Dimensione() < attesa)
        throw ErroreImportazione(ErroreImportazione::FileDanneggiato,
                                 Internationalization::TraduciMessaggio(
                                     QStringLiteral("Il file {1} dichiara {2} ma ha solo {3} byte (ne servono {4}): "
                                                    "il file è danneggiato o incompleto."),
                                     QString(), percorso,
                                     Internationalization::TraduciConteggio(conteggio, QStringLiteral("{1} voce"),
                                                                            QStringLiteral("{1} voci"),
                                                                            Formato::Conteggio(conteggio)),
                                     Formato::Conteggio(f.Dimensione()), Formato::Conteggio(attesa)));
}

QString trovaNelFolder(const QString &cartella, const QString &nome)
{
    const QDir dir(cartella);
    const QStringList trovati = dir.entryList({nome}, QDir::Files);   // name filters ignore case
    // The first match is taken; no match gives an empty path.
    return trovati.isEmpty() ? QString() : dir.filePath(trovati.first());
}
} // namespace

QString Metastock::CifreData(double numero)
{
    // Whole numbers under 1e15 print as integer digits, and others with 7 significant digits. A
    // non-negative value gets a leading space, which ConvertiDataMetastock trims from the year.
    const double intero = std::nearbyint(numero);
    const QString cifre = intero == numero && std::fabs(numero) < 1e15 ? QString::number(static_cast<qint64>(intero))
                                                                        : QString::number(numero, 'g', 7);
    return numero >= 0 ? QStringLiteral(" ") + cifre : cifre;
}

QDate Metastock::DataRecord(double numero)
{
    // A whole number of 5 to 9 digits: day, month and year as the text gives
    // them (the year has no leading zero, so up to 3 digits means 1900 on).
    if (numero >= 10000 && numero < 1e9 && std::nearbyint(numero) == numero) {
        // Example: 1230115 gives year 123, hence 2023, month 1 and day 15; 20230115 gives the same
        // day.
        const auto n = static_cast<int>(numero);
        const int anno = n / 10000;
        return QDate(anno < 1000 ? anno + 1900 : anno, n / 100 % 100, n % 100);
    }
    // Fractional, negative or out-of-range values go through the digit text, which yields the date
    // its last four digits and the rest spell, or an invalid one.
    return ConvertiDataMetastock(CifreData(numero));
}

QDate Metastock::ConvertiDataMetastock(const QString &cifre)
{
    // Fewer than 5 characters cannot hold a two-digit day, a two-digit month and a year.
    if (cifre.size() < 5)
        return {};
    bool okG = false, okM = false, okA = false;
    // Example: " 991231" gives day 31, month 12 and year text "99", which is trimmed and becomes
    // 1999.
    const int giorno = cifre.right(2).toInt(&okG);
    const int mese = cifre.mid(cifre.size() - 4, 2).toInt(&okM);
    const QString testoAnno = cifre.left(cifre.size() - 4).trimmed();
    int anno = testoAnno.toInt(&okA);
    if (!okG || !okM || !okA)
        return {};
    if (testoAnno.size() <= 3)
        anno += 1900;
    // A day or month out of range makes the QDate invalid rather than throwing.
    return QDate(anno, mese, giorno);
}

IndiceMetastock Metastock::LeggiIndice(const QString &percorsoIndice, const QString &cartella)
{
    CursoreAttesa attesa;
    IndiceMetastock indice;
    indice.cartella = QDir::fromNativeSeparators(cartella);
    if (!indice.cartella.endsWith(u'/'))
        indice.cartella += u'/';

    const QString nome = QFileInfo(percorsoIndice).fileName().toLower();
    // The lower-cased file name picks the layout; any other name, the empty one included, returns
    // the index with its folder and no entries.
    if (nome != QLatin1String("master") && nome != QLatin1String("emaster") && nome != QLatin1String("xmaster"))
        return indice;

    const QByteArray dati = leggiTutto(percorsoIndice);
    LettoreBinario f(dati, percorsoIndice);
    if (nome == QLatin1String("master")) {
        // In master, the count and the second word lead the file, and entry k starts at 53 * k
        // because the header is one entry long.
        const int conteggio = f.Word();
        indice.secondaWordIntestazione = f.Word();
        controllaDimensione(f, percorsoIndice, 53, 53, conteggio);
        for (int k = 1; k <= conteggio; ++k) {
            // Each entry is positioned absolutely, so the skips inside one entry do not carry into
            // the next.
            f.Posiziona(53 * k);
            VoceIndiceMetastock v;
            v.numeroFile = f.Byte();
            f.Salta(3);
            v.numeroCampi = f.Byte();
            f.Salta(2);
            v.nome = troncaAlNul(f.Caratteri(16)).trimmed();
            f.Salta(2);
            v.primaData = CifreData(f.FloatMBF());
            v.ultimaData = CifreData(f.FloatMBF());
            // The period is a single byte taken as a character; MotivoRifiuto accepts only "D".
            v.periodo = QString(QChar(f.Byte()));
            f.Salta(2);
            v.simbolo = troncaAlNul(f.Caratteri(14)).trimmed();
            indice.voci.push_back(v);
        }
    } else if (nome == QLatin1String("emaster")) {
        const int conteggio = f.Word();
        indice.secondaWordIntestazione = f.Word();
        controllaDimensione(f, percorsoIndice, 192, 192, conteggio);
        for (int k = 1; k <= conteggio; ++k) {
            f.Posiziona(192 * k);
            VoceIndiceMetastock v;
            f.Salta(2);
            v.numeroFile = f.Byte();
            f.Salta(3);
            v.numeroCampi = f.Byte();
            f.Salta(4);
            // Unlike master and xmaster, emaster symbols and names are not trimmed.
            v.simbolo = troncaAlNul(f.Caratteri(14));
            f.Salta(7);
            v.nome = troncaAlNul(f.Caratteri(16));
            f.Salta(12);
            v.periodo = QString(QChar(f.Byte()));
            f.Salta(3);
            // emaster dates are IEEE floats, while master ones are MBF.
            v.primaData = CifreData(f.FloatIEEE());
            f.Salta(4);
            v.ultimaData = CifreData(f.FloatIEEE());
            indice.voci.push_back(v);
        }
    } else {
        // xmaster keeps its count at byte 10 and the second word at byte 18; its entries are 150
        // bytes long and are read from one byte past each boundary.
        f.Posiziona(10);
        const int conteggio = f.Word();
        f.Posiziona(18);
        indice.secondaWordIntestazione = f.Word();
        controllaDimensione(f, percorsoIndice, 150, 150, conteggio);
        for (int k = 1; k <= conteggio; ++k) {
            f.Posiziona(150 * k + 1);
            VoceIndiceMetastock v;
            v.simbolo = troncaAlNul(f.Caratteri(15)).trimmed();
            v.nome = troncaAlNul(f.Caratteri(20)).trimmed();
            f.Salta(26);
            v.periodo = QString(QChar(f.Byte()));
            f.Salta(2);
            // The file number is a word here, so it can exceed 255 and select an .mwd price file.
            v.numeroFile = f.Word();
            f.Salta(13);
            // Dates are plain digit text, without the leading space that CifreData adds.
            v.primaData = QString::number(f.Long());
            f.Salta(32);
            v.ultimaData = QString::number(f.Long());
            // No field count is read from this layout, so 7 is set, and MotivoRifiuto can refuse
            // these entries only by period.
            v.numeroCampi = 7;
            indice.voci.push_back(v);
        }
    }
    return indice;
}

FileDatiMetastock Metastock::LeggiFileDati(const QString &percorso)
{
    const QByteArray dati = leggiTutto(percorso);
    LettoreBinario f(dati, percorso);
    FileDatiMetastock risultato;
    risultato.primaWordIntestazione = f.Word();
    // Example: ultimoRecord 11 means 10 records after the 28-byte header, which needs 28 + 28 * 10
    // = 308 bytes.
    risultato.ultimoRecord = f.Word();
    if (risultato.ultimoRecord < 1)
        throw ErroreImportazione(ErroreImportazione::FileDanneggiato,
                                 Internationalization::TraduciMessaggio(
                                     QStringLiteral("Il file {1} dichiara l'ultimo record {2}: il file è danneggiato."),
                                     QString(), percorso, QString::number(risultato.ultimoRecord)));
    // The header is record 0 and has the size of a record.
    controllaDimensione(f, percorso, 28, 28, risultato.ultimoRecord - 1);
    f.Posiziona(28);
    risultato.record.resize(static_cast<size_t>(risultato.ultimoRecord - 1));
    // Each record is filled float by float, 4 MBF bytes each, in file order.
    for (RecordDatiMetastock &r : risultato.record)
        for (float &valore : r)
            valore = f.FloatMBF();
    return risultato;
}

QStringList Metastock::TrovaFileIndice(const QString &cartella)
{
    QStringList trovati;
    // emaster is preferred, and master is used only when emaster is absent; xmaster, when present,
    // is added second.
    QString primo = trovaNelFolder(cartella, QStringLiteral("emaster"));
    if (primo.isEmpty())
        primo = trovaNelFolder(cartella, QStringLiteral("master"));
    if (!primo.isEmpty())
        trovati << primo;
    if (const QString x = trovaNelFolder(cartella, QStringLiteral("xmaster")); !x.isEmpty())
        trovati << x;
    return trovati;
}

IndiceMetastock Metastock::LeggiCartella(const QString &cartella)
{
    const QStringList file = TrovaFileIndice(cartella);
    // With no index file the result is empty apart from the normalized folder.
    if (file.isEmpty())
        return LeggiIndice(QString(), cartella);
    IndiceMetastock indice = LeggiIndice(file[0], cartella);
    if (file.size() > 1) {
        const IndiceMetastock x = LeggiIndice(file[1], cartella);
        // xmaster entries follow those of the first index.
        indice.voci.insert(indice.voci.end(), x.voci.begin(), x.voci.end());
    }
    return indice;
}

QString Metastock::PercorsoFilePrezzi(const QString &cartella, int numeroFile)
{
    // Example: entry 12 gives F12.dat and entry 300 gives F300.mwd. The case-insensitive search
    // returns the real name; otherwise the built path is returned, and a missing file is then
    // reported by the later open.
    const QString nome = QStringLiteral("F%1.%2").arg(numeroFile).arg(numeroFile <= 255 ? "dat" : "mwd");
    const QString trovato = trovaNelFolder(cartella, nome);
    return trovato.isEmpty() ? QDir(cartella).filePath(nome) : trovato;
}

QString Metastock::MotivoRifiuto(const VoceIndiceMetastock &voce)
{
    // The reasons are returned untranslated, and ImportaVoce translates them.
    if (voce.periodo != QLatin1String("D"))
        return QStringLiteral("Sono consentiti solo dati in formato giornaliero (D).");
    if (voce.numeroCampi != 7)
        return QStringLiteral("Sono consentiti solo dati in formato 7 campi.");
    return {};
}
