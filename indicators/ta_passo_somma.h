#pragma once
// One step of a moving sum kept in single precision: the sum less the
// oldest item plus the newest, formed in double and stored as single. When
// the two items differ exactly in single precision (nearly always), one
// single add gives that very value with a far shorter carried chain.
inline float ta_passo_somma(float somma, float vecchio, float nuovo)
{
    const float diff = nuovo - vecchio;
    const double esatta = static_cast<double>(nuovo) - vecchio;
    if (__builtin_expect(static_cast<double>(diff) == esatta, 1))
        return somma + diff;
    return static_cast<float>(static_cast<double>(somma) + esatta);
}
