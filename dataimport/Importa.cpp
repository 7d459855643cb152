/*
 * Writes imported securities, days and daily prices into the archive through statements prepared
 * once on a connection that must outlive the object. Day codes are cached by Julian day and dates
 * by code, and both caches are dropped whenever the connection's rollback count moves. Without a
 * Transazione each price row is upserted at once. Inside one, rows are buffered, sorted by
 * security and day, and spilled to a temporary file as sorted runs. At commit, or before
 * EsisteChiusura, they are merged into per-security stretches, where the later row for a pair
 * wins.
 */
#include "dataimport/Importa.h"
#include "core/DateArchivio.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/SchemaArchivio.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/Metastock.h"
#include "dataimport/NumeroTesto.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Empty text is stored as NULL, so an unset group column stays NULL rather than an empty string.
void bindTestoONull(SqlStatement &st, int i, const QString &testo)
{
    if (testo.isEmpty())
        st.bindNull(i);
    else
        st.bind(i, testo);
}

// Prices travel as integer ten-thousandths: 123450 is written as 12.345.
double prezzo(int64_t decimillesimi) { return static_cast<double>(decimillesimi) / 10000.0; }

// Values of a daily row as the statements take them.
constexpr int ColonneChiusura = 7;

// An upsert of `righe` rows of seven values, with placeholders from SegnapostiRighe. A row whose
// security and day already exist has its open, close, low, high and volume replaced.
QString salvaChiusura(int righe)
{
    return QStringLiteral("INSERT INTO Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate)"
                          " VALUES ") +
           SegnapostiRighe(righe, ColonneChiusura) +
           QStringLiteral(" ON CONFLICT (cod_titolo, cod_giorno) DO UPDATE SET Apertura = excluded.Apertura,"
                          " Chiusura = excluded.Chiusura, Min = excluded.Min, Max = excluded.Max,"
                          " QtaScambiate = excluded.QtaScambiate");
}
} // namespace

// Every statement is prepared here once and then reused through bind, next or run, and reset.
Importa::Importa(SqlConnection &db)
    : db_(db),
      cercaGiorno_(db.prepare(QStringLiteral("SELECT cod_giorno FROM Giorno WHERE Data = ?1"))),
      massimoGiorno_(db.prepare(QStringLiteral("SELECT MAX(cod_giorno) FROM Giorno"))),
      inserisciGiorno_(db.prepare(QStringLiteral("INSERT INTO Giorno (cod_giorno, Data) VALUES (?1, ?2)"))),
      salvaChiusura_(db.prepare(salvaChiusura(1))),
      salvaGruppo_(db.prepare(salvaChiusura(PerGruppo))),
      esisteChiusura_(db.prepare(QStringLiteral(
          "SELECT 1 FROM Chiusura WHERE cod_titolo = ?1 AND cod_giorno = ?2 AND Apertura IS NOT NULL"))),
      cercaTitolo_(db.prepare(QStringLiteral(
          "SELECT cod_titolo, nome_gruppo_titolo, nome_gruppo_titolo_2, nome_gruppo_titolo_3, nome_gruppo_titolo_4"
          " FROM Titolo WHERE cod_yahoo = ?1 ORDER BY cod_titolo LIMIT 1"))),
      massimoTitolo_(db.prepare(QStringLiteral("SELECT MAX(cod_titolo) FROM Titolo"))),
      inserisciTitolo_(db.prepare(QStringLiteral(
          "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo, nome_gruppo_titolo,"
          " nome_gruppo_titolo_2, nome_gruppo_titolo_3, nome_gruppo_titolo_4) VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7)"))),
      aggiornaGruppi_(db.prepare(QStringLiteral(
          "UPDATE Titolo SET nome_gruppo_titolo = ?1, nome_gruppo_titolo_2 = ?2, nome_gruppo_titolo_3 = ?3,"
          " nome_gruppo_titolo_4 = ?4 WHERE cod_titolo = ?5"))),
      cercaNome_(db.prepare(QStringLiteral("SELECT cod_titolo FROM Titolo WHERE desc_titolo = ?1"))),
      inserisciManuale_(db.prepare(QStringLiteral(
          "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (?1, ?2, ?3, ?3)"))),
      aggiungiGruppo_(db.prepare(QStringLiteral("INSERT OR IGNORE INTO Gruppo_Titolo (Nome_Gruppo_Titolo) VALUES (?1)"))),
      tickerProfilo_(db.prepare(QStringLiteral(
          "SELECT cod_titolo FROM Profilo_Importazione_Ticker_Titolo WHERE Ticker = ?1 AND Nome_profilo = ?2"))),
      descTitolo_(db.prepare(QStringLiteral("SELECT desc_titolo FROM Titolo WHERE cod_titolo = ?1"))),
      contaTratto_(db.prepare(QStringLiteral(
          "SELECT count(*) FROM Chiusura WHERE cod_titolo = ?1 AND cod_giorno BETWEEN ?2 AND ?3"))),
      dataGiorno_(db.prepare(QStringLiteral("SELECT Data FROM Giorno WHERE cod_giorno = ?1")))
{
}

