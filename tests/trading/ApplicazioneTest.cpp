// The trading windows need an application object; one for the program.
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {
class AmbienteApplicazione : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The arguments are static because QApplication keeps using argc and argv for its whole
        // life, so locals would dangle once SetUp returns.
        static int argc = 1;
        static char nome[] = "tests_trading";
        static char *argv[] = {nome, nullptr};
        // If an application already exists, app_ stays empty and TearDown destroys nothing.
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

const auto *ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteApplicazione);
} // namespace
