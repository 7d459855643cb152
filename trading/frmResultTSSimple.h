#pragma once
// What the last run of a trading system stored for one security: its run
// parameters on the left, one row per period tried with the most profitable
// first at the top right, the trades of the chosen period below it.
#include <QDialog>
#include <cstdint>

class QTableWidget;

class frmResultTSSimple : public QDialog {
    Q_OBJECT
public:
    // The program-wide window, created on first use.
    static frmResultTSSimple &Istanza();
    static frmResultTSSimple *Aperto();
    // With the hourglass: the request, the load, then the window shown
    // modeless, owned by the main window, or unloaded when there is nothing.
    static void MostraRisultatiTS(int16_t cod, const QString &nome, int16_t tipo);

    // Set by every load: True when the security has no stored trades of the type.
    bool IsToUnload = false;
    void ImpostaValori(int16_t CT, const QString &T, int16_t TipoTS);
    // Fills the three grids from the request.
    void Carica();

    QTableWidget *dgDatiTS, *dgResult, *dgOperazioni;

private:
    frmResultTSSimple();
    void dgResult_RowColChange();
    void CaricaOperazioni();
    // Columns follow their texts; a window not yet shown opens large enough.
    void Disponi();
    static void ColoraRiga(QTableWidget *griglia, int riga);

    int16_t cod_ = 0;
    QString nome_;
    int16_t tipo_ = 0;
    int rigaSelezionata_ = -1;
    bool caricamento_ = false;
};