// The next code is MAX + 1, or 1 on an empty table: MAX 41 gives 42. Codes above 32767 do not fit
// int16_t and raise Overflow with the translated `troppi` text. The statement is reset first so it
// can run again.
int16_t Importa::nuovoCodice(SqlStatement &massimo, const char *troppi)
{
    int64_t codice = 1;
    if (massimo.next() && !massimo.isNull(0))
        codice = massimo.int64(0) + 1;
    massimo.reset();
    if (codice > 32767)
        throw ErroreImportazione(ErroreImportazione::Overflow,
                                 Internationalization::TraduciMessaggio(QString::fromUtf8(troppi)));
    return static_cast<int16_t>(codice);
}

// Finds or creates the Giorno row of a date: the cache first, then the table, and otherwise a new
// code from MAX. A date DateArchivio::Ammessa refuses raises error 13 before anything is written.
int16_t Importa::TrovaCodGiorno(const QDate &data)
{
    if (!DateArchivio::Ammessa(data))
        throw ErroreImportazione(ErroreImportazione::TipoNonCorrispondente,
                                 Internationalization::TraduciMessaggio(QStringLiteral("Data non valida: {1}"), QString(),
                                                                        data.toString(Qt::ISODate)));
    // This must precede the cache lookup, or a code created in a rolled back transaction would be
    // returned for a row that no longer exists.
    dimenticaGiorniAnnullati();
    if (const auto noto = codiciGiorno_.constFind(data.toJulianDay()); noto != codiciGiorno_.constEnd())
        return noto.value();
    int16_t codice = 0;
    cercaGiorno_.bind(1, data);
    if (cercaGiorno_.next()) {
        codice = static_cast<int16_t>(cercaGiorno_.integer(0));
        cercaGiorno_.reset();
    } else {
        cercaGiorno_.reset();
        codice = nuovoCodice(massimoGiorno_, "L'archivio non può contenere più di 32767 giorni.");
        inserisciGiorno_.bind(1, static_cast<int>(codice)).bind(2, data);
        inserisciGiorno_.run();
    }
    codiciGiorno_.insert(data.toJulianDay(), codice);
    // The reverse table is filled too, so dataGiorno finds this date without a query.
    notaData(codice, data);
    return codice;
}

void Importa::dimenticaGiorniAnnullati()
{
    if (rollbackNoti_ != db_.rollbacks()) {
        codiciGiorno_.clear();   // a day made in the rolled back transaction is gone
        dateGiorni_.clear();
        rollbackNoti_ = db_.rollbacks();
    }
}

