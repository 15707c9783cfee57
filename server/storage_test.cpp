// The store's contract, on SQLite and on a PostgreSQL server the test starts itself.
#include "storage.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "postgres_storage.h"
#include "service_test_support.h"
#include "sqlite_storage.h"

namespace tessera::online {
namespace {

// The newest PostgreSQL the system's packages installed (empty: none).
std::string PostgresBin() {
    // A folder that does not exist yields no entries, because the overload with an error code
    // hands back an empty iteration instead of throwing, so the result stays empty and Start
    // reports it.
    std::string newest;
    int newestVersion = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
        // The folder names are compared as numbers: "14" beats "9", which a text comparison would
        // turn round. A name without leading digits gives 0 and can never pass the strict
        // comparison with newestVersion.
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > newestVersion && std::filesystem::exists(entry.path() / "bin" / "initdb")) {
            newestVersion = version;
            newest = (entry.path() / "bin").string();
        }
    }
    return newest;
}

// A PostgreSQL server of its own in a temporary folder, run as an unprivileged user (the server
// refuses to run as root), listening only on a socket in that folder.
class PostgresServer {
  public:
    // Empty when it runs; otherwise why not.
    std::string Start() {
        // Runs the steps in the order they depend on each other: find the programs, settle the
        // user, hand over the folder, create the data directory, start the server. The first step
        // that fails ends it with a reason that SetUp shows in the skip message.
        const std::string bin = PostgresBin();
        if (bin.empty()) return "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
        std::string runAs;
        if (::geteuid() == 0) {
            runAs = "tessera-pg";
            // Another test process may make the user at the same moment: only its absence counts.
            if (getpwnam(runAs.c_str()) == nullptr &&
                std::system(
                    "useradd --system --no-create-home --shell /usr/sbin/nologin tessera-pg 2>/dev/null") !=
                    0 &&
                getpwnam(runAs.c_str()) == nullptr) {
                return "cannot make the user tessera-pg";
            }
            // Both initdb and the server write their data and logs below this folder as the other
            // user, so the folder must change hands before either runs.
            if (std::system(("chown tessera-pg " + folder_.Path()).c_str()) != 0)
                return "cannot hand over the folder";
        }
        // Empty for an ordinary user, so the same command lines below serve both cases. Only root
        // can switch users, and only root needs to.
        const std::string prefix = runAs.empty() ? std::string() : "runuser -u " + runAs + " -- ";
        data_ = folder_.Path() + "/data";
        // Gives 20000 to 39999: process 45123 gets 20000 + 5123 = 25123. As no network address is
        // listened on, the number only forms part of the socket's file name, and Connection must
        // name the same one.
        port_ = 20000 + static_cast<int>(::getpid() % 20000);
        // Trust authentication lets every local connection in without a password, and tessera
        // becomes the superuser. Connection relies on both: it names that user and gives no
        // password.
        const std::string init = prefix + bin + "/initdb -D " + data_ + " -A trust -U tessera >" +
                                 folder_.Path() + "/initdb.log 2>&1";
        if (std::system(init.c_str()) != 0) return "initdb failed (" + folder_.Path() + "/initdb.log)";
        // The -k folder is the one Connection gives as its host. With -w the command returns only
        // once the server accepts connections, so FreshDatabase may connect straight after Start.
        const std::string start = prefix + bin + "/pg_ctl -D " + data_ + " -l " + folder_.Path() +
                                  "/server.log -w -o \"-k " + folder_.Path() + " -p " +
                                  std::to_string(port_) + " -c listen_addresses=''\" start >/dev/null 2>&1";
        if (std::system(start.c_str()) != 0)
            return "the server did not start (" + folder_.Path() + "/server.log)";
        // Set only after the server has started, so a failed Start leaves it empty and the
        // destructor has nothing to stop.
        stop_ = prefix + bin + "/pg_ctl -D " + data_ + " -m fast -w stop >/dev/null 2>&1";
        return {};
    }
    ~PostgresServer() {
        // A destructor's body runs before the members are destroyed, so the server is down before
        // folder_ goes. The fast mode drops connections that are still open instead of waiting for
        // them, and -w waits for the shutdown to finish.
        if (!stop_.empty()) std::system(stop_.c_str());
    }
    std::string Connection(const std::string& database = "postgres") const {
        // libpq takes a host that begins with a slash as the folder of a Unix socket, not as a
        // machine's name.
        return "host=" + folder_.Path() + " port=" + std::to_string(port_) +
               " user=tessera dbname=" + database;
    }
    // A fresh database for one test.
    std::string FreshDatabase() {
        // The counter is raised first, so the names run test1, test2 and on. They need to be
        // unique only within this server, whose data directory is new.
        const std::string name = "test" + std::to_string(++databases_);
        // A database can only be created over a connection to an existing one, here the postgres
        // database that initdb makes. The returned connection string then names the new database.
        PGconn* admin = PQconnectdb(Connection().c_str());
        PQclear(PQexec(admin, ("CREATE DATABASE " + name).c_str()));
        PQfinish(admin);
        return Connection(name);
    }

