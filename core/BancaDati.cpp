/*
 * A function-local static, built on the first call and shared by every caller for the rest of the
 * process.
 */
#include "core/BancaDati.h"

SqlConnection &BancaDati()
{
    static SqlConnection connessione;
    return connessione;
}