// Codes span the whole int16_t range, so code + 32768 indexes 65536 slots: -32768 goes to 0, 0 to
// 32768 and 32767 to 65535. The table is allocated on first use.
void Importa::notaData(int16_t codice, const QDate &data)
{
    if (dateGiorni_.empty())
        dateGiorni_.resize(1 << 16);
    dateGiorni_[static_cast<size_t>(codice + 32768)] = data;
}

// An unknown code is stored as an invalid date, which fails the isValid test, so that code is
// queried again on every call.
QDate Importa::dataGiorno(int16_t codice)
{
    dimenticaGiorniAnnullati();
    if (!dateGiorni_.empty())
        if (const QDate &nota = dateGiorni_[static_cast<size_t>(codice + 32768)]; nota.isValid())
            return nota;
    dataGiorno_.bind(1, static_cast<int>(codice));
    const QDate data = dataGiorno_.next() ? dataGiorno_.date(0) : QDate();
    dataGiorno_.reset();
    notaData(codice, data);
    return data;
}

// Starts buffering. Leftovers are cleared, SalvaChiusura sees transazione_ set, and the current
// rollback count is saved so a rollback during the transaction can be detected later.
Importa::Transazione::Transazione(Importa &w) : w_(w), t_(w.db_)
{
    w_.inAttesa_.clear();
    w_.run_.clear();
    w_.transazione_ = this;
    w_.rollbackTransazione_ = w_.db_.rollbacks();
}

// Rows that commit() did not write are discarded here, along with the runs and the temporary file.
// After this, SalvaChiusura writes each row at once again.
Importa::Transazione::~Transazione()
{
    w_.inAttesa_.clear();
    w_.run_.clear();
    w_.accantonati_.reset();
    w_.transazione_ = nullptr;
}

void Importa::Transazione::commit()
{
    // The buffered rows must reach the archive before the commit, or the destructor would discard
    // them.
    w_.scriviInAttesa();
    t_.commit();
}

// Binds one row at placeholders base+1 .. base+7. In a group statement row j uses base 7j, so the
// third row takes 15..21.
void Importa::lega(SqlStatement &st, int base, const RigaChiusura &r)
{
    st.bind(base + 1, static_cast<int>(r.titolo)).bind(base + 2, static_cast<int>(r.giorno));
    st.bind(base + 3, prezzo(r.apertura)).bind(base + 4, prezzo(r.chiusura));
    st.bind(base + 5, prezzo(r.minimo)).bind(base + 6, prezzo(r.massimo));
    st.bind(base + 7, static_cast<int>(r.volume));
}

void Importa::SalvaChiusura(int16_t codTitolo, int16_t codGiorno, int64_t chiusura, int32_t volume, int64_t apertura,
                            int64_t minimo, int64_t massimo)
{
    // The arguments come in a different order from the row's fields: volume sits third in
    // RigaChiusura.
    const RigaChiusura riga{codTitolo, codGiorno, volume, chiusura, apertura, minimo, massimo};
    if (!transazione_) {
        lega(salvaChiusura_, 0, riga);
        salvaChiusura_.run();
        return;
    }
    if (rollbackTransazione_ != db_.rollbacks())
        return; // the transaction has ended: its commit fails
    inAttesa_.push_back(riga);
    // A full buffer is sorted and moved to the temporary file, so memory holds at most
    // MassimoInAttesa rows.
    if (inAttesa_.size() >= MassimoInAttesa)
        accantonaInAttesa();
}

bool Importa::primaChiave(const RigaChiusura &a, const RigaChiusura &b)
{
    // Security first, then day; two rows of one pair compare equal.
    return a.titolo != b.titolo ? a.titolo < b.titolo : a.giorno < b.giorno;
}

