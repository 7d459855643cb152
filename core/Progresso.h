#pragma once
// Where a long task reports its steps and learns that the user cancelled.
// The shell's progress window implements it; tasks run in tests with
// ProgressoMuto or a recorder of their own.
#include <QString>
#include <cstdint>

// Thrown by a step when the program is closing: the task ends there, its
// open transaction rolled back and the work committed before kept. It is no
// failure, so no std::exception: the program ends without a message.
struct CompitoInterrotto {};

class Progresso {
public:
    virtual ~Progresso() = default;
    virtual void Titolo(const QString &testo) = 0;          // caption/label of the task
    virtual void Intervallo(int64_t minStep, int64_t maxStep) = 0;
    virtual void StepEseguiti(int64_t passo) = 0;          // also lets pending window events run; may throw CompitoInterrotto
    virtual bool Annullato() const = 0;
    virtual void AzzeraAnnullato() = 0;
    // Offers the user a cancel; a task that reads Annullato() asks for it.
    virtual void WithAnnulla(bool) {}
};

// No window: counts nothing, never cancelled.
class ProgressoMuto : public Progresso {
public:
    void Titolo(const QString &) override {}
    void Intervallo(int64_t, int64_t) override {}
    void StepEseguiti(int64_t) override {}
    bool Annullato() const override { return false; }
    void AzzeraAnnullato() override {}
};
