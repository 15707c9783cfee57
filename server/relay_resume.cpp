// The relay's seats: a player of a started game whose connection breaks keeps the seat for a while,
// and comes back into it with the broken connection's session token. The relay counts what it had
// from each seat and sent to it, per other slot, and keeps the last bytes it sent, so that on the
// way back each side sends again exactly what the other missed and the game's byte streams go on
// unbroken.
#include <algorithm>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "account_rules.h"
#include "online_service.h"
#include "service_records.h"

namespace tessera::online {

using namespace protocol;

void OnlineService::KeepSeats(Game& game) {
    // A seat already there keeps its counts: only who holds it and the token are brought up to date.
    for (const auto& [slot, member] : game.members) {
        const Connection& player = *connections_.at(member);
        Game::Seat& seat = game.seats[slot];
        seat.account = player.account->id;
        seat.name = player.account->name;
        seat.token = player.token;
    }
}

bool OnlineService::RecordRelay(Game& game, const std::uint8_t from, const std::uint8_t to,
                                const std::vector<std::uint8_t>& bytes) {
    const auto sender = game.seats.find(from);
    const auto target = game.seats.find(to);
    if (sender == game.seats.end() || target == game.seats.end()) return true;
    sender->second.streams[to].got += static_cast<std::uint32_t>(bytes.size());
    target->second.streams[from].sent.Add(bytes, settings_.relayHistoryBytes);
    return !target->second.away;
}

bool OnlineService::KeepSeatOf(Connection& c) {
    const auto it = games_.find(c.game);
    if (it == games_.end() || !it->second->started || it->second->decided) return false;
    Game& game = *it->second;
    const auto seat = game.seats.find(c.slot);
    if (seat == game.seats.end()) return false;
    seat->second.away = true;
    seat->second.awaySince = clock_();
    game.members.erase(c.slot);
    log_(c.account->name + "'s connection broke; seat " + std::to_string(c.slot) + " of game " +
         std::to_string(game.id) + " is kept");
    for (const auto& [slot, member] : game.members) Event(member, GameMember{3, c.slot, c.account->name});
    c.game = 0;
    c.slot = 0;
    return true;
}

void OnlineService::OnResumeGame(Connection& c, const FrameHeader& h, const ResumeGame& m) {
    if (c.account) {
        Refuse(c, h, OnlineStatus::kAccountInUse, "a resume from a logged-in connection");
        return;
    }
    const auto it = games_.find(m.gameId);
    Game* const game = it != games_.end() ? it->second.get() : nullptr;
    const auto seat =
        game != nullptr ? game->seats.find(m.slot) : std::map<std::uint8_t, Game::Seat>::iterator{};
    // Only the broken connection's token opens a kept seat: a wrong one tells nothing more.
    if (game == nullptr || seat == game->seats.end() || !seat->second.away ||
        CRYPTO_memcmp(seat->second.token.data(), m.sessionToken.data(), m.sessionToken.size()) != 0) {
        Refuse(c, h, OnlineStatus::kBadSession, "a resume of no kept seat");
        Strike(c);
        return;
    }
    Game::Seat& kept = seat->second;
    if (online_.count(NameKey(kept.name)) != 0) {
        Refuse(c, h, OnlineStatus::kAccountInUse, kept.name + " is logged in elsewhere");
        return;
    }
    // What the player missed must still be held; what it reports having must have been sent.
    std::map<std::uint8_t, std::uint32_t> had;
    for (const auto& [other, stream] : kept.streams) had[other] = 0;
    for (const RelayCount& count : m.received) had[count.slot] = count.bytes;
    std::map<std::uint8_t, std::vector<std::vector<std::uint8_t>>> missed;
    for (const auto& [other, bytes] : had) {
        auto pieces = kept.streams[other].sent.Since(bytes);
        if (!pieces) {
            Refuse(c, h, OnlineStatus::kFailed, "the relay no longer holds what " + kept.name + " missed");
            return;
        }
        missed[other] = std::move(*pieces);
    }
    auto account = storage_.FindAccount(kept.name);
    if (!account || account->id != kept.account ||
        RAND_bytes(c.token.data(), static_cast<int>(c.token.size())) != 1) {
        Refuse(c, h, OnlineStatus::kFailed, "cannot resume " + kept.name);
        return;
    }
    c.account = std::move(account);
    online_[NameKey(kept.name)] = c.id;
    c.game = game->id;
    c.slot = m.slot;
    kept.away = false;
    kept.token = c.token;
    game->members[m.slot] = c.id;
    GameResumed resumed{StatusCode(OnlineStatus::kOk), kept.name, c.token, {}};
    for (const auto& [other, stream] : kept.streams) resumed.received.push_back({other, stream.got});
    log_(kept.name + " is back in seat " + std::to_string(m.slot) + " of game " + std::to_string(game->id));
    Reply(c, h, resumed);
    for (auto& [other, pieces] : missed) {
        for (auto& piece : pieces) Event(c.id, GameData{other, std::move(piece)});
    }
    for (const auto& [slot, member] : game->members)
        if (member != c.id) Event(member, GameMember{1, m.slot, kept.name});
}

void OnlineService::TickSeats(const std::uint64_t now) {
    std::vector<std::pair<std::uint32_t, std::uint8_t>> lapsed;
    for (const auto& [id, game] : games_) {
        for (const auto& [slot, seat] : game->seats)
            if (seat.away && now - seat.awaySince >= settings_.seatKeptMs) lapsed.emplace_back(id, slot);
    }
    for (const auto& [id, slot] : lapsed) {
        Game& game = *games_.at(id);
        const std::string name = game.seats.at(slot).name;
        game.seats.erase(slot);
        log_(name + " did not come back to game " + std::to_string(id));
        for (const auto& [memberSlot, member] : game.members) Event(member, GameMember{0, slot, name});
        if (game.members.empty() && !game.SeatKept() && (game.decided || game.reports.empty()))
            games_.erase(id);
    }
}

}  // namespace tessera::online
