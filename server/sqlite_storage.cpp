/*
 * Keeps accounts, standings, results and contacts in SQLite through one connection, which the
 * storage object owns from Open until its destructor. Open configures the connection and has
 * Migrate bring the schema up to date before the caller gets the object. Each query prepares its
 * own local Statement, binds values, steps it and reads the columns. CreateAccount, RecordResult
 * and each migration take several statements, so they run inside a Transaction and an early return
 * undoes all of their work. The other changes are single statements, which SQLite commits by
 * itself.
 */
#include "sqlite_storage.h"

#include <sqlite3.h>

namespace tessera::online {

namespace {

// Each step takes the schema from the version before it to its own (index + 1).
const char* const kMigrations[] = {
    // 1: accounts and the ladder.
    "CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
    " name_key TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, created INTEGER NOT NULL);"
    "CREATE TABLE standings (account INTEGER PRIMARY KEY REFERENCES accounts(id), wins INTEGER NOT NULL,"
    " losses INTEGER NOT NULL, points INTEGER NOT NULL);",
    // 2: results of games.
    "CREATE TABLE results (id INTEGER PRIMARY KEY AUTOINCREMENT, game_name TEXT NOT NULL,"
    " recorded INTEGER NOT NULL);"
    "CREATE TABLE result_players (result INTEGER NOT NULL REFERENCES results(id),"
    " account INTEGER NOT NULL REFERENCES accounts(id), won INTEGER NOT NULL, record BLOB,"
    " PRIMARY KEY (result, account));",
    // 3: profiles and contacts.
    "ALTER TABLE accounts ADD COLUMN profile TEXT NOT NULL DEFAULT '';"
    "CREATE TABLE contacts (owner INTEGER NOT NULL REFERENCES accounts(id),"
    " contact INTEGER NOT NULL REFERENCES accounts(id), PRIMARY KEY (owner, contact));",
    // 4: the race each player played with.
    "ALTER TABLE result_players ADD COLUMN race INTEGER NOT NULL DEFAULT 0;",
    // 5: the profile's second text and the account's title.
    "ALTER TABLE accounts ADD COLUMN profile_location TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE accounts ADD COLUMN profile_title TEXT NOT NULL DEFAULT '';",
};
// Counted from the array, so five entries give version 5 and appending one raises it. Entries
// already applied to a database are not run again, so a schema change needs a new entry at the
// end.
constexpr int kSchemaVersion = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves a null handle. Binding then does nothing and Step returns
        // SQLITE_ERROR, so a whole chain needs only the check of its Step result.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalize the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return statement_ != nullptr; }
    // Parameter indexes count from 1. SQLITE_TRANSIENT makes SQLite copy the text at once, so a
    // temporary such as NameKey(name) may end before Step. An empty string is bound as empty text,
    // not NULL, which the NOT NULL columns accept.
    Statement& Bind(const int index, const std::string& text) {
        if (statement_)
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(const int index, const std::int64_t value) {
        if (statement_) sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    // An empty vector may have a null data pointer, which SQLite binds as NULL; the record column
    // allows that.
    Statement& BindBlob(const int index, const std::vector<std::uint8_t>& bytes) {
        if (statement_)
            sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
    // Columns count from 0, unlike parameters. Call this and Text only after Step returned
    // SQLITE_ROW.
    std::int64_t Int(const int column) { return sqlite3_column_int64(statement_, column); }
    std::string Text(const int column) {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        // Copied because SQLite's pointer lasts only until the next step or the finalize. NULL
        // becomes an empty string, and the copy ends at the first zero byte.
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(sqlite3* db) : db_(db) {
        // IMMEDIATE takes the write lock here, so waiting for another writer happens before any
        // work is done and not halfway through. SQLite does not nest BEGIN: inside an open
        // transaction this fails and Begun is false.
        begun_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (begun_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool Begun() const { return begun_; }
    bool Commit() {
        if (!begun_) return false;
        // Cleared first so that the destructor does not roll back after the commit, or a second
        // time after the rollback below.
        begun_ = false;
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        // A COMMIT that fails, for example because the database is busy, can leave the transaction
        // open, and the connection's next BEGIN would then fail.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

  private:
    sqlite3* db_;
    bool begun_ = false;
};

}  // namespace

int SqliteStorage::SchemaVersion() {
    return kSchemaVersion;
}

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands back a handle even when opening fails, for its error message, and
        // it still has to be closed. Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the storage owns the handle, so the early returns below close it. The constructor
    // is private, which rules out make_unique.
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(db));
    // Waits up to 5000 milliseconds for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(db, 5000);
    // These settings are made on every open: synchronous and foreign_keys belong to the
    // connection, not the file, and the REFERENCES clauses are enforced only with foreign_keys on.
    if (!storage->Execute("PRAGMA journal_mode=WAL") || !storage->Execute("PRAGMA synchronous=FULL") ||
        !storage->Execute("PRAGMA foreign_keys=ON")) {
        error = std::string("cannot set up the database: ") + sqlite3_errmsg(db);
        return nullptr;
    }
    if (!storage->Migrate(error)) return nullptr;
    return storage;
}

SqliteStorage::~SqliteStorage() {
    // sqlite3_close refuses while a statement is still unfinalized; every Statement here is local
    // to a method, so none is left by now.
    sqlite3_close(db_);
}

bool SqliteStorage::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStorage::Migrate(std::string& error) {
    Statement read(db_, "PRAGMA user_version");
    if (read.Step() != SQLITE_ROW) {
        error = std::string("the database does not read: ") + sqlite3_errmsg(db_);
        return false;
    }
    // A newly created database reads as 0 and so gets every migration.
    const int version = static_cast<int>(read.Int(0));
    if (version > kSchemaVersion) {
        error = "the database has schema version " + std::to_string(version) +
                ", newer than this program's " + std::to_string(kSchemaVersion);
        return false;
    }
    // A database at version 3 runs entries 3 and 4, which set versions 4 and 5. One at version 5
    // skips the loop.
    for (int step = version; step < kSchemaVersion; ++step) {
        Transaction transaction(db_);
        const std::string setVersion = "PRAGMA user_version=" + std::to_string(step + 1);
        // user_version is stored in the database file and takes part in the transaction, so schema
        // and number move together. After a failure the earlier steps stay committed, and the next
        // Open resumes at the one that failed.
        if (!transaction.Begun() || !Execute(kMigrations[step]) || !Execute(setVersion.c_str()) ||
            !transaction.Commit()) {
            error =
                "migration to schema version " + std::to_string(step + 1) + " failed: " + sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

CreateOutcome SqliteStorage::CreateAccount(const std::string& name, const std::string& passwordHash) {
    // Declared before the statements, so they are finalized before its destructor rolls back.
    Transaction transaction(db_);
    if (!transaction.Begun()) return CreateOutcome::kFailed;
    // strftime('%s') yields the Unix time as text, which the INTEGER column converts to a number.
    Statement insert(
        db_,
        "INSERT INTO accounts (name, name_key, password_hash, created) VALUES (?, ?, ?, strftime('%s'))");
    const int step = insert.Bind(1, name).Bind(2, NameKey(name)).Bind(3, passwordHash).Step();
    // The UNIQUE name_key is what detects a taken name, so no lookup is needed beforehand and two
    // creations cannot both pass.
    if (step == SQLITE_CONSTRAINT) return CreateOutcome::kNameTaken;
    if (step != SQLITE_DONE) return CreateOutcome::kFailed;
    Statement standing(db_, "INSERT INTO standings (account, wins, losses, points) VALUES (?, 0, 0, 0)");
    // The standings row is made together with the account because RecordResult only updates
    // existing rows and StandingOf joins on them.
    if (standing.Bind(1, sqlite3_last_insert_rowid(db_)).Step() != SQLITE_DONE) return CreateOutcome::kFailed;
    return transaction.Commit() ? CreateOutcome::kCreated : CreateOutcome::kFailed;
}

std::optional<AccountRecord> SqliteStorage::FindAccount(const std::string& name) {
    Statement find(db_,
                   "SELECT id, name, password_hash, profile, profile_location, profile_title FROM accounts"
                   " WHERE name_key = ?");
    if (find.Bind(1, NameKey(name)).Step() != SQLITE_ROW) return std::nullopt;
    return AccountRecord{find.Int(0), find.Text(1), find.Text(2), find.Text(3), find.Text(4), find.Text(5)};
}

bool SqliteStorage::SetPasswordHash(const AccountId account, const std::string& passwordHash) {
    Statement update(db_, "UPDATE accounts SET password_hash = ? WHERE id = ?");
    // An unknown account is no SQL error, it just changes no row, hence the count. SQLite counts
    // matched rows, so storing the same value again still succeeds.
    return update.Bind(1, passwordHash).Bind(2, account).Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::SetProfile(const AccountId account, const std::string& profile) {
    Statement update(db_, "UPDATE accounts SET profile = ? WHERE id = ?");
    return update.Bind(1, profile).Bind(2, account).Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::SetProfileTexts(const AccountId account, const ProfileTextChange& change) {
    // One statement: the texts change together or not at all.
    Statement update(db_,
                     "UPDATE accounts SET profile = CASE WHEN ? = 1 THEN ? ELSE profile END,"
                     " profile_location = CASE WHEN ? = 1 THEN ? ELSE profile_location END,"
                     " profile_title = CASE WHEN ? = 1 THEN ? ELSE profile_title END WHERE id = ?");
    // Each text takes two parameters, a flag and a value, in the order of the CASE clauses. With
    // only a location given, 1 and 3 are bound as 0 and 1, 4 is the new text, 5 is 0, and the
    // account id ends up at 7. A given but empty text clears the column, while an absent one keeps
    // it.
    int index = 1;
    for (const std::optional<std::string>* text : {&change.profile, &change.location, &change.title}) {
        update.Bind(index++, static_cast<std::int64_t>(text->has_value() ? 1 : 0));
        update.Bind(index++, text->value_or(std::string()));
    }
    return update.Bind(index, account).Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::AddContact(const AccountId owner, const AccountId contact) {
    // Adding a contact twice counts as success. IGNORE does not cover foreign keys, so an unknown
    // account still fails.
    Statement insert(db_, "INSERT OR IGNORE INTO contacts (owner, contact) VALUES (?, ?)");
    return insert.Bind(1, owner).Bind(2, contact).Step() == SQLITE_DONE;
}

bool SqliteStorage::RemoveContact(const AccountId owner, const AccountId contact) {
    Statement remove(db_, "DELETE FROM contacts WHERE owner = ? AND contact = ?");
    // False also when the contact was not in the list.
    return remove.Bind(1, owner).Bind(2, contact).Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::vector<std::string> SqliteStorage::Contacts(const AccountId owner) {
    Statement list(db_,
                   "SELECT a.name FROM contacts c JOIN accounts a ON a.id = c.contact WHERE c.owner = ?"
                   " ORDER BY a.name_key");
    list.Bind(1, owner);
    std::vector<std::string> names;
    while (list.Step() == SQLITE_ROW) names.push_back(list.Text(0));
    return names;
}

bool SqliteStorage::RecordResult(const GameResult& result) {
    Transaction transaction(db_);
    if (!transaction.Begun()) return false;
    Statement insert(db_, "INSERT INTO results (game_name, recorded) VALUES (?, strftime('%s'))");
    if (insert.Bind(1, result.gameName).Step() != SQLITE_DONE) return false;
    // Read before the loop, since the inserts into result_players change the connection's last
    // rowid.
    const std::int64_t resultId = sqlite3_last_insert_rowid(db_);
    for (const ResultPlayer& player : result.players) {
        Statement row(
            db_, "INSERT INTO result_players (result, account, won, record, race) VALUES (?, ?, ?, ?, ?)");
        // The key (result, account) rejects a player listed twice, and the whole result is then
        // rolled back.
        if (row.Bind(1, resultId)
                .Bind(2, player.account)
                .Bind(3, player.won ? 1 : 0)
                .BindBlob(4, player.record)
                .Bind(5, static_cast<std::int64_t>(player.race))
                .Step() != SQLITE_DONE) {
            return false;
        }
        Statement standing(db_,
                           "UPDATE standings SET wins = wins + ?, losses = losses + ?, points = points + ?"
                           " WHERE account = ?");
        // Points may go below zero: a first loss gives -10, while three wins and a loss give 20.
        const std::int64_t points = player.won ? kLadderPointsPerGame : -kLadderPointsPerGame;
        if (standing.Bind(1, player.won ? 1 : 0)
                    .Bind(2, player.won ? 0 : 1)
                    .Bind(3, points)
                    .Bind(4, player.account)
                    .Step() != SQLITE_DONE ||
            sqlite3_changes(db_) != 1) {
            // An account without a standings row updates nothing, and the result is dropped as a
            // whole instead of being stored without its ladder change.
            return false;
        }
    }
    return transaction.Commit();
}

std::vector<Standing> SqliteStorage::Ladder(const std::uint32_t firstRank, const std::uint32_t count) {
    Statement list(
        db_,
        "SELECT a.name, s.wins, s.losses, s.points FROM standings s JOIN accounts a ON a.id = s.account"
        " WHERE s.wins + s.losses > 0 ORDER BY s.points DESC, s.wins DESC, a.name_key LIMIT ? OFFSET ?");
    // Rank 11 with a count of 10 becomes LIMIT 10 OFFSET 10; rank 0 is treated as 1. Accounts
    // without a game are left out, and the unique name_key settles ties, so the order is the same
    // from page to page.
    list.Bind(1, static_cast<std::int64_t>(count))
        .Bind(2, static_cast<std::int64_t>(firstRank > 0 ? firstRank - 1 : 0));
    std::vector<Standing> standings;
    while (list.Step() == SQLITE_ROW) {
        standings.push_back({list.Text(0), static_cast<std::uint32_t>(list.Int(1)),
                             static_cast<std::uint32_t>(list.Int(2)),
                             static_cast<std::int32_t>(list.Int(3))});
    }
    return standings;
}

Standing SqliteStorage::StandingOf(const AccountId account) {
    Statement find(
        db_,
        "SELECT a.name, s.wins, s.losses, s.points FROM standings s JOIN accounts a ON a.id = s.account"
        " WHERE s.account = ?");
    // Unlike Ladder, this also finds accounts that have not played, with zeros. An unknown account
    // gives an empty name.
    if (find.Bind(1, account).Step() != SQLITE_ROW) return {};
    return {find.Text(0), static_cast<std::uint32_t>(find.Int(1)), static_cast<std::uint32_t>(find.Int(2)),
            static_cast<std::int32_t>(find.Int(3))};
}

std::vector<PlayedResult> SqliteStorage::PlayedResults() {
    Statement list(db_, kPlayedResultsQuery);
    std::vector<PlayedResult> rows;
    while (list.Step() == SQLITE_ROW) {
        // The column numbers follow the SELECT list of kPlayedResultsQuery, and a change there
        // must be matched here. Rows of one game are adjacent, each carrying that game's player
        // count.
        rows.push_back({list.Int(0), list.Int(1), list.Text(2), list.Int(3) != 0,
                        static_cast<std::uint8_t>(list.Int(4)), static_cast<std::uint32_t>(list.Int(5))});
    }
    return rows;
}

std::uint64_t SqliteStorage::ResultCount() {
    Statement count(db_, "SELECT COUNT(*) FROM results");
    // A failed query gives 0, the same as an empty table.
    return count.Step() == SQLITE_ROW ? static_cast<std::uint64_t>(count.Int(0)) : 0;
}

}  // namespace tessera::online
