#pragma once
// The log of an import run. It keeps its entries until it holds a fixed
// number of characters and only counts the lines of later ones, so a file of
// any size costs bounded memory; a line of the file is cut when quoted in the
// log (the data read from it are never cut).
#include <QString>
#include <QStringView>

class RegistroImportazione {
public:
    static constexpr qsizetype kCaratteriMassimi = 1 << 20;
    static constexpr qsizetype kRigaCitata = 200;

    // One entry of one or more CR LF terminated lines; beyond the limit only
    // its lines are counted.
    void Aggiungi(const QString &voce);
    // Lines written once per file (its start, its end, what became of it):
    // always kept, since they grow with the number of files only.
    void AggiungiSempre(const QString &righe);
    // The log, ended by the count of the lines left out when there are any.
    QString Testo() const;
    qsizetype RigheOmesse() const { return omesse_; }

    // A text of the file as the log quotes it: at most kRigaCitata characters,
    // "" for an empty one (a message never shows a blank where a value goes).
    static QString Citazione(QStringView testo);

private:
    QString testo_;
    qsizetype omesse_ = 0;
};
