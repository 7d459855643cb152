// A forked child never outlives its test nor returns into the test program,
// and a channel to it never hangs or kills the test when the child dies.
#include "TestSupport.h"
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

TEST(FiglioProcesso, TheChildEndsWithItsBodyOnEveryPath)
{
    const pid_t genitore = getpid();
    const struct {
        const char *nome;
        std::function<int()> corpo;
        int uscita;
    } casi[] = {
        {"returns", [] { return 7; }, 7},
        {"throws", []() -> int { throw std::runtime_error("attempt to write a readonly database"); },
         FiglioProcesso::EccezioneNelFiglio},
        {"throws anything", []() -> int { throw 1; }, FiglioProcesso::EccezioneNelFiglio},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        FiglioProcesso figlio(c.corpo);
        if (getpid() != genitore)
            _exit(99); // the child came back into the test
        const int stato = figlio.Aspetta();
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == c.uscita) << FiglioProcesso::Descrivi(stato);
    }
}

// However the test leaves, no child is left running nor left unreaped.
TEST(FiglioProcesso, LeavingTheTestKillsAndReapsTheChild)
{
    for (const bool eccezione : {false, true}) {
        SCOPED_TRACE(eccezione);
        pid_t pid = -1;
        try {
            FiglioProcesso figlio([]() -> int {
                for (;;)
                    pause();
            });
            pid = figlio.pid();
            if (eccezione)
                throw std::runtime_error("database is locked");
        } catch (const std::runtime_error &) {
        }
        ASSERT_GT(pid, 0);
        EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
}

// A read from a child that died without writing ends, and so does a write
// to it: neither waits forever or takes the test program down with SIGPIPE.
TEST(FiglioProcesso, AChannelToADeadChildFailsAtOnce)
{
    Tubo daFiglio, aFiglio;
    FiglioProcesso figlio([&] {
        daFiglio.ChiudiLettura();
        aFiglio.ChiudiScrittura();
        return 0;
    });
    daFiglio.ChiudiScrittura();
    aFiglio.ChiudiLettura();
    char c = 0;
    EXPECT_FALSE(daFiglio.Leggi(c));
    figlio.Aspetta();
    EXPECT_FALSE(aFiglio.Scrivi('x'));
}
