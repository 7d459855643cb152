// Widgets, fonts and images with text need an application object: one for the
// whole test program, destroyed before the program ends.
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {
class AmbienteApplicazione : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char nome[] = "velarix-tests";
        static char *argv[] = {nome, nullptr};
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

const auto *ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteApplicazione);
} // namespace