void Importa::accantonaInAttesa()
{
    // Of two rows of one pair the later must win: the sort is stable, and
    // the merge takes an earlier run's row first.
    std::stable_sort(inAttesa_.begin(), inAttesa_.end(), primaChiave);
    // One temporary file serves the whole transaction. A file that fails to open is dropped, and
    // the rows are then written straight away below.
    if (!accantonati_) {
        accantonati_ = std::make_unique<QTemporaryFile>();
        if (!accantonati_->open())
            accantonati_.reset();
    }
    const qint64 byte = static_cast<qint64>(inAttesa_.size() * sizeof(RigaChiusura));
    // Runs lie end to end in the file, and run_ counts rows, not bytes: after runs of 1000 and 500
    // rows, the next one starts at row 1500.
    const qint64 primo = run_.empty() ? 0 : run_.back().first + run_.back().second;
    if (accantonati_ && accantonati_->seek(primo * static_cast<qint64>(sizeof(RigaChiusura))) &&
        accantonati_->write(reinterpret_cast<const char *>(inAttesa_.data()), byte) == byte) {
        run_.emplace_back(primo, static_cast<qint64>(inAttesa_.size()));
        inAttesa_.clear();
        return;
    }
    // No room for a scratch file: the rows go in as they are.
    scriviInAttesa();
}

void Importa::scriviInAttesa()
{
    if (rollbackTransazione_ != db_.rollbacks()) {
        inAttesa_.clear(); // they went with their transaction
        run_.clear();
    }
    if (inAttesa_.empty() && run_.empty())
        return;
    // The runs in the file are already sorted; only the rows in memory need it.
    std::stable_sort(inAttesa_.begin(), inAttesa_.end(), primaChiave);
    try {
        scriviFusi();
    } catch (...) {
        // The buffers are emptied so nothing is written twice, and the transaction on the
        // connection is cancelled before the error goes on.
        inAttesa_.clear();
        run_.clear();
        db_.annullaTransazione();
        throw;
    }
    inAttesa_.clear();
    run_.clear();
}

// Merges the sorted runs and the sorted rows in memory into one stream ordered by security and
// day. The stream is cut into stretches of one security each and each stretch is written. Every
// run is read LettiPerRun rows at a time.
void Importa::scriviFusi()
{
    // One cursor a run, the rows in memory last (the latest run).
    struct Cursore {
        std::vector<RigaChiusura> letti;
        size_t pos = 0;
        qint64 prossimo = 0, fine = 0; // rows of the run not yet read
    };
    std::vector<Cursore> cursori(run_.size() + 1);
    auto ricarica = [this](Cursore &c) {
        // Reads the next slice of a run; a failed seek or a short read raises error 1001.
        const qint64 n = std::min<qint64>(static_cast<qint64>(LettiPerRun), c.fine - c.prossimo);
        c.letti.resize(static_cast<size_t>(n));
        c.pos = 0;
        const qint64 byte = n * static_cast<qint64>(sizeof(RigaChiusura));
        if (n > 0 && (!accantonati_->seek(c.prossimo * static_cast<qint64>(sizeof(RigaChiusura))) ||
                      accantonati_->read(reinterpret_cast<char *>(c.letti.data()), byte) != byte))
            throw ErroreImportazione(ErroreImportazione::FileDanneggiato,
                                     Internationalization::TraduciMessaggio(QStringLiteral(
                                         "Il file temporaneo dell'importazione non si può rileggere: controllare il "
                                         "disco e riprovare.")));
        c.prossimo += n;
    };
    for (size_t r = 0; r < run_.size(); ++r) {
        cursori[r].prossimo = run_[r].first;
        cursori[r].fine = run_[r].first + run_[r].second;
        ricarica(cursori[r]);
    }
    // The memory cursor takes the rows by swap. Its prossimo and fine stay 0, so it is never
    // reloaded.
    cursori.back().letti.swap(inAttesa_);

    // The writer keeps the statistics of the rows it inserts itself, a
    // security's stretch at a time, without the trigger's work on every row.
    std::optional<SqlStatement> aggiungiStatistica;
    // When the archive keeps per-security statistics, per-row counting is suspended and the writer
    // adds counts and widens the date range itself. Counting resumes after the last stretch.
    if (SchemaArchivio::HaStatisticaTitoli(db_)) {
        SchemaArchivio::SospendiConteggioInserimenti(db_);
        aggiungiStatistica.emplace(db_.prepare(QStringLiteral(
            "INSERT INTO Statistica_Titolo (cod_titolo, QtaDati, MinData, MaxData) VALUES (?1, ?2, ?3, ?4)"
            " ON CONFLICT (cod_titolo) DO UPDATE SET QtaDati = QtaDati + excluded.QtaDati,"
            " MinData = min(MinData, excluded.MinData), MaxData = max(MaxData, excluded.MaxData)")));
    }
    SqlStatement *const statistica = aggiungiStatistica ? &*aggiungiStatistica : nullptr;
    tratto_.clear();
    for (;;) {
        // Few runs: the least key by a plain scan; on equal keys the earlier run.
        Cursore *minimo = nullptr;
        // A strict comparison keeps the earlier cursor on equal keys. So an earlier run's row is
        // upserted first and the later one overwrites it.
        for (Cursore &c : cursori)
            if (c.pos < c.letti.size() && (!minimo || primaChiave(c.letti[c.pos], minimo->letti[minimo->pos])))
                minimo = &c;
        if (!minimo)
            break;
        const RigaChiusura riga = minimo->letti[minimo->pos++];
        // A used-up slice is refilled at once while its run still has rows left.
        if (minimo->pos == minimo->letti.size() && minimo->prossimo < minimo->fine)
            ricarica(*minimo);
        // A stretch closes when the security changes or when it reaches MassimoTratto rows.
        if (!tratto_.empty() && (tratto_.front().titolo != riga.titolo || tratto_.size() == MassimoTratto))
            scriviTratto(statistica);
        tratto_.push_back(riga);
    }
    scriviTratto(statistica);
    if (statistica)
        SchemaArchivio::RiprendiConteggioInserimenti(db_);
}

