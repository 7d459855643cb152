#pragma once
// A run-time error with the number and description the original runtime
// gave it (6 "Overflow", 11 "Divisione per zero", ...), so callers that map
// numbers to messages keep working; the description is in the user's language.
#include "core/Internationalization.h"
#include <QString>
#include <stdexcept>

class ErroreNumerato : public std::runtime_error {
public:
    ErroreNumerato(int numero, const QString &descrizione)
        : std::runtime_error(descrizione.toStdString()), numero_(numero), descrizione_(descrizione) {}
    int numero() const { return numero_; }
    const QString &descrizione() const { return descrizione_; }

    static ErroreNumerato ArgomentoNonValido()
    {
        return ErroreNumerato(
            5, Internationalization::TraduciMessaggio(QStringLiteral("Chiamata di routine o argomento non validi")));
    }
    static ErroreNumerato Overflow()
    {
        return ErroreNumerato(6, Internationalization::TraduciMessaggio(QStringLiteral("Overflow")));
    }
    static ErroreNumerato DivisionePerZero()
    {
        return ErroreNumerato(11, Internationalization::TraduciMessaggio(QStringLiteral("Divisione per zero")));
    }

private:
    int numero_;
    QString descrizione_;
};
