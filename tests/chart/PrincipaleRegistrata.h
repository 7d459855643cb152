#pragma once
// The main window as a chart sees it, recording what the chart asks of it.
#include "chart/FinestraPrincipale.h"
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class PrincipaleRegistrata : public FinestraPrincipale {
public:
    // The constructor passes this object to ImpostaPrincipale and the destructor passes nullptr,
    // so the registration lasts exactly as long as the instance.
    PrincipaleRegistrata() { ImpostaPrincipale(this); }
    ~PrincipaleRegistrata() override { ImpostaPrincipale(nullptr); }

    void CheckMenu() override { ++checkMenu; }
    void SettamnuTipoGrafico(int16_t index) override { tipoGrafico = index; }
    // An item that was never set counts as unchecked, so a test only needs to preset the items it
    // cares about.
    bool Spuntata(VoceMenu voce) const override { auto it = spunte.find(voce); return it != spunte.end() && it->second; }
    void Spunta(VoceMenu voce, bool s) override { spunte[voce] = s; }
    void Abilita(VoceMenu voce, bool a) override { abilitate[voce] = a; }
    int cbZoomListCount() const override { return static_cast<int>(zoom.size()); }
    // No bounds check here: i must be below cbZoomListCount().
    int32_t cbZoomItemData(int i) const override { return zoom[static_cast<size_t>(i)]; }
    void cbZoomSeleziona(int i) override { zoomSelezionato = i; }
    void SBGraficoTesto(const QString &chiave, const QString &testo) override { stato[chiave] = testo; }
    void SegnaGraficoAttivo(const QString &nome) override { attivo = nome; }
    void RimuoviGraficoAperto(const QString &nome) override { rimossi << nome; }
    void MostraMenuContestuale(MenuContestuale m, QWidget *) override {
        ++menuMostrati;
        menu.push_back(m);
    }
    void MostraSistemaTrading(int16_t tipo, Titolo &) override { finestre << QStringLiteral("TS %1").arg(tipo); }
    void MostraRisultatiTS(int16_t cod, const QString &nome, int16_t tipo) override {
        finestre << QStringLiteral("Risultati %1 %2 %3").arg(cod).arg(nome).arg(tipo);
    }
    void ModificaValoriTitolo(int16_t cod) override {
        finestre << QStringLiteral("Valori %1").arg(cod);
        // Optional hook, run after the request is recorded, so a test can change data while the
        // chart is still inside this call.
        if (primaDelRicaricamento)
            primaDelRicaricamento();
    }
    void ModificaSplitTitolo(int16_t cod) override { finestre << QStringLiteral("Split %1").arg(cod); }
    bool Minimizzata() const override { return minimizzata; }
    QWidget *finestra() override { return nullptr; }
    void TraduciForm(QWidget *) override { ++tradotti; }
    frmDati *FinestraDati() override { return dati; }

    int checkMenu = 0;
    // -1 means the chart never called SettamnuTipoGrafico; zoomSelezionato uses the same marker.
    int16_t tipoGrafico = -1;
    std::map<VoceMenu, bool> spunte;
    std::map<VoceMenu, bool> abilitate;
    // The entries the zoom list reports, in this order; a test may replace them before the chart
    // reads the list.
    std::vector<int32_t> zoom{700, 10, 20, 40, 60, 80, 120, 180, 240, 480};
    int zoomSelezionato = -1;
    std::map<QString, QString> stato;
    QString attivo;
    QStringList rimossi;
    bool minimizzata = false;
    QStringList finestre;
    int menuMostrati = 0;
    std::function<void()> primaDelRicaricamento;
    std::vector<MenuContestuale> menu;
    int tradotti = 0;
    frmDati *dati = nullptr;
};