int64_t Importa::righeTratto(int16_t titolo, int16_t primo, int16_t ultimo)
{
    contaTratto_.bind(1, static_cast<int>(titolo)).bind(2, static_cast<int>(primo)).bind(3, static_cast<int>(ultimo));
    const int64_t righe = contaTratto_.next() ? contaTratto_.int64(0) : 0;
    contaTratto_.reset();
    return righe;
}

// Writes a stretch in statements of PerGruppo rows and the remainder one by one: with 2·PerGruppo
// + 3 rows, that is two group statements and three single ones.
void Importa::scriviTratto(SqlStatement *statistica)
{
    if (tratto_.empty())
        return;
    const int16_t titolo = tratto_.front().titolo, primo = tratto_.front().giorno, ultimo = tratto_.back().giorno;
    // The rows the stretch adds are those its span gains: every row it
    // writes lies in the span, and nothing else changes there. A span empty
    // before gains every day written, without a second look.
    const int64_t prima = statistica ? righeTratto(titolo, primo, ultimo) : 0;
    size_t k = 0;
    for (; k + PerGruppo <= tratto_.size(); k += PerGruppo) {
        for (int j = 0; j < PerGruppo; ++j)
            lega(salvaGruppo_, j * ColonneChiusura, tratto_[k + static_cast<size_t>(j)]);
        salvaGruppo_.run();
    }
    for (; k < tratto_.size(); ++k) {
        lega(salvaChiusura_, 0, tratto_[k]);
        salvaChiusura_.run();
    }
    if (statistica) {
        int64_t giorni = 0;
        // Repeated days count once, since their upserts leave a single row: days 10, 10, 11 give
        // 2.
        for (size_t i = 0; i < tratto_.size(); ++i)
            giorni += i == 0 || tratto_[i].giorno != tratto_[i - 1].giorno;
        // With an empty span before, the distinct days are the new rows; otherwise the span is
        // counted again and the difference taken.
        if (const int64_t nuove = prima == 0 ? giorni : righeTratto(titolo, primo, ultimo) - prima; nuove > 0) {
            // Each day written is now a row of the security: its ends can only widen.
            QDate minima, massima;
            for (size_t i = 0; i < tratto_.size(); ++i) {
                if (i > 0 && tratto_[i].giorno == tratto_[i - 1].giorno)
                    continue;
                // Repeated days are skipped; dataGiorno may answer from the cache that
                // TrovaCodGiorno fills.
                const QDate data = dataGiorno(tratto_[i].giorno);
                if (!minima.isValid() || data < minima)
                    minima = data;
                if (!massima.isValid() || data > massima)
                    massima = data;
            }
            statistica->bind(1, static_cast<int>(titolo)).bind(2, nuove).bind(3, minima).bind(4, massima);
            statistica->run();
        }
    }
    tratto_.clear();
}

