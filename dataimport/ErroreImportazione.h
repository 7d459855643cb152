#pragma once
// A numbered import error. The numbers below 1000 follow the runtime the
// dialogs map to messages (600..660 are the text-import errors, 6 overflow,
// 13 type mismatch, 5 invalid call).
#include <QString>
#include <stdexcept>

class ErroreImportazione : public std::runtime_error {
public:
    enum Numero {
        ChiamataNonValida = 5,
        Overflow = 6,
        TipoNonCorrispondente = 13,
        ValoreNonValido = 380,
        FormatoDataNonValido = 600,
        MancaDataOChiusura = 610,
        CarattereNonValido = 620,
        MancaTicker = 630,
        NessunFile = 640,
        RigaSenzaTicker = 650,
        TitoloInesistente = 660,
        FileNonTrovato = 53,
        FineFileSuperata = 62,
        FileDanneggiato = 1001,
    };

    ErroreImportazione(int numero, const QString &descrizione)
        : std::runtime_error(descrizione.toStdString()), numero_(numero), descrizione_(descrizione) {}
    int numero() const { return numero_; }
    const QString &descrizione() const { return descrizione_; }

private:
    int numero_;
    QString descrizione_;
};
