#pragma once
// Messages, questions and the wait pointer of the running program: message
// boxes whose texts are always plain text, and the override cursor.
#include "core/Messaggi.h"

class MessaggiQt : public Messaggi {
public:
    Risposta mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti, Icona icona) override;
    void attesa(bool attiva) override;
};
