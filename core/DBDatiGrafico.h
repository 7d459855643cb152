#pragma once
// The two saves of a chart: its trend lines and its settings rows. Each
// replaces the security's saved rows in one transaction: a failure leaves
// the saved rows as they were and reaches the caller.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace DBDati {

struct RigaTrend {
    QDate GiornoInizio;
    float ValoreInizio = 0;
    QDate GiornoFine;
    float ValoreFine = 0;
    int32_t Colore = 0;
    bool Infinito = false;
};

// Replaces the trend lines of the security named nome (code cod), in order.
void SalvaTrendTitolo(const QString &nome, int16_t cod, const std::vector<RigaTrend> &righe);

struct RigaImpostazione {
    QString tipo_valore;
    QString valore;
};

// Replaces the chart settings rows of the security; num_riga 0, 1, 2, ...
void SalvaImpostazioneGrafico(int16_t cod, const std::vector<RigaImpostazione> &righe);

} // namespace DBDati
