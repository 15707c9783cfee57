/*
 * Keeps accounts, contacts, standings and game results in PostgreSQL over a single libpq
 * connection that the storage object owns. Open connects and brings the schema up to date before
 * it hands out the object, so the other methods can count on the tables being there. Those methods
 * send their SQL through Run and read the answer from a Result, which frees it at the end of the
 * scope. Work that spans several statements sits inside a Transaction, so an early return undoes
 * it. Failures come back as false, an empty value or an outcome code; only Open and Migrate give
 * an error text.
 */
#include "postgres_storage.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace tessera::online {

namespace {

// The entry at index i takes a database from version i to i + 1. Databases store only the number
// they reached, so an entry that has run somewhere must keep its place and text, and new steps go
// at the end. Neighbouring literals join into one script; the comma alone separates steps. Columns
// added to a filled table need their DEFAULT, because NOT NULL would otherwise reject the existing
// rows.
const char* const kMigrations[] = {
    "CREATE TABLE accounts (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, created BIGINT NOT NULL);"
    "CREATE TABLE standings (account BIGINT PRIMARY KEY REFERENCES accounts(id), wins INTEGER NOT NULL,"
    " losses INTEGER NOT NULL, points INTEGER NOT NULL);",
    "CREATE TABLE results (id BIGSERIAL PRIMARY KEY, game_name TEXT NOT NULL, recorded BIGINT NOT NULL);"
    "CREATE TABLE result_players (result BIGINT NOT NULL REFERENCES results(id),"
    " account BIGINT NOT NULL REFERENCES accounts(id), won INTEGER NOT NULL, record BYTEA,"
    " PRIMARY KEY (result, account));",
    "ALTER TABLE accounts ADD COLUMN profile TEXT NOT NULL DEFAULT '';"
    "CREATE TABLE contacts (owner BIGINT NOT NULL REFERENCES accounts(id),"
    " contact BIGINT NOT NULL REFERENCES accounts(id), PRIMARY KEY (owner, contact));",
    "ALTER TABLE result_players ADD COLUMN race INTEGER NOT NULL DEFAULT 0;",
    "ALTER TABLE accounts ADD COLUMN profile_location TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE accounts ADD COLUMN profile_title TEXT NOT NULL DEFAULT '';",
};
// Follows the number of entries, now 5, so appending a step raises the version by itself.
constexpr int kSchemaVersion = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);

// A query's result that clears itself.
class Result {
  public:
    // Takes ownership of the result. A null one is allowed: libpq reports it as a fatal error with
    // no rows, and PQclear ignores it.
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    // A copy would clear the same PGresult twice.
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    // A statement without rows ends as COMMAND_OK, while a SELECT or a RETURNING clause ends as
    // TUPLES_OK, even with zero rows. Callers that need a row therefore check Rows as well.
    bool Ok() const {
        const ExecStatusType status = PQresultStatus(result_);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    bool UniqueViolation() const {
        // The field is null when the result carries no error, and must not reach the string
        // constructor then. 23505 is PostgreSQL's code for a broken unique constraint.
        const char* state = PQresultErrorField(result_, PG_DIAG_SQLSTATE);
        return state != nullptr && std::string(state) == "23505";
    }
    int Rows() const { return PQntuples(result_); }
    // An SQL NULL would read as an empty string here, the same as an empty text.
    std::string Text(const int row, const int column) const { return PQgetvalue(result_, row, column); }
    std::int64_t Int(const int row, const int column) const {
        return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
    }
    // The server's count arrives as text; it is empty for commands that have none, which gives 0.
    // An UPDATE counts the rows its WHERE matched, even if the new value equals the old.
    int Changed() const { return std::atoi(PQcmdTuples(result_)); }

  private:
    PGresult* result_;
};

// Parameters as texts; a byte field as its hexadecimal escape form.
Result Run(PGconn* connection, const char* sql, const std::vector<std::string>& parameters = {}) {
    std::vector<const char*> values;
    // The pointers lead into the caller's strings, which live until PQexecParams returns, as that
    // call waits for the answer.
    for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
    // Without parameter types the server infers each from its place in the query, so a number sent
    // as text fits an integer column. The final 0 asks for results as text, which Text and Int
    // rely on.
    return Result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
}

// A script of several statements, which only the simple query form takes.
Result RunScript(PGconn* connection, const char* sql) {
    return Result(PQexec(connection, sql));
}

// Two digits per byte after the \x mark: the bytes 0, 47 and 255 become \x002fff. The hexadecimal
// form also carries zero bytes through Run, whose parameters are zero-terminated. No bytes give \x
// alone, an empty value and not NULL.
std::string ByteaText(const std::vector<std::uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text = "\\x";
    for (const std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

// Rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(PGconn* connection) : connection_(connection) {
        // If BEGIN fails, neither Commit nor the destructor sends anything. Callers check Begun
        // first, since their statements would otherwise take effect one by one.
        begun_ = Run(connection_, "BEGIN").Ok();
    }
    ~Transaction() {
        if (begun_) Run(connection_, "ROLLBACK");
    }
    bool Begun() const { return begun_; }
    // PostgreSQL answers the COMMIT of an aborted transaction with a rollback and no error, so
    // success here does not prove that the earlier statements worked. Callers must check each
    // statement and return before this call if one failed.
    bool Commit() {
        if (!begun_) return false;
        // Cleared before COMMIT is sent, so that the destructor sends no ROLLBACK after it,
        // whatever the outcome.
        begun_ = false;
        return Run(connection_, "COMMIT").Ok();
    }

  private:
    PGconn* connection_;
    bool begun_ = false;
};

}  // namespace

