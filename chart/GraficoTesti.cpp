// The chart window's text notes and the save and replay of its settings.
#include "chart/ComandiGrafico.h"
#include "chart/CoordinateGrafico.h"
#include "chart/EtichetteTesto.h"
#include "chart/FinestraPrincipale.h"
#include "chart/Grafico.h"
#include "chart/ImpostazioneGrafico.h"
#include "chart/frmTesto.h"
#include "core/DBDatiGrafico.h"
#include "core/DBDatiQuery.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <QLabel>

namespace {
using Voce = FinestraPrincipale::VoceMenu;

QString T(const QString &testo) { return Internationalization::TraduciMessaggio(testo); }
} // namespace

// Indices run from 1: with two notes already stored, the new one gets n = 3 and label "lblText_3"
// on the price pane, aree_[1]. The label is linked under n before the note is added, and the
// returned reference is the stored note.
Testo &Grafico::AggiungiTesto(const QString &Text, const QDate &x, float y, int32_t coloretesto, int32_t coloresfondo)
{
    // label 0 is the template of the original form: the notes' labels count from 1
    const int n = testi_.Count() + 1;
    auto *etichetta = new QLabel(aree_[1]);
    etichetta->setObjectName(QStringLiteral("lblText_%1").arg(n));
    etichette_->collega(etichetta, n);
    return testi_.Add(Text, etichetta, n, x, y, coloretesto, coloresfondo);
}

// An index of -1 means the selected note; nothing happens when none is selected. Out-of-range
// indices return before the lookup. The ApriDialogoTesto hook, when set, replaces the frmTesto
// dialog, whose parent is the main window's widget if available, otherwise this chart.
void Grafico::ModificaTesto(int16_t IndiceTesto)
{
    if (IndiceTesto == -1) {
        if (testi_.Selezionato() == -1)
            return;
        IndiceTesto = testi_.Selezionato();
    }
    const QString chiave = QString::number(IndiceTesto);
    if (IndiceTesto < 1 || IndiceTesto > testi_.Count())
        return;
    Testo &t = testi_.Item(chiave);
    if (ApriDialogoTesto) {
        ApriDialogoTesto(t);
    } else {
        FinestraPrincipale *p = Principale();
        frmTesto dialogo(p && p->finestra() ? p->finestra() : this);
        dialogo.setTesto(&t);
        dialogo.exec();
    }
    Ridisegna();
}

// Asks for a Yes/No confirmation; any answer other than Si leaves the notes untouched.
void Grafico::CancellaTesto()
{
    if (testi_.Selezionato() == -1)
        return;
    const auto risposta =
        Messaggi::corrente().mostra(T(QStringLiteral("Sei sicuro di voler eliminare il commento selezionato?")),
                                    T(QStringLiteral("Attenzione")), Messaggi::Pulsanti::SiNo, Messaggi::Icona::Nessuna);
    if (risposta != Messaggi::Risposta::Si)
        return;
    testi_.CancellaSelezionato();
    Ridisegna();
}

void Grafico::AbilitaMenuCommento(bool Abilita)
{
    if (FinestraPrincipale *p = Principale()) {
        p->Abilita(Voce::mnuModificaCommento, Abilita);
        p->Abilita(Voce::mnuCancellaCommento, Abilita);
    }
}

// The text-visible menu item is ticked first so the new note is drawn. The x position becomes a
// date through X2DataPlus. Colours of -1 are passed for both text and background. Afterwards the
// chart state is set to 1 and the pane's pointer and pointer code are reset.
void Grafico::PosizionaTesto(float x, float y)
{
    if (FinestraPrincipale *p = Principale(); p && !p->Spuntata(Voce::mnuTextVisible))
        p->Spunta(Voce::mnuTextVisible, true);
    AggiungiTesto(T(QStringLiteral("Doppio click per inserire il commento")),
                  CoordinateGrafico(*mvartitolo_).X2DataPlus(x), y, -1, -1);
    Ridisegna();
    StatoGraficoTitolo = 1;
    aree_[1]->unsetCursor();
    PointerCorrente = 0;
}

void Grafico::DisegnaTesti()
{
    testi_.DisegnaTesto(aree_[1]->superficie(), *mvartitolo_);
    aree_[1]->update();
}

bool Grafico::SalvaImpostazioneGrafico()
{
    // Not during a long task; a security deleted meanwhile may have left its
    // code to another one.
    if (!ScritturaAmmessa())
        return false;
    // the Bollinger check mark of the main window mirrors whether this chart shows bands
    const auto righe = ImpostazioneGrafico::Scrivi(pannelli_, indicatori_, indicatori_.bollingerBands() != nullptr,
                                                   mvartitolo_->GraphStyle(), testi_);
    // The rows are stored under the security code; the ones written before for that code are
    // handed over in the same call.
    DBDati::SalvaImpostazioneGrafico(mvartitolo_->CodiceTitolo(), righe);
    return true;
}

void Grafico::SalvaTrends()
{
    if (ScritturaAmmessa())
        mvartitolo_->SalvaTrends();
}

// The style is reset to VisDefault first, so a stored TIPO_VISUALIZZAZIONE row overrides it and
// charts without one fall back to the default.
void Grafico::CaricaImpostazioneGrafico()
{
    mvartitolo_->setGraphStyle(Globale::VisDefault);
    ImpostazioneGrafico::Righe righe;
    auto esito = ImpostazioneGrafico::Esito::Interrotto;
    // All rows, read by the security name, are collected before any replay. Any std::exception
    // from the query or the replay becomes Interrotto. NessunaRiga, a chart with no stored rows,
    // shows no message.
    try {
        auto st = DBDati::ApriImpostazioneGrafico(mvartitolo_->nome());
        while (st.next())
            righe.push_back({st.value(QStringLiteral("Tipo_Valore")).toString(),
                             st.value(QStringLiteral("Valore")).toString()});
        ComandiGrafico comandi(*this);
        esito = ImpostazioneGrafico::Riproduci(righe, comandi);
    } catch (const std::exception &) {
        esito = ImpostazioneGrafico::Esito::Interrotto;
    }
    if (esito == ImpostazioneGrafico::Esito::Interrotto)
        Messaggi::corrente().mostra(T(QStringLiteral("Problemi riscontrati nel caricamento delle informazioni del grafico")),
                                    T(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
}