  private:
    TemporaryFolder folder_;
    std::string data_;
    // The complete stop command, with the user prefix already in it; empty means no server is
    // running.
    std::string stop_;
    int port_ = 0;
    int databases_ = 0;
};

// One server serves the whole test process, since making a data directory for each test would be
// slow; the tests are kept apart by FreshDatabase instead. The static pointer is destroyed at the
// end of the process, which stops the server.
PostgresServer* SharedPostgres(std::string& whyNot) {
    static std::unique_ptr<PostgresServer> server;
    static std::string reason;
    static bool tried = false;
    if (!tried) {
        // A failed start is remembered as well: later calls return null with the same reason and
        // do not run initdb again.
        tried = true;
        server = std::make_unique<PostgresServer>();
        reason = server->Start();
        // Dropping the object after a failure makes the returned pointer null, which is the sign
        // callers test for.
        if (!reason.empty()) server.reset();
    }
    whyNot = reason;
    return server.get();
}

// The schema the stores had before the profile's second text and title (version 4), with one
// account (its profile text, a contact and a game), as an older service left it. SQLite's and
// PostgreSQL's forms, each with its version mark.
constexpr const char* kSqliteVersion4 =
    "CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
    " name_key TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, created INTEGER NOT NULL,"
    " profile TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE standings (account INTEGER PRIMARY KEY REFERENCES accounts(id), wins INTEGER NOT NULL,"
    " losses INTEGER NOT NULL, points INTEGER NOT NULL);"
    "CREATE TABLE results (id INTEGER PRIMARY KEY AUTOINCREMENT, game_name TEXT NOT NULL,"
    " recorded INTEGER NOT NULL);"
    "CREATE TABLE result_players (result INTEGER NOT NULL REFERENCES results(id),"
    " account INTEGER NOT NULL REFERENCES accounts(id), won INTEGER NOT NULL, record BLOB,"
    " race INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (result, account));"
    "CREATE TABLE contacts (owner INTEGER NOT NULL REFERENCES accounts(id),"
    " contact INTEGER NOT NULL REFERENCES accounts(id), PRIMARY KEY (owner, contact));"
    "PRAGMA user_version=4;";
constexpr const char* kPostgresVersion4 =
    "CREATE TABLE accounts (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, created BIGINT NOT NULL, profile TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE standings (account BIGINT PRIMARY KEY REFERENCES accounts(id), wins INTEGER NOT NULL,"
    " losses INTEGER NOT NULL, points INTEGER NOT NULL);"
    "CREATE TABLE results (id BIGSERIAL PRIMARY KEY, game_name TEXT NOT NULL, recorded BIGINT NOT NULL);"
    "CREATE TABLE result_players (result BIGINT NOT NULL REFERENCES results(id),"
    " account BIGINT NOT NULL REFERENCES accounts(id), won INTEGER NOT NULL, record BYTEA,"
    " race INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (result, account));"
    "CREATE TABLE contacts (owner BIGINT NOT NULL REFERENCES accounts(id),"
    " contact BIGINT NOT NULL REFERENCES accounts(id), PRIMARY KEY (owner, contact));"
    "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (4);";
