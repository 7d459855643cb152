/*
 * Builds the two-arrow widget beside a period box. Each click, or each repeat while a button is
 * held, reads the box's days, moves them by one and writes the number back, clamped to 1..32767.
 * Crea builds the box, the arrows and the row that holds them in one call.
 */
#include "indicators/FrecceGiorni.h"
#include "finestre/Disposizione.h"
#include "indicators/ValidazioneGiorni.h"
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

FrecceGiorni::FrecceGiorni(QLineEdit *campo, QWidget *padre) : QWidget(padre), campo_(campo)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *su = new QToolButton(this);
    su->setArrowType(Qt::UpArrow);
    auto *giu = new QToolButton(this);
    giu->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {su, giu}) {
        // The arrows never take the focus, so clicking them leaves the focus in the box.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding a button down repeats the step.
        b->setAutoRepeat(true);
        // Ignored lets the two buttons split the widget's height equally, whatever their own size
        // hints.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        l->addWidget(b);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(su, &QToolButton::clicked, this, [this] { passo(1); });
    connect(giu, &QToolButton::clicked, this, [this] { passo(-1); });
}

FrecceGiorni::Campo FrecceGiorni::Crea(QWidget *padre, const QString &nome, const QString &nomeFrecce)
{
    auto *campo = new QLineEdit(padre);
    campo->setObjectName(nome);
    Disposizione::LarghezzaCifre(campo, 5);
    auto *frecce = new FrecceGiorni(campo, padre);
    frecce->setObjectName(nomeFrecce);
    return {campo, frecce, Disposizione::Riga({campo, frecce}, 0)};
}

QSize FrecceGiorni::sizeHint() const
{
    const int alto = campo_->sizeHint().height();
    // A box 24 pixels tall gives arrows 16 wide and 24 tall.
    return QSize(alto * 2 / 3, alto);
}

void FrecceGiorni::passo(int delta)
{
    // At 1 the down arrow stays at 1; at 32767 the up arrow stays at 32767.
    const int g = std::clamp(ValidazioneGiorni::Giorni(campo_->text()) + delta, 1, 32767);
    campo_->setText(QString::number(g));
}
