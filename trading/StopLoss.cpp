/*
 * Derives the stop price from the purchase price and percentage.
 */
#include "trading/StopLoss.h"

void StopLoss::setPrezzoAcq(float P)
{
    prezzoAcq_ = P;
    const double p = P;
    prezzoStop_ = static_cast<float>(p - (p * stopLoss_) / 100.0);
}