// Runs unchanged on both databases. The later rows refer to ids by number, which holds because the
// tables are new and numbering begins at 1: Alice is 1, bob is 2 and the game is 1. The order
// matters too, as the references need their accounts and result first.
constexpr const char* kVersion4Data =
    "INSERT INTO accounts (name, name_key, password_hash, created, profile)"
    " VALUES ('Alice', 'alice', 'hash-a', 0, 'likes ramps'), ('bob', 'bob', 'hash-b', 0, '');"
    "INSERT INTO standings VALUES (1, 1, 0, 10), (2, 0, 1, -10);"
    "INSERT INTO results (game_name, recorded) VALUES ('Duel', 0);"
    "INSERT INTO result_players VALUES (1, 1, 1, NULL, 1), (1, 2, 0, NULL, 2);"
    "INSERT INTO contacts VALUES (1, 2);";

// Opens a store of the kind on the same place again and again (a restart).
struct StoreKind {
    // Ends up in the test's name and also selects the older schema in the upgrade test, so
    // changing it means changing that comparison.
    const char* name;
    // Returns what open and run take: a file path for SQLite, a connection string for PostgreSQL.
    // An empty result means the kind is not available here, with the reason in skip.
    std::function<std::string(TemporaryFolder&, std::string& skip)> makePlace;
    std::function<std::unique_ptr<Storage>(const std::string& place, std::string& error)> open;
    // Writes the SQL straight into the place, as another program would; false when it does not run.
    std::function<bool(const std::string& place, const std::string& sql)> run;
};

// Its place is never empty, so the SQLite tests are not skipped.
const StoreKind kSqlite{
    "sqlite", [](TemporaryFolder& folder, std::string&) { return folder.Path() + "/online.db"; },
    [](const std::string& place, std::string& error) -> std::unique_ptr<Storage> {
        return SqliteStorage::Open(place, error);
    },
    [](const std::string& place, const std::string& sql) {
        sqlite3* db = nullptr;
        // The SQL runs only when the file opened. A failed open can still leave a handle behind,
        // so the close below is done in both cases; closing a null handle does nothing.
        const bool ran = sqlite3_open(place.c_str(), &db) == SQLITE_OK &&
                         sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ran;
    }};
const StoreKind kPostgres{"postgres",
                          [](TemporaryFolder&, std::string& skip) -> std::string {
                              PostgresServer* server = SharedPostgres(skip);
                              // Each call makes another database on the shared server, so the
                              // folder argument is not needed. Without a server the empty string
                              // leads to the skip in SetUp.
                              return server ? server->FreshDatabase() : std::string();
                          },
                          [](const std::string& place, std::string& error) -> std::unique_ptr<Storage> {
                              return PostgresStorage::Open(place, error);
                          },
                          [](const std::string& place, const std::string& sql) {
                              PGconn* connection = PQconnectdb(place.c_str());
                              PGresult* result = PQexec(connection, sql.c_str());
                              // Several statements in one PQexec run as a single transaction and
                              // only the last result comes back, so an error anywhere in the text
                              // shows here. A statement that returns rows would have another
                              // status and count as not run.
                              const bool ran = PQresultStatus(result) == PGRES_COMMAND_OK;
                              PQclear(result);
                              PQfinish(connection);
                              return ran;
                          }};

