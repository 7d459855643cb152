#pragma once
// How model code talks to the user: messages, questions and the wait pointer.
// The shell implements it with message boxes; tests record the calls.
#include <QString>

class Messaggi {
public:
    enum class Icona { Nessuna, Informazione, Avviso, Errore, Domanda };
    enum class Risposta { Ok, Si, No, Annulla };
    enum class Pulsanti { Ok, SiNo, SiNoAnnulla, OkAnnulla };

    virtual ~Messaggi() = default;
    // Texts arrive already translated.
    virtual Risposta mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti, Icona icona) = 0;
    virtual void attesa(bool attiva) = 0; // hourglass on/off

    // The program-wide instance; the shell sets it at start-up, tests set a recorder.
    static Messaggi &corrente();
    static void imposta(Messaggi *m);
};

// Shows the hourglass for the life of the object.
class CursoreAttesa {
public:
    CursoreAttesa() { Messaggi::corrente().attesa(true); }
    ~CursoreAttesa() { Messaggi::corrente().attesa(false); }
    CursoreAttesa(const CursoreAttesa &) = delete;
    CursoreAttesa &operator=(const CursoreAttesa &) = delete;
};
