#pragma once
// Helpers shared by the tests: a recording message interface and scratch folders.
#include "core/Messaggi.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>

struct MessaggioRegistrato {
    QString testo;
    QString titolo;
    Messaggi::Pulsanti pulsanti;
    Messaggi::Icona icona;
};

// Records every message; questions take the queued answers, then the default.
class MessaggiRegistrati : public Messaggi {
public:
    MessaggiRegistrati() { Messaggi::imposta(this); }
    ~MessaggiRegistrati() override { Messaggi::imposta(nullptr); }

    Risposta mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti, Icona icona) override;
    void attesa(bool attiva) override { attese += attiva ? 1 : -1; }

    std::vector<MessaggioRegistrato> messaggi;
    std::deque<Risposta> risposte;
    Risposta predefinita = Risposta::Si;
    int attese = 0;

    QStringList testi() const;
};

// A scratch folder that is removed with the object.
class CartellaTemporanea {
public:
    CartellaTemporanea();
    QString path() const { return dir_.path(); }
    QString file(const QString &nome) const { return dir_.filePath(nome); }
    void scrivi(const QString &nome, const QByteArray &contenuto) const;
private:
    QTemporaryDir dir_;
};