std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& connectionText,
                                                       std::string& error) {
    PGconn* connection = PQconnectdb(connectionText.c_str());
    if (connection == nullptr || PQstatus(connection) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish. A failed attempt
        // normally still returns an object that has to be finished; null means that memory ran
        // out.
        error = std::string("cannot reach PostgreSQL: ") +
                (connection ? PQerrorMessage(connection) : "out of memory");
        PQfinish(connection);
        return nullptr;
    }
    // From here the storage owns the connection, and its destructor closes it if Migrate fails.
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(connection));
    // Silences the notice that CREATE TABLE IF NOT EXISTS raises on each start after the first.
    // The result is ignored, as a failure costs only those notices.
    Run(connection, "SET client_min_messages = warning");
    if (!storage->Migrate(error)) return nullptr;
    return storage;
}

PostgresStorage::~PostgresStorage() {
    PQfinish(connection_);
}

bool PostgresStorage::Migrate(std::string& error) {
    if (!Run(connection_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)").Ok()) {
        error = std::string("cannot read the schema version: ") + PQerrorMessage(connection_);
        return false;
    }
    for (;;) {
        // One step per turn, each in its own transaction: if the fourth step fails, the first
        // three stay recorded and the next start goes on from version 3. Each return below without
        // a commit rolls back and releases the lock.
        Transaction transaction(connection_);
        // Locks the version row's table, so two services migrating at once take turns.
        if (!transaction.Begun() || !Run(connection_, "LOCK TABLE schema_version IN EXCLUSIVE MODE").Ok()) {
            error = std::string("cannot lock the schema: ") + PQerrorMessage(connection_);
            return false;
        }
        // Read after the lock and again on each turn, so a step that another service has just
        // committed is seen and not run twice. An empty table counts as version 0.
        const Result read = Run(connection_, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        if (!read.Ok() || read.Rows() != 1) {
            error = std::string("cannot read the schema version: ") + PQerrorMessage(connection_);
            return false;
        }
        const int version = static_cast<int>(read.Int(0, 0));
        // Older code must not write to a schema it does not know, and the version would also index
        // past the end of kMigrations.
        if (version > kSchemaVersion) {
            error = "the database has schema version " + std::to_string(version) +
                    ", newer than this program's " + std::to_string(kSchemaVersion);
            return false;
        }
        if (version == kSchemaVersion) return transaction.Commit();
        // At version 3 this runs kMigrations[3], which adds the race column, and stores 4.
        // PostgreSQL can roll back schema changes, so script and version number take effect
        // together. Deleting before inserting keeps a single row in the table.
        if (!RunScript(connection_, kMigrations[version]).Ok() ||
            !Run(connection_, "DELETE FROM schema_version").Ok() ||
            !Run(connection_, "INSERT INTO schema_version (version) VALUES ($1)",
                 {std::to_string(version + 1)})
                 .Ok() ||
            !transaction.Commit()) {
            error = "migration to schema version " + std::to_string(version + 1) +
                    " failed: " + PQerrorMessage(connection_);
            return false;
        }
    }
}

CreateOutcome PostgresStorage::CreateAccount(const std::string& name, const std::string& passwordHash) {
    Transaction transaction(connection_);
    if (!transaction.Begun()) return CreateOutcome::kFailed;
    // There is no lookup beforehand: the unique name_key decides, so of two simultaneous requests
    // for one name only one succeeds. The name is stored as typed, beside its key.
    const Result insert = Run(connection_,
                              "INSERT INTO accounts (name, name_key, password_hash, created)"
                              " VALUES ($1, $2, $3, EXTRACT(EPOCH FROM now())::BIGINT) RETURNING id",
                              {name, NameKey(name), passwordHash});
    if (insert.UniqueViolation()) return CreateOutcome::kNameTaken;
    if (!insert.Ok() || insert.Rows() != 1) return CreateOutcome::kFailed;
    // The standings row is created with the account because RecordResult only updates it and
    // treats a missing row as a failure.
    if (!Run(connection_, "INSERT INTO standings (account, wins, losses, points) VALUES ($1, 0, 0, 0)",
             {insert.Text(0, 0)})
             .Ok()) {
        return CreateOutcome::kFailed;
    }
    return transaction.Commit() ? CreateOutcome::kCreated : CreateOutcome::kFailed;
}

std::optional<AccountRecord> PostgresStorage::FindAccount(const std::string& name) {
    const Result find =
        Run(connection_,
            "SELECT id, name, password_hash, profile, profile_location, profile_title FROM accounts"
            " WHERE name_key = $1",
            {NameKey(name)});
    // A failed query looks the same to the caller as an unknown name.
    if (!find.Ok() || find.Rows() != 1) return std::nullopt;
    return AccountRecord{find.Int(0, 0),  find.Text(0, 1), find.Text(0, 2),
                         find.Text(0, 3), find.Text(0, 4), find.Text(0, 5)};
}

bool PostgresStorage::SetPasswordHash(const AccountId account, const std::string& passwordHash) {
    const Result update = Run(connection_, "UPDATE accounts SET password_hash = $1 WHERE id = $2",
                              {passwordHash, std::to_string(account)});
    // No matching row means an unknown account, which is reported as false.
    return update.Ok() && update.Changed() == 1;
}

bool PostgresStorage::SetProfile(const AccountId account, const std::string& profile) {
    const Result update = Run(connection_, "UPDATE accounts SET profile = $1 WHERE id = $2",
                              {profile, std::to_string(account)});
    return update.Ok() && update.Changed() == 1;
}

bool PostgresStorage::SetProfileTexts(const AccountId account, const ProfileTextChange& change) {
    std::vector<std::string> parameters;
    for (const std::optional<std::string>* text : {&change.profile, &change.location, &change.title}) {
        // Each text takes two parameters, a flag and a value. The flag keeps apart a text left
        // alone (0) and one set to empty (1 with an empty value). The order of the list must match
        // the numbering $1 to $6 below, with the account as $7.
        parameters.push_back(text->has_value() ? "1" : "0");
        parameters.push_back(text->value_or(std::string()));
    }
    parameters.push_back(std::to_string(account));
    // One statement: the texts change together or not at all.
    const Result update =
        Run(connection_,
            "UPDATE accounts SET profile = CASE WHEN $1::integer = 1 THEN $2 ELSE profile END,"
            " profile_location = CASE WHEN $3::integer = 1 THEN $4 ELSE profile_location END,"
            " profile_title = CASE WHEN $5::integer = 1 THEN $6 ELSE profile_title END"
            " WHERE id = $7",
            parameters);
    return update.Ok() && update.Changed() == 1;
}

bool PostgresStorage::AddContact(const AccountId owner, const AccountId contact) {
    // Adding a contact twice succeeds without a second row, while an id without an account breaks
    // the foreign key and gives false.
    return Run(connection_, "INSERT INTO contacts (owner, contact) VALUES ($1, $2) ON CONFLICT DO NOTHING",
               {std::to_string(owner), std::to_string(contact)})
        .Ok();
}

bool PostgresStorage::RemoveContact(const AccountId owner, const AccountId contact) {
    const Result remove = Run(connection_, "DELETE FROM contacts WHERE owner = $1 AND contact = $2",
                              {std::to_string(owner), std::to_string(contact)});
    return remove.Ok() && remove.Changed() == 1;
}

std::vector<std::string> PostgresStorage::Contacts(const AccountId owner) {
    const Result list =
        Run(connection_,
            "SELECT a.name FROM contacts c JOIN accounts a ON a.id = c.contact WHERE c.owner = $1"
            " ORDER BY a.name_key",
            {std::to_string(owner)});
    std::vector<std::string> names;
    if (!list.Ok()) return names;
    for (int row = 0; row < list.Rows(); ++row) names.push_back(list.Text(row, 0));
    return names;
}

bool PostgresStorage::RecordResult(const GameResult& result) {
    Transaction transaction(connection_);
    if (!transaction.Begun()) return false;
    const Result insert =
        Run(connection_,
            "INSERT INTO results (game_name, recorded) VALUES ($1, EXTRACT(EPOCH FROM now())::BIGINT)"
            " RETURNING id",
            {result.gameName});
    if (!insert.Ok() || insert.Rows() != 1) return false;
    const std::string resultId = insert.Text(0, 0);
    // Each player gets a result row and a changed standing. Any failure returns before the commit
    // and takes back the whole game, including the players already handled. An account listed
    // twice fails on the primary key (result, account).
    for (const ResultPlayer& player : result.players) {
        const std::string account = std::to_string(player.account);
        if (!Run(connection_,
                 "INSERT INTO result_players (result, account, won, record, race) VALUES ($1, $2, $3, $4, "
                 "$5)",
                 {resultId, account, player.won ? "1" : "0", ByteaText(player.record),
                  std::to_string(player.race)})
                 .Ok()) {
            return false;
        }
        const Result standing =
            Run(connection_,
                "UPDATE standings SET wins = wins + $1, losses = losses + $2, points = points + $3 WHERE "
                "account = $4",
                {player.won ? "1" : "0", player.won ? "0" : "1",
                 std::to_string(player.won ? kLadderPointsPerGame : -kLadderPointsPerGame), account});
        if (!standing.Ok() || standing.Changed() != 1) return false;
    }
    return transaction.Commit();
}

std::vector<Standing> PostgresStorage::Ladder(const std::uint32_t firstRank, const std::uint32_t count) {
    const Result list =
        Run(connection_,
            "SELECT a.name, s.wins, s.losses, s.points FROM standings s JOIN accounts a ON a.id = s.account"
            " WHERE s.wins + s.losses > 0 ORDER BY s.points DESC, s.wins DESC, a.name_key LIMIT $1 OFFSET $2",
            {std::to_string(count), std::to_string(firstRank > 0 ? firstRank - 1 : 0)});
    std::vector<Standing> standings;
    if (!list.Ok()) return standings;
    for (int row = 0; row < list.Rows(); ++row) {
        standings.push_back({list.Text(row, 0), static_cast<std::uint32_t>(list.Int(row, 1)),
                             static_cast<std::uint32_t>(list.Int(row, 2)),
                             static_cast<std::int32_t>(list.Int(row, 3))});
    }
    return standings;
}

Standing PostgresStorage::StandingOf(const AccountId account) {
    const Result find =
        Run(connection_,
            "SELECT a.name, s.wins, s.losses, s.points FROM standings s JOIN accounts a ON a.id = s.account"
            " WHERE s.account = $1",
            {std::to_string(account)});
    // An account without games still has its row of zeros, so a default Standing, with an empty
    // name, means an unknown account or a failed query.
    if (!find.Ok() || find.Rows() != 1) return {};
    return {find.Text(0, 0), static_cast<std::uint32_t>(find.Int(0, 1)),
            static_cast<std::uint32_t>(find.Int(0, 2)), static_cast<std::int32_t>(find.Int(0, 3))};
}

std::vector<PlayedResult> PostgresStorage::PlayedResults() {
    const Result list = Run(connection_, kPlayedResultsQuery);
    std::vector<PlayedResult> rows;
    if (!list.Ok()) return rows;
    for (int row = 0; row < list.Rows(); ++row) {
        // Fields are filled by position, so the columns of kPlayedResultsQuery must keep the order
        // of PlayedResult's members.
        rows.push_back({list.Int(row, 0), list.Int(row, 1), list.Text(row, 2), list.Int(row, 3) != 0,
                        static_cast<std::uint8_t>(list.Int(row, 4)),
                        static_cast<std::uint32_t>(list.Int(row, 5))});
    }
    return rows;
}

std::uint64_t PostgresStorage::ResultCount() {
    const Result count = Run(connection_, "SELECT COUNT(*) FROM results");
    return count.Ok() && count.Rows() == 1 ? static_cast<std::uint64_t>(count.Int(0, 0)) : 0;
}

}  // namespace tessera::online
