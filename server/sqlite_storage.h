#pragma once
// The embedded store: one SQLite file in the data folder, in write-ahead mode with full syncs, so
// that a server killed while writing leaves the last committed state. The schema grows by
// migrations (the file's user_version says how far it is); a file newer than this program is
// refused.

#include <memory>
#include <string>

#include "storage.h"

struct sqlite3;

namespace tessera::online {

class SqliteStorage final : public Storage {
  public:
    // Null with the reason when the file cannot be opened or migrated.
    static std::unique_ptr<SqliteStorage> Open(const std::string& path, std::string& error);
    ~SqliteStorage() override;

    CreateOutcome CreateAccount(const std::string& name, const std::string& passwordHash) override;
    std::optional<AccountRecord> FindAccount(const std::string& name) override;
    bool SetPasswordHash(AccountId account, const std::string& passwordHash) override;
    bool SetProfile(AccountId account, const std::string& profile) override;
    bool SetProfileTexts(AccountId account, const ProfileTextChange& change) override;
    bool AddContact(AccountId owner, AccountId contact) override;
    bool RemoveContact(AccountId owner, AccountId contact) override;
    std::vector<std::string> Contacts(AccountId owner) override;
    bool RecordResult(const GameResult& result) override;
    std::vector<Standing> Ladder(std::uint32_t firstRank, std::uint32_t count) override;
    Standing StandingOf(AccountId account) override;
    std::vector<PlayedResult> PlayedResults() override;
    std::uint64_t ResultCount() override;

    // The schema version this program writes.
    static int SchemaVersion();

  private:
    explicit SqliteStorage(sqlite3* db) : db_(db) {}
    bool Migrate(std::string& error);
    bool Execute(const char* sql);

    sqlite3* db_;
};

}  // namespace tessera::online
