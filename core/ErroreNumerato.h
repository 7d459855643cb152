#pragma once
// A run-time error with the number and description the original runtime
// gave it (6 "Overflow", 11 "Division by zero", ...), so callers that map
// numbers to messages keep working.
#include <QString>
#include <stdexcept>

class ErroreNumerato : public std::runtime_error {
public:
    ErroreNumerato(int numero, const QString &descrizione)
        : std::runtime_error(descrizione.toStdString()), numero_(numero), descrizione_(descrizione) {}
    int numero() const { return numero_; }
    const QString &descrizione() const { return descrizione_; }

    static ErroreNumerato ArgomentoNonValido() { return ErroreNumerato(5, QStringLiteral("Invalid procedure call or argument")); }
    static ErroreNumerato Overflow() { return ErroreNumerato(6, QStringLiteral("Overflow")); }
    static ErroreNumerato DivisionePerZero() { return ErroreNumerato(11, QStringLiteral("Division by zero")); }

private:
    int numero_;
    QString descrizione_;
};
