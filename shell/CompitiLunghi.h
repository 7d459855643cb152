#pragma once
// One long task at a time. Imports, trading runs and the alarm scan show a
// progress window and let window events run while they work: meanwhile the
// commands that write the archive or start another long task are refused,
// and closing the program stops the task at its next step. The main window
// keeps the count; every progress window counts while it lives.
#include <QObject>

class CompitiLunghi : public QObject {
    Q_OBJECT
public:
    // The latest made is the check of every writer (CompitoLungo::Rifiuta).
    CompitiLunghi();
    ~CompitiLunghi() override;

    void Inizia();
    void Finisce();
    bool InCorso() const { return aperti_ > 0; }
    // When a task runs, tells the user to wait for it and returns true.
    bool Rifiuta() const;

    // The program is to close: the task stops at its next step and, once no
    // task is left, fine is emitted.
    void RichiediChiusura() { chiusura_ = true; }
    bool ChiusuraRichiesta() const { return chiusura_; }

signals:
    void cambiato(bool inCorso);
    void fine();

private:
    int aperti_ = 0;
    bool chiusura_ = false;
};
