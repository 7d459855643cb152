#pragma once
// The trading dialogs in the session's locale, with services that open no
// other window; the windows a test leaves open are closed after it.
#include "trading/STS.h"
#include "trading/ServiziSenzaFinestre.h"
#include "trading/TradingProva.h"
#include "trading/frmResultTSSimple.h"
#include <QLocale>

class TradingSessione : public TradingProva {
protected:
    void SetUp() override
    {
        TradingProva::SetUp();
        QLocale::setDefault(QLocale::system());
        FinestreTS::ImpostaServizi(&servizi);
    }
    void TearDown() override
    {
        delete STS::Aperto();
        delete frmResultTSSimple::Aperto();
        FinestreTS::ImpostaServizi(nullptr);
        TradingProva::TearDown();
        QLocale::setDefault(QLocale::system());
    }
    ServiziSenzaFinestre servizi;
};
