#pragma once
// The splash stays on screen at least one second from the start.

// Milliseconds still to wait, from two times of day in milliseconds since
// midnight; a start before midnight and a "now" after it still count the
// real elapsed time, not a day less.
inline int MillisecondiAttesaSplash(int inizioMs, int adessoMs)
{
    constexpr int Giorno = 24 * 60 * 60 * 1000;
    int trascorsi = adessoMs - inizioMs;
    if (trascorsi < 0)
        trascorsi += Giorno;
    return trascorsi >= 1000 ? 0 : 1000 - trascorsi;
}
