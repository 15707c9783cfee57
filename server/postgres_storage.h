#pragma once
// The same store on PostgreSQL, for a service that outgrows one machine. Every value goes to the
// server as a parameter, never inside the text of a query; the schema grows by the same steps as
// the embedded store's, recorded in its schema_version table.

#include <memory>
#include <string>

#include "storage.h"

typedef struct pg_conn PGconn;

namespace tessera::online {

class PostgresStorage final : public Storage {
  public:
    static std::unique_ptr<PostgresStorage> Open(const std::string& connection, std::string& error);
    ~PostgresStorage() override;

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

  private:
    explicit PostgresStorage(PGconn* connection) : connection_(connection) {}
    bool Migrate(std::string& error);

    PGconn* connection_;
};

}  // namespace tessera::online
