#pragma once
// The dialog that removes indicators of one kind from a chart: the caller
// gives it one collection, shows it modally, and the selected entries are
// removed from that collection when the user confirms.
#include <QDialog>
#include <functional>

class MedieMobili;
class QListWidget;
class RSIs;
class Stochastics;

class frmRemove : public QDialog {
    Q_OBJECT
public:
    explicit frmRemove(const std::function<void(QWidget *)> &traduci = {}, QWidget *padre = nullptr);

    // Exactly one of these is set before the dialog is shown.
    void Medie(MedieMobili *medie);
    void RelStrInd(RSIs *rsis);
    void StochasticFast(Stochastics *s);
    void StochasticSlow(Stochastics *s);

    QListWidget *lista() const { return lstMedia_; }
    void accept() override;

private:
    enum class Modo { RSI = 0, Media = 1, Stocastico = 2 };
    void stocastici(Stochastics *s, int32_t tipo);

    QListWidget *lstMedia_;
    Modo modo_ = Modo::Media;
    MedieMobili *medie_ = nullptr;
    RSIs *rsis_ = nullptr;
    Stochastics *stochastics_ = nullptr;
};