// Every test here runs once for each store kind. A fixture object is made anew for each run, so a
// test begins with an empty place of its own.
class StorageContract : public ::testing::TestWithParam<const StoreKind*> {
  protected:
    void SetUp() override {
        std::string skip;
        place = GetParam()->makePlace(folder, skip);
        // Skipping in SetUp also keeps the test's body from running, so the bodies may count on an
        // open store.
        if (place.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << skip;
        store = Reopen();
        ASSERT_TRUE(store);
    }
    std::unique_ptr<Storage> Reopen() {
        // The old store is closed before the new one opens, so what a test reads afterwards must
        // come from the place itself and not from anything the old object still held.
        store.reset();
        std::string error;
        auto opened = GetParam()->open(place, error);
        // A fatal assertion cannot be used in a function that returns a value. The failure is only
        // recorded here, and callers assert on the store before they use it.
        EXPECT_TRUE(opened) << error;
        return opened;
    }
    // Declared before store, so it is destroyed after it: the database file is closed before its
    // folder goes.
    TemporaryFolder folder;
    std::string place;
    std::unique_ptr<Storage> store;
};

TEST_P(StorageContract, AccountsAreUniqueWithoutRegardToCaseAndOutliveAReopen) {
    EXPECT_EQ(store->CreateAccount("Alice", "hash-a"), CreateOutcome::kCreated);
    EXPECT_EQ(store->CreateAccount("aLICE", "hash-b"), CreateOutcome::kNameTaken);
    // Text that would change a query's meaning is only ever a value.
    EXPECT_EQ(store->CreateAccount("x'); DROP TABLE accounts; --", "hash-c"), CreateOutcome::kCreated);
    EXPECT_EQ(store->CreateAccount("bob", "hash-d"), CreateOutcome::kCreated);
    const AccountId alice = store->FindAccount("alice")->id;
    const AccountId bob = store->FindAccount("BOB")->id;
    EXPECT_TRUE(store->SetPasswordHash(alice, "hash-e"));
    EXPECT_TRUE(store->SetProfile(bob, "likes towers"));
    EXPECT_TRUE(store->AddContact(alice, bob));
    // Adding a contact a second time succeeds without a second row; the list read after the reopen
    // holds bob once.
    EXPECT_TRUE(store->AddContact(alice, bob));
    store = Reopen();
    ASSERT_TRUE(store);
    const auto found = store->FindAccount("ALICE");
    ASSERT_TRUE(found.has_value());
    // The lookup ignores case, but the name comes back as it was first written.
    EXPECT_EQ(found->name, "Alice");
    EXPECT_EQ(found->passwordHash, "hash-e");
    EXPECT_EQ(store->FindAccount("bob")->profile, "likes towers");
    EXPECT_TRUE(store->FindAccount("x'); DROP TABLE accounts; --").has_value());
    EXPECT_EQ(store->Contacts(alice), std::vector<std::string>{"bob"});
    EXPECT_TRUE(store->RemoveContact(alice, bob));
    // The first removal took the contact away, so this one reports that there was nothing to
    // remove.
    EXPECT_FALSE(store->RemoveContact(alice, bob));
    EXPECT_FALSE(store->SetPasswordHash(9999, "hash"));
}

TEST_P(StorageContract, AResultMovesTheLadderWhollyOrNotAtAll) {
    for (const char* name : {"alice", "bob", "carol"}) store->CreateAccount(name, "hash");
    const AccountId alice = store->FindAccount("alice")->id;
    const AccountId bob = store->FindAccount("bob")->id;
    ASSERT_TRUE(store->RecordResult({"Duel", {{alice, true, {1, 2}}, {bob, false, {}}}}));
    ASSERT_TRUE(store->RecordResult({"Again", {{alice, true, {}}, {bob, false, {}}}}));
    // The second player does not exist: the whole result is refused, the first player's win too.
    EXPECT_FALSE(store->RecordResult({"Broken", {{bob, true, {}}, {424242, false, {}}}}));
    // Two games were recorded in full; the refused one must not leave a result row behind either.
    EXPECT_EQ(store->ResultCount(), 2u);
    store = Reopen();
    ASSERT_TRUE(store);
    const auto ladder = store->Ladder(1, 10);
    ASSERT_EQ(ladder.size(), 2u) << "players without games are not ranked";
    EXPECT_EQ(ladder[0].name, "alice");
    EXPECT_EQ(ladder[0].wins, 2u);
    // Two wins at kLadderPointsPerGame each. Had the refused result been partly kept, bob would
    // show a win and fewer points lost below.
    EXPECT_EQ(ladder[0].points, 2 * kLadderPointsPerGame);
    EXPECT_EQ(ladder[1].name, "bob");
    EXPECT_EQ(ladder[1].losses, 2u);
    EXPECT_EQ(ladder[1].wins, 0u);
    // The first argument is the place to start from, counted from 1: of the two ranked players,
    // only bob is left from place 2 on.
    EXPECT_EQ(store->Ladder(2, 10).size(), 1u);
    EXPECT_EQ(store->StandingOf(bob).points, -2 * kLadderPointsPerGame);
}

TEST_P(StorageContract, ProfileTextsChangeOnlyTheOnesGivenAndOutliveAReopen) {
    ASSERT_EQ(store->CreateAccount("alice", "hash"), CreateOutcome::kCreated);
    const AccountId alice = store->FindAccount("alice")->id;
    EXPECT_EQ(store->FindAccount("alice")->location, "") << "a new account has no texts";
    // The texts are given in the order profile, location, title; an absent one means leave it as
    // it is, which differs from an empty text.
    ASSERT_TRUE(store->SetProfileTexts(alice, {"likes ramps", "the west", "champion"}));
    // Only the location: the other two are kept, and a quote is only ever a value.
    ASSERT_TRUE(store->SetProfileTexts(alice, {std::nullopt, "o'clock; --", std::nullopt}));
    EXPECT_FALSE(store->SetProfileTexts(9999, {"x", std::nullopt, std::nullopt})) << "no such account";
    store = Reopen();
    ASSERT_TRUE(store);
    const auto found = store->FindAccount("alice");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->profile, "likes ramps");
    EXPECT_EQ(found->location, "o'clock; --");
    EXPECT_EQ(found->title, "champion");
    // The older single-text change still writes the first text.
    EXPECT_TRUE(store->SetProfile(alice, "likes towers"));
    EXPECT_EQ(store->FindAccount("alice")->profile, "likes towers");
    EXPECT_EQ(store->FindAccount("alice")->title, "champion");
}

