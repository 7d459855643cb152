#include "core/RigheTesto.h"
#include <algorithm>
#include <cstring>

namespace RigheTesto {

// Searched a stretch at a time, so that neither kind of end is looked for
// far past the other.
const char *FineRiga(const char *da, const char *fine)
{
    constexpr qsizetype kTratto = 256;
    for (; da < fine; da += kTratto) {
        const auto n = static_cast<size_t>(std::min<qsizetype>(kTratto, fine - da));
        const auto *lf = static_cast<const char *>(std::memchr(da, '\n', n));
        const auto *cr = static_cast<const char *>(std::memchr(da, '\r', lf ? static_cast<size_t>(lf - da) : n));
        if (cr || lf)
            return cr ? cr : lf;
    }
    return nullptr;
}

QList<QByteArrayView> Dividi(QByteArrayView testo)
{
    QList<QByteArrayView> righe;
    const char *da = testo.data();
    const char *const fine = da + testo.size();
    while (da < fine) {
        const char *a_capo = FineRiga(da, fine);
        if (!a_capo) {
            righe.append(QByteArrayView(da, fine - da));
            break;
        }
        righe.append(QByteArrayView(da, a_capo - da));
        da = DopoFineRiga(a_capo, fine);
    }
    return righe;
}

} // namespace RigheTesto
