#pragma once
// Progress and log windows of an import run, recorded instead of shown.
#include "dataimport/FinestreImportazione.h"
#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

// Readable QString values in failed assertions.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

struct FinestreRegistrate {
    struct Finestra {
        int64_t minimo = 0, massimo = 0;
        std::vector<int64_t> passi;
        bool conAnnulla = false;
    };
    std::vector<Finestra> aperte;
    QStringList log;
    // Called at every step; may throw to stop a run midway.
    std::function<void(int64_t)> aOgniPasso;
    // What every window answers when the task asks whether it was cancelled.
    bool annullato = false;

    class Registratore : public Progresso {
    public:
        Registratore(FinestreRegistrate &f, size_t n) : f_(f), n_(n) {}
        void Titolo(const QString &) override {}
        void Intervallo(int64_t mi, int64_t ma) override { f_.aperte[n_].minimo = mi; f_.aperte[n_].massimo = ma; }
        void StepEseguiti(int64_t passo) override
        {
            f_.aperte[n_].passi.push_back(passo);
            if (f_.aOgniPasso)
                f_.aOgniPasso(passo);
        }
        bool Annullato() const override { return f_.annullato; }
        void AzzeraAnnullato() override { f_.annullato = false; }
        void WithAnnulla(bool v) override { f_.aperte[n_].conAnnulla = v; }
    private:
        FinestreRegistrate &f_;
        size_t n_;
    };

    std::unique_ptr<Progresso> apri()
    {
        aperte.emplace_back();
        return std::make_unique<Registratore>(*this, aperte.size() - 1);
    }
    FinestreImportazione finestre()
    {
        return {[this] { return apri(); }, [this](const QString &l) { log << l; }};
    }
};
