#pragma once
// The setting of the shell's tests: one application object, a scratch
// folder holding a fresh archive as the current folder, settings kept in
// that folder, and recorded messages.
#include "TestSupport.h"
#include <QApplication>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

class Grafico;
class frmPrincipale;

class AmbienteShell : public ::testing::Test {
protected:
    AmbienteShell();
    ~AmbienteShell() override;
    void SetUp() override;
    void TearDown() override;
    // A security with its first market group (may be empty) and its code.
    void AggiungiTitolo(int cod, const QString &nome, const QString &mercato);
    void AggiungiMercato(const QString &mercato);
    // A security with a few days of prices, so that its chart opens.
    void AggiungiTitoloConDati(int cod, const QString &nome, int giorni = 5);
    // Creates the main window as the start-up does and runs its load.
    frmPrincipale &ApriPrincipale();
    // The main window shown (at dimensione when given) with the chart of nome
    // opened in it; the active chart, null when none opened.
    Grafico *MostraGrafico(const QString &nome, const QSize &dimensione = QSize());

    MessaggiRegistrati messaggi;
    std::unique_ptr<CartellaTemporanea> cartella;
    std::unique_ptr<frmPrincipale> principale;
private:
    QString cartellaPrecedente_;
};
