#pragma once
// The signals that end a run of the program or of a tool. SIGTERM (a session
// that ends), SIGINT (Ctrl+C) and SIGHUP (the terminal that goes) are taken
// by a handler, so that the run stops at its next step and closes the archive
// as at any other end. SIGXFSZ is ignored: a write beyond a file-size limit
// then fails as on a full disk, and the transaction is rolled back, instead
// of the process dying with the archive's journal hot. Installed first, before
// anything is opened.

namespace SegnaliArresto {

// Sends the three stop signals to gestore, except a SIGHUP already ignored
// (nohup), and ignores SIGXFSZ. errno is the same after gestore as before it.
void Installa(void (*gestore)(int));
// Puts back the actions found by Installa.
void Ripristina();

// For the tools: the handler only records the signal, which the tool reads
// at each step of its work.
void InstallaRegistro();
// The last stop signal received, 0 when none came.
int Ricevuto();

} // namespace SegnaliArresto
