#pragma once
// The one check every command that writes the archive makes first. While a
// long task (an import, a trading run, the alarm scan) lets window events
// run, what other windows write could land in the middle of it, or change
// what it has read: such commands refuse and tell the user what to wait for.
// The main window sets the check; without one nothing is refused.
#include <functional>

namespace CompitoLungo {
// When a task runs, the check tells the user and returns true.
void ImpostaControllo(std::function<bool()> controllo);
// True, after telling the user, when another long task runs: the caller
// writes nothing.
bool Rifiuta();
// True while the archive has a transaction open: a task's step then lets no
// user input run, so that no window the user opens or works in meanwhile
// reads or writes rows a rollback may still take away.
bool TransazioneAperta();
} // namespace CompitoLungo
