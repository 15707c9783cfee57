#pragma once
// What the service keeps of each connection, game, team and search while it runs; shared by the
// files that hold its handlers.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "online_service.h"
#include "protocol/relay_history.h"

namespace tessera::online {

// Where the game's name, password and host name sit in its 184-byte entry.
inline constexpr std::size_t kEntryNameOffset = 0;
inline constexpr std::size_t kEntryNameBytes = 32;
inline constexpr std::size_t kEntryPasswordOffset = 32;
inline constexpr std::size_t kEntryPasswordBytes = 16;
inline constexpr std::size_t kEntryHostOffset = 136;
inline constexpr std::size_t kEntryHostBytes = 18;
inline constexpr std::uint8_t kHostSlot = 1;

inline std::string EntryText(const protocol::GameEntryBytes& entry, const std::size_t offset,
                             const std::size_t width) {
    std::string text;
    for (std::size_t i = offset; i < offset + width && entry[i] != 0; ++i)
        text.push_back(static_cast<char>(entry[i]));
    return text;
}

inline void SetEntryText(protocol::GameEntryBytes& entry, const std::size_t offset, const std::size_t width,
                         const std::string& text) {
    std::fill(entry.begin() + offset, entry.begin() + offset + width, 0);
    const std::size_t length = std::min(text.size(), width - 1);
    std::memcpy(entry.data() + offset, text.data(), length);
}

struct OnlineService::Connection {
    ConnectionId id = 0;
    std::string peer;
    std::uint64_t openedAt = 0;
    bool greeted = false;
    std::optional<AccountRecord> account;
    protocol::SessionToken token{};
    std::string channel;
    std::uint32_t game = 0;
    std::uint8_t slot = 0;
    bool contactsOn = false;
    // The accounts (by name key) whose talk and whispers this player does not hear; kept for the
    // connection only.
    std::set<std::string> ignored;
    // The invitation into a team this player holds (0: none) and when it lapses; the team this
    // player is in (0: none).
    ConnectionId invitedBy = 0;
    std::uint64_t invitationEnds = 0;
    std::uint32_t team = 0;
    // The search this player (alone or with a team) takes part in (0: none).
    std::uint32_t search = 0;
    std::size_t nextBanner = 0;
    double messageBudget = 0;
    double relayBudget = 0;
    std::uint64_t budgetTime = 0;
    std::uint32_t strikes = 0;
};

struct OnlineService::Game {
    std::uint32_t id = 0;
    std::string name;
    std::string password;
    protocol::GameEntryBytes listedEntry{};  // the password cleared
    std::uint8_t places = 0;
    bool started = false;
    // Made by matching two searches: never listed, joined only by the players it was made for.
    bool arranged = false;
    // Slot to connection while the game forms and plays.
    std::map<std::uint8_t, ConnectionId> members;
    // Who played, fixed at the start: account and name by slot.
    std::map<std::uint8_t, std::pair<AccountId, std::string>> players;
    std::map<AccountId, protocol::ReportResult> reports;
    // The relay of a started game, by slot: what each player sent and was sent through it, so that
    // a player whose connection broke can come back into its seat (ResumeGame) and both sides send
    // again what the other missed.
    struct Stream {
        std::uint32_t got = 0;        // bytes the service had from the seat for the other slot
        protocol::RelayHistory sent;  // what the service sent the seat from the other slot
    };
    struct Seat {
        AccountId account = 0;
        std::string name;
        protocol::SessionToken token{};
        bool away = false;
        std::uint64_t awaySince = 0;
        std::map<std::uint8_t, Stream> streams;  // by the other slot
    };
    std::map<std::uint8_t, Seat> seats;
    bool SeatKept() const {
        return std::any_of(seats.begin(), seats.end(), [](const auto& seat) { return seat.second.away; });
    }
    std::uint64_t firstReportTime = 0;
    bool decided = false;
};

// A team: its leader first, then the players who accepted; the invitations still open, with when
// each lapses. A team made for an arranged game (CreateGroup) is formed once every invitation is
// answered, and ends when any of them fails or any player leaves.
struct OnlineService::Team {
    std::uint32_t id = 0;
    std::vector<ConnectionId> members;
    std::map<ConnectionId, std::uint64_t> invited;
    bool arranged = false;
    bool formed = false;
};

// A search for an arranged game: one player, or a team whose every member sent a part (the
// leader's part chooses the maps). It is matched once every part is in.
struct OnlineService::Search {
    std::uint32_t id = 0;
    std::uint32_t team = 0;
    std::vector<ConnectionId> players;
    std::map<ConnectionId, std::uint32_t> races;
    std::uint32_t poolVersion = 0;
    std::uint8_t kind = 0;
    std::uint8_t entryId = 0;
    std::uint32_t mapChoice = 0;
    std::uint64_t startedAt = 0;
    bool Complete() const { return races.size() == players.size(); }
};

}  // namespace tessera::online