bool Importa::EsisteChiusura(int16_t codTitolo, int16_t codGiorno)
{
    // Buffered rows are written first so the query also sees rows of the open transaction.
    if (transazione_)
        scriviInAttesa();
    esisteChiusura_.bind(1, static_cast<int>(codTitolo)).bind(2, static_cast<int>(codGiorno));
    const bool esiste = esisteChiusura_.next();
    esisteChiusura_.reset();
    return esiste;
}

// Finds a security by its trimmed ticker, and when none exists creates it with the trimmed name as
// both descriptions. Group entries reading N/A in any letter case are cleared in the caller's
// vector. For an existing security the four groups are rewritten only when one differs from the
// stored value, with a NULL column matching an empty entry. Without gruppi they stay as they are.
int16_t Importa::TrovaCreaTitolo(QString &nome, QString &ticker, Gruppi *gruppi)
{
    if (gruppi)
        for (QString &g : *gruppi)
            if (g.toUpper() == QLatin1String("N/A"))
                g.clear();
    cercaTitolo_.bind(1, ticker.trimmed());
    if (!cercaTitolo_.next()) {
        cercaTitolo_.reset();
        const int16_t codice = nuovoCodice(massimoTitolo_, "L'archivio non può contenere più di 32767 titoli.");
        inserisciTitolo_.bind(1, static_cast<int>(codice)).bind(2, ticker.trimmed()).bind(3, nome.trimmed());
        for (int i = 0; i < 4; ++i)
            bindTestoONull(inserisciTitolo_, 4 + i, gruppi ? (*gruppi)[static_cast<size_t>(i)].trimmed() : QString());
        inserisciTitolo_.run();
        return codice;
    }
    const auto codice = static_cast<int16_t>(cercaTitolo_.integer(0));
    bool cambiati = false;
    if (gruppi)
        for (int i = 0; i < 4; ++i) {
            const QString nuovo = (*gruppi)[static_cast<size_t>(i)].trimmed();
            const bool nullo = cercaTitolo_.isNull(1 + i);
            if (nullo ? !nuovo.isEmpty() : cercaTitolo_.text(1 + i) != nuovo)
                cambiati = true;
        }
    cercaTitolo_.reset();
    if (cambiati) {
        for (int i = 0; i < 4; ++i)
            bindTestoONull(aggiornaGruppi_, 1 + i, (*gruppi)[static_cast<size_t>(i)].trimmed());
        aggiornaGruppi_.bind(5, static_cast<int>(codice));
        aggiornaGruppi_.run();
    }
    return codice;
}

