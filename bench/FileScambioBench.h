#pragma once
// An exchange file for the import benchmarks: `righe` rows, day after day,
// each day listing `titoli` securities in turn (as exchange files list
// them), with the market-group column or without it.
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

inline bool ScriviFileScambio(const QString &percorso, int righe, int titoli, bool conGruppi)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(conGruppi ? "DNTGVCOLH\r\n" : "DNTVCOLH\r\n");
    QDate data(1990, 1, 1);
    QByteArray testoData = data.toString(Qt::ISODate).toLatin1();
    for (int i = 0; i < righe; ++i) {
        const int t = i % titoli;
        if (t == 0 && i > 0) {
            data = data.addDays(1);
            testoData = data.toString(Qt::ISODate).toLatin1();
        }
        const double base = 10.0 + (i % 997) / 100.0;
        f.write(testoData + ",Titolo " + QByteArray::number(t) + ",T" + QByteArray::number(t) +
                (conGruppi ? ",Borsa*@*N/A," : ",") + QByteArray::number(1000 + i) + "," +
                QByteArray::number(base, 'f', 4) + "," + QByteArray::number(base - 0.25, 'f', 4) + "," +
                QByteArray::number(base - 0.5, 'f', 4) + "," + QByteArray::number(base + 0.5, 'f', 4) + "\r\n");
    }
    return f.error() == QFile::NoError;
}

// The file of `giorni` days of `titoli` securities, day after day or,
// when perTitolo, security after security; each row's values are those of
// ScriviFileScambio for its security and day, so that both orders hold the
// same rows.
inline bool ScriviFileScambioOrdinato(const QString &percorso, int giorni, int titoli, bool perTitolo)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("DNTVCOLH\r\n");
    const QDate primo(1990, 1, 1);
    QByteArray riga;
    for (int a = 0; a < (perTitolo ? titoli : giorni); ++a)
        for (int b = 0; b < (perTitolo ? giorni : titoli); ++b) {
            const int d = perTitolo ? b : a, t = perTitolo ? a : b;
            const int i = d * titoli + t;
            const double base = 10.0 + (i % 997) / 100.0;
            riga = primo.addDays(d).toString(Qt::ISODate).toLatin1() + ",Titolo " + QByteArray::number(t) + ",T" +
                   QByteArray::number(t) + "," + QByteArray::number(1000 + i) + "," +
                   QByteArray::number(base, 'f', 4) + "," + QByteArray::number(base - 0.25, 'f', 4) + "," +
                   QByteArray::number(base - 0.5, 'f', 4) + "," + QByteArray::number(base + 0.5, 'f', 4) + "\r\n";
            f.write(riga);
        }
    return f.error() == QFile::NoError;
}

// The file written as `nome` in the benchmark's scratch folder; empty, with
// a word on the error output, when it cannot be written.
inline QString FileScambioBench(const QTemporaryDir &dir, const char *nome, int righe, int titoli, bool conGruppi)
{
    const QString percorso = QDir(dir.path()).filePath(QString::fromLatin1(nome));
    if (ScriviFileScambio(percorso, righe, titoli, conGruppi))
        return percorso;
    std::fprintf(stderr, "cannot write the exchange file in %s\n", qPrintable(dir.path()));
    return {};
}