TEST_P(StorageContract, AStoreFromBeforeTheProfileTextsOpensWithItsDataKept) {
    // A fresh place of the older schema, in place of the one the fixture made.
    store.reset();
    TemporaryFolder olderFolder;
    std::string skip;
    // The fixture's own place already has the present tables, so the older CREATE TABLE statements
    // would fail there. SQLite gets a file in a second folder, PostgreSQL another database.
    place = GetParam()->makePlace(olderFolder, skip);
    const bool sqlite = std::string(GetParam()->name) == "sqlite";
    ASSERT_TRUE(
        GetParam()->run(place, std::string(sqlite ? kSqliteVersion4 : kPostgresVersion4) + kVersion4Data));
    store = Reopen();
    ASSERT_TRUE(store) << "the older store is brought up to date";
    const auto alice = store->FindAccount("ALICE");
    ASSERT_TRUE(alice.has_value());
    EXPECT_EQ(alice->name, "Alice");
    EXPECT_EQ(alice->passwordHash, "hash-a");
    EXPECT_EQ(alice->profile, "likes ramps");
    EXPECT_EQ(alice->location, "");
    EXPECT_EQ(alice->title, "");
    EXPECT_EQ(store->Contacts(alice->id), std::vector<std::string>{"bob"});
    EXPECT_EQ(store->StandingOf(alice->id).points, 10);
    // The list has one entry for each player of a game, so a single duel gives two. The second is
    // bob's row, stored with race 2.
    ASSERT_EQ(store->PlayedResults().size(), 2u);
    EXPECT_EQ(store->PlayedResults()[1].race, 2u);
    // The new texts are written and read back after another start.
    ASSERT_TRUE(store->SetProfileTexts(alice->id, {std::nullopt, "the west", "champion"}));
    // Creating an account shows that the upgraded tables also take new rows, beside the ones they
    // already held.
    EXPECT_EQ(store->CreateAccount("carol", "hash"), CreateOutcome::kCreated);
    store = Reopen();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->FindAccount("alice")->location, "the west");
    EXPECT_EQ(store->FindAccount("alice")->profile, "likes ramps");
    EXPECT_TRUE(store->FindAccount("carol").has_value());
}

// The name function makes the runs readable, ending in /sqlite and /postgres. GoogleTest needs
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StorageContract, ::testing::Values(&kSqlite, &kPostgres),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(SqliteStorage, AFileOfANewerSchemaIsRefusedAndLeftAsItIs) {
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/online.db";
    std::string error;
    // Creates a proper store first, so that the version mark is the only thing that changes. The
    // returned store is destroyed within this statement, which closes the file before the raw
    // handle opens it.
    ASSERT_TRUE(SqliteStorage::Open(path, error));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(SqliteStorage::Open(path, error));
    // The message must speak of a newer schema, so a refusal for some other reason does not pass.
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    // The mark is still 99: the refused open has not written its own version over it.
    EXPECT_EQ(sqlite3_column_int(version, 0), 99);
    // The statement must be finalized first, as sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(version);
    sqlite3_close(db);
    // Not a database at all.
    const std::string junk = folder.Path() + "/junk.db";
    { std::ofstream(junk) << std::string(4096, 'x'); }
    // SQLite looks at a file's header only when it first reads it, so a plain sqlite3_open can
    // succeed on this file; Open has to report the failure of a later step.
    EXPECT_FALSE(SqliteStorage::Open(junk, error));
}

}  // namespace
}  // namespace tessera::online
