#pragma once
// One step of a moving sum kept in single precision: the sum less the
// oldest item plus the newest, formed in double and stored as single. One
// single add of the two items' difference nearly always gives that very
// value with a far shorter carried chain; the plain value is formed beside
// it and taken whenever the two differ (items of far apart sizes).
inline float ta_passo_somma(float somma, float vecchio, float nuovo)
{
    const float svelta = somma + (nuovo - vecchio);
    const float piana = static_cast<float>(static_cast<double>(somma) - vecchio + nuovo);
    if (__builtin_expect(svelta == piana, 1))
        return svelta;
    return piana;
}
