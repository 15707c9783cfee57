#pragma once
// Where the service keeps what outlives a run: accounts, profiles, contacts, game results and the
// ladder. One interface with two stores behind it: SQLite in the data folder (the default) and
// PostgreSQL for a service that outgrows one machine. Every change is one transaction, so a store
// killed while writing keeps either all of a change or none of it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessera::online {

using AccountId = std::int64_t;

struct AccountRecord {
    AccountId id = 0;
    std::string name;
    std::string passwordHash;
    // The profile's texts: the owner's two (profile is the first) and the operator's title.
    std::string profile;
    std::string location;
    std::string title;
};

// A change of an account's profile texts: the ones given are stored, the others kept.
struct ProfileTextChange {
    std::optional<std::string> profile, location, title;
};

struct Standing {
    std::string name;
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::int32_t points = 0;
};

struct ResultPlayer {
    AccountId account = 0;
    bool won = false;
    std::vector<std::uint8_t> record;
    std::uint8_t race = 0;  // race bits; 0 unknown
};

// One player of a recorded game, with the number of players the game had.
struct PlayedResult {
    std::int64_t result = 0;
    AccountId account = 0;
    std::string name;
    bool won = false;
    std::uint8_t race = 0;
    std::uint32_t players = 0;
};

struct GameResult {
    std::string gameName;
    std::vector<ResultPlayer> players;
};

enum class CreateOutcome : std::uint8_t { kCreated, kNameTaken, kFailed };

class Storage {
  public:
    virtual ~Storage() = default;

    // Names are unique without regard to ASCII letter case.
    virtual CreateOutcome CreateAccount(const std::string& name, const std::string& passwordHash) = 0;
    virtual std::optional<AccountRecord> FindAccount(const std::string& name) = 0;
    virtual bool SetPasswordHash(AccountId account, const std::string& passwordHash) = 0;
    virtual bool SetProfile(AccountId account, const std::string& profile) = 0;
    virtual bool SetProfileTexts(AccountId account, const ProfileTextChange& change) = 0;
    virtual bool AddContact(AccountId owner, AccountId contact) = 0;
    virtual bool RemoveContact(AccountId owner, AccountId contact) = 0;
    // The names of the owner's contacts, in name order.
    virtual std::vector<std::string> Contacts(AccountId owner) = 0;
    // Stores the result and moves every player's standing, in one transaction.
    virtual bool RecordResult(const GameResult& result) = 0;
    // Standings by points (then wins, then name), from the 1-based rank on.
    virtual std::vector<Standing> Ladder(std::uint32_t firstRank, std::uint32_t count) = 0;
    virtual Standing StandingOf(AccountId account) = 0;
    // Every recorded game's players, the games in the order they were recorded.
    virtual std::vector<PlayedResult> PlayedResults() = 0;
    virtual std::uint64_t ResultCount() = 0;
};

// The points a win gives and a loss takes.
inline constexpr std::int32_t kLadderPointsPerGame = 10;

// The query both stores answer PlayedResults with (the same SQL in either).
inline constexpr const char* kPlayedResultsQuery =
    "SELECT p.result, p.account, a.name, p.won, p.race,"
    " (SELECT COUNT(*) FROM result_players q WHERE q.result = p.result)"
    " FROM result_players p JOIN accounts a ON a.id = p.account ORDER BY p.result, p.account";

// The store's key of a name: its ASCII letters in lower case.
std::string NameKey(const std::string& name);

}  // namespace tessera::online
