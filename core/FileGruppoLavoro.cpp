#include "core/FileGruppoLavoro.h"
#include "core/Internationalization.h"
#include "core/RigheTesto.h"
#include "core/Sqlite.h"
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QMap>
#include <QSaveFile>

namespace {

const int iterazioniPredefinite = 20000;
// Far above what this program writes, far below a wait the user would notice
// at start-up: a larger count is a damaged or hostile file.
const int iterazioniMassime = 200000;
// A file of four short lines: a far larger one is not a workgroup file.
const qint64 dimensioneMassima = 65536;
const int lunghezzaSale = 16;
// Error numbers of the archive engine for these two cases.
const int erroreFileGruppo = 3028;
const int erroreLogin = 3029;

QByteArray pbkdf2(const QString &password, const QByteArray &sale, int iterazioni)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(sale);
    mac.addData(QByteArrayLiteral("\x00\x00\x00\x01"));
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterazioni; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype j = 0; j < t.size(); ++j)
            t[j] = static_cast<char>(t[j] ^ u[j]);
    }
    return t;
}

bool uguali(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

[[noreturn]] void fileNonValido(const QString &percorso, const QString &motivo)
{
    throw DbError(erroreFileGruppo,
                  Internationalization::TraduciMessaggio(
                      QStringLiteral("Il file del gruppo di lavoro {1} non è valido: {2}. "
                                     "Rimetterne al suo posto una copia di sicurezza."),
                      QString(), QDir::toNativeSeparators(percorso), motivo));
}

[[noreturn]] void fileIllegibile(const QString &percorso)
{
    throw DbError(erroreFileGruppo,
                  Internationalization::TraduciMessaggio(
                      QStringLiteral("Il file del gruppo di lavoro {1} non si può leggere: rimetterne al suo posto una "
                                     "copia di sicurezza o scriverne uno nuovo con velarix-mkarchive --workgroup"),
                      QString(), QDir::toNativeSeparators(percorso)));
}

} // namespace

void FileGruppoLavoro::Scrivi(const QString &percorso, const LoginArchivio &login)
{
    QByteArray sale(lunghezzaSale, '\0');
    QRandomGenerator::system()->generate(sale.begin(), sale.end());
    // One "key=value" per line; base64 keeps any user name on its line.
    QByteArray testo;
    testo += "utente=" + login.utente.toUtf8().toBase64() + '\n';
    testo += "sale=" + sale.toHex() + '\n';
    testo += "iterazioni=" + QByteArray::number(iterazioniPredefinite) + '\n';
    testo += "impronta=" + pbkdf2(login.password, sale, iterazioniPredefinite).toHex() + '\n';

    // The flush is checked here: commit ignores a write that fails only as
    // the buffer is flushed (a full disk), and would put a cut file in place.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size() || !f.flush() || !f.commit())
        throw DbError(erroreFileGruppo, Internationalization::TraduciMessaggio(
                                            QStringLiteral("Il file del gruppo di lavoro {1} non si può scrivere: {2}"),
                                            QString(), QDir::toNativeSeparators(percorso), f.errorString()));
}

void FileGruppoLavoro::Verifica(const QString &percorso, const LoginArchivio &login)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        fileIllegibile(percorso);
    const QByteArray testo = f.read(dimensioneMassima + 1);
    if (testo.size() > dimensioneMassima)
        fileNonValido(percorso, Internationalization::TraduciMessaggio(
                                    QStringLiteral("è più grande di {1} byte"), QString(),
                                    QString::number(dimensioneMassima)));
    QMap<QByteArray, QByteArray> campi;
    for (const QByteArrayView riga : RigheTesto::Dividi(testo)) {
        const qsizetype uguale = riga.indexOf('=');
        if (uguale > 0)
            campi.insert(riga.first(uguale).toByteArray(), riga.sliced(uguale + 1).toByteArray().trimmed());
    }
    bool ok = false;
    const int iterazioni = campi.value("iterazioni").toInt(&ok);
    const QByteArray sale = QByteArray::fromHex(campi.value("sale"));
    const QByteArray impronta = QByteArray::fromHex(campi.value("impronta"));
    if (!ok || iterazioni < 1 || sale.isEmpty() || impronta.isEmpty() || !campi.contains("utente"))
        fileIllegibile(percorso);
    if (iterazioni > iterazioniMassime)
        fileNonValido(percorso, Internationalization::TraduciMessaggio(
                                    QStringLiteral("chiede {1} iterazioni e al massimo se ne accettano {2}"), QString(),
                                    QString::number(iterazioni), QString::number(iterazioniMassime)));

    const QString utente = QString::fromUtf8(QByteArray::fromBase64(campi.value("utente")));
    // As with the engine's workgroups, user names ignore case and passwords do not.
    const bool utenteOk = utente.compare(login.utente, Qt::CaseInsensitive) == 0;
    const bool passwordOk = uguali(pbkdf2(login.password, sale, iterazioni), impronta);
    if (!utenteOk || !passwordOk)
        throw DbError(erroreLogin, Internationalization::TraduciMessaggio(
                                       QStringLiteral("Nome utente o password dell'archivio non validi: controllare "
                                                      "l'accesso all'archivio nelle impostazioni")));
}