int16_t Importa::CreaTitolo(QString &codice, QString &nome)
{
    // The caller's string is shortened too, since it is passed by reference.
    if (codice.size() > 10)
        codice.truncate(10);
    cercaNome_.bind(1, nome.trimmed());
    // A name already in use is reported and its code returned. The return value alone does not
    // tell an existing security from a new one.
    if (cercaNome_.next()) {
        const auto esistente = static_cast<int16_t>(cercaNome_.integer(0));
        cercaNome_.reset();
        Messaggi::corrente().mostra(Internationalization::TraduciMessaggio(QStringLiteral("Già esiste un titolo con questo nome.")),
                                    Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")),
                                    Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
        return esistente;
    }
    cercaNome_.reset();
    const int16_t nuovo = nuovoCodice(massimoTitolo_, "L'archivio non può contenere più di 32767 titoli.");
    inserisciManuale_.bind(1, static_cast<int>(nuovo)).bind(2, codice).bind(3, nome.trimmed());
    inserisciManuale_.run();
    Messaggi::corrente().mostra(Internationalization::TraduciMessaggio(QStringLiteral("Titolo creato correttamente.")),
                                Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")),
                                Messaggi::Pulsanti::Ok, Messaggi::Icona::Nessuna);
    return nuovo;
}

// A refused date raises error 13. A date outside da..al, both ends included, returns false with
// nothing written. A volume outside int32_t raises Overflow.
bool Importa::ImportaRecordMetastock(const RecordDatiMetastock &r, int16_t codTitolo, const QDate &da, const QDate &al)
{
    const QDate data = Metastock::DataRecord(r[0]);
    if (!DateArchivio::Ammessa(data))
        throw ErroreImportazione(ErroreImportazione::TipoNonCorrispondente,
                                 Internationalization::TraduciMessaggio(QStringLiteral("Record con una data non valida: {1}"),
                                                                        QString(), Metastock::CifreData(r[0]).trimmed()));
    if (data < da || data > al)
        return false;
    const std::optional<int32_t> volume = NumeroTesto::Volume(r[5]);
    if (!volume)
        throw ErroreImportazione(ErroreImportazione::Overflow,
                                 Internationalization::TraduciMessaggio(
                                     QStringLiteral("Volume fuori dall'intervallo possibile il {1}: {2}"), QString(),
                                     data.toString(Qt::ISODate), QString::number(static_cast<double>(r[5]), 'f', 0)));
    // The record's open, high, low and close follow the rule of the text imports.
    const auto prezzo = [&](size_t k, char lettera) { return NumeroTesto::PrezzoRecord(r[k], lettera); };
    const int64_t chiusura = prezzo(4, 'C'), apertura = prezzo(1, 'O'), minimo = prezzo(3, 'L'), massimo = prezzo(2, 'H');
    // The day row is created only after the volume check, so a refused record adds no Giorno row.
    const int16_t giorno = TrovaCodGiorno(data);
    SalvaChiusura(codTitolo, giorno, chiusura, *volume, apertura, minimo, massimo);
    return true;
}

void Importa::AggiungiGruppoMercato(const QString &nome)
{
    // Blank names are ignored, and INSERT OR IGNORE leaves an existing group untouched.
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return;
    aggiungiGruppo_.bind(1, t);
    aggiungiGruppo_.run();
}

int16_t Importa::TrovaTitoloTicker(const QString &ticker, const QString &profilo)
{
    // Gives -1 when the profile holds no association for the ticker or its code is NULL.
    tickerProfilo_.bind(1, ticker.trimmed()).bind(2, profilo.trimmed());
    const int16_t codice = tickerProfilo_.next() && !tickerProfilo_.isNull(0)
                               ? static_cast<int16_t>(tickerProfilo_.integer(0)) : int16_t(-1);
    tickerProfilo_.reset();
    return codice;
}

int16_t Importa::TrovaTitoloPerTicker(const QString &ticker)
{
    // Shares its statement with TrovaCreaTitolo. Of several securities with one ticker, the lowest
    // code is returned; -1 when there is none.
    cercaTitolo_.bind(1, ticker.trimmed());
    const int16_t codice = cercaTitolo_.next() ? static_cast<int16_t>(cercaTitolo_.integer(0)) : int16_t(-1);
    cercaTitolo_.reset();
    return codice;
}

QString Importa::LeggiDescTitolo(int16_t codTitolo)
{
    descTitolo_.bind(1, static_cast<int>(codTitolo));
    // An empty string when no security has this code.
    const QString nome = descTitolo_.next() ? descTitolo_.text(0) : QString();
    descTitolo_.reset();
    return nome;
}
