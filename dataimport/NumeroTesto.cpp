#include "dataimport/NumeroTesto.h"
#include "dataimport/ErroreImportazione.h"
#include <QLocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
bool spazio(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

double NumeroTesto::Leggi(QStringView testo)
{
    // Keep the longest prefix of the form [+-]digits[.digits][(E|D)[+-]digits],
    // blanks skipped wherever they stand.
    std::string accettato;
    accettato.reserve(static_cast<size_t>(testo.size()));
    enum Stato { Segno, Intero, Decimali, Esponente, SegnoEsponente, CifreEsponente } stato = Segno;
    size_t primaDellEsponente = 0;
    for (QChar c : testo) {
        if (spazio(c))
            continue;
        if ((stato == Segno) && (c == u'+' || c == u'-')) {
            accettato.push_back(static_cast<char>(c.unicode()));
            stato = Intero;
        } else if (cifra(c) && stato != SegnoEsponente) {
            accettato.push_back(static_cast<char>(c.unicode()));
            if (stato == Segno)
                stato = Intero;
            else if (stato == Esponente)
                stato = CifreEsponente;
        } else if (cifra(c)) {
            accettato.push_back(static_cast<char>(c.unicode()));
            stato = CifreEsponente;
        } else if (c == u'.' && (stato == Segno || stato == Intero)) {
            accettato.push_back('.');
            stato = Decimali;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && (stato == Intero || stato == Decimali)) {
            primaDellEsponente = accettato.size();
            accettato.push_back('e');
            stato = Esponente;
        } else if ((c == u'+' || c == u'-') && stato == Esponente) {
            accettato.push_back(static_cast<char>(c.unicode()));
            stato = SegnoEsponente;
        } else {
            break;
        }
    }
    // An exponent mark without digits is not part of the number.
    if (stato == Esponente || stato == SegnoEsponente)
        accettato.resize(primaDellEsponente);
    if (accettato.empty())
        return 0.0;
    const double v = std::strtod(accettato.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

bool NumeroTesto::EUnNumero(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    QLocale::system().toDouble(t, &ok);
    if (!ok)
        QLocale::c().toDouble(t, &ok);
    return ok;
}

int64_t NumeroTesto::Prezzo(double valore)
{
    const double decimillesimi = std::nearbyint(valore * 10000.0);
    if (!std::isfinite(decimillesimi) || std::fabs(decimillesimi) >= 9.2e18)
        throw ErroreImportazione(ErroreImportazione::Overflow, QStringLiteral("Overflow"));
    return static_cast<int64_t>(decimillesimi);
}

std::optional<int32_t> NumeroTesto::Volume(double valore)
{
    const double intero = std::nearbyint(valore);
    if (!std::isfinite(intero) || intero > 2147483647.0 || intero < -2147483648.0)
        return std::nullopt;
    return static_cast<int32_t>(intero);
}
