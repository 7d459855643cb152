// The stop signals' handlers, in this process.
#include "core/SegnaliArresto.h"
#include <QScopeGuard>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>

namespace {
volatile std::sig_atomic_t segnale = 0;
extern "C" void cambiaErrno(int s)
{
    segnale = s;
    errno = EAGAIN;  // as a write to a full pipe leaves it
}
} // namespace

// A handler runs between any two lines: the code it interrupts still reads
// its own errno.
TEST(SegnaliArresto, AHandlerLeavesErrnoAsItFoundIt)
{
    for (const int s : {SIGTERM, SIGINT}) {
        SegnaliArresto::Installa(cambiaErrno);
        const auto ripristino = qScopeGuard([] { SegnaliArresto::Ripristina(); });
        segnale = 0;
        errno = ENOSPC;
        ASSERT_EQ(std::raise(s), 0);
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_EQ(segnale, s);
    }
}
