/*
 * Turns the flat list of played results, one row per player and game, into the ladders, race
 * counts and team records of one account. A single pass groups the rows by game and tallies all
 * accounts and teams, not just the one asked for, because a rank only exists in comparison with
 * the others. The reply is then picked out of these tallies and packed into the narrow fields of
 * the protocol. Nothing is kept between calls.
 */
#include "profile_records.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "user_status_text.h"

namespace tessera::online {

namespace {

using protocol::LadderCodeRecord;
using protocol::LadderRecordReply;
using protocol::TeamRecord;

constexpr std::uint16_t kMaxCount = 0xffff;
// A level is one game's points, so no standing lies part of the way to the next: the bar starts.
constexpr std::int8_t kProgressOfALevel = -127;

// Running totals of one account or one team. last is the highest game id seen and orders the teams
// by recency; names is filled for teams only.
struct Tally {
    Standing standing;
    std::uint64_t last = 0;
    std::vector<std::string> names;
    void Add(const bool won, const std::int64_t result) {
        ++(won ? standing.wins : standing.losses);
        standing.points += won ? kLadderPointsPerGame : -kLadderPointsPerGame;
        last = std::max<std::uint64_t>(last, static_cast<std::uint64_t>(result));
    }
};

// Stops at 65535 instead of wrapping: 70000 becomes 65535, where a plain cast would give 4464.
std::uint16_t Count16(const std::uint32_t count) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(count, kMaxCount));
}

// Points can fall below zero but the field is unsigned, so -10 points show as 0.
std::uint16_t Experience(const Standing& standing) {
    return Count16(static_cast<std::uint32_t>(std::max(standing.points, 0)));
}

// 1-based rank of the key among the tallies by points, then wins, then key; 0 without games.
template <class Key>
std::uint32_t RankOf(const std::map<Key, Tally>& tallies, const Key& key) {
    const auto own = tallies.find(key);
    if (own == tallies.end()) return 0;
    const auto order = [](const Key& k, const Tally& t) {
        // Negated so that the ascending comparison puts high values first: 10 points and 2 wins
        // become (-10, -2). Widening comes before the sign change because wins is unsigned. The
        // key makes ties impossible, so no two entries share a rank: accounts 1 and 2, both 1-1,
        // rank 1 and 2.
        return std::make_tuple(-static_cast<std::int64_t>(t.standing.points),
                               -static_cast<std::int64_t>(t.standing.wins), k);
    };
    const auto mine = order(own->first, own->second);
    std::uint32_t rank = 1;
    for (const auto& [k, t] : tallies)
        if (order(k, t) < mine) ++rank;
    return rank;
}

LadderCodeRecord LadderOf(const std::uint32_t code, const Standing& standing, const std::uint32_t rank) {
    const std::uint32_t level = std::min<std::uint32_t>(LevelOfStanding(standing), 255);
    // Wins fill the low half and losses the high half, so 2-1 gives 2 + 65536 = 65538. The next
    // word holds level, progress and experience in 8, 8 and 16 bits. Progress passes through an
    // unsigned byte (-127 becomes 129), as sign extension would overwrite the experience bits.
    return {code, Count16(standing.wins) | static_cast<std::uint32_t>(Count16(standing.losses)) << 16,
            level | static_cast<std::uint32_t>(static_cast<std::uint8_t>(kProgressOfALevel)) << 8 |
                static_cast<std::uint32_t>(Experience(standing)) << 16,
            rank};
}

}  // namespace

LadderRecordReply ProfileRecordsOf(const std::vector<PlayedResult>& results, const AccountId account) {
    // The games by their id, each with its players.
    std::map<std::int64_t, std::vector<const PlayedResult*>> games;
    // The pointers refer to the caller's rows, which outlive this call. The map's order makes the
    // loop below visit games by ascending id.
    for (const PlayedResult& row : results) games[row.result].push_back(&row);

    std::map<AccountId, Tally> solo, team;
    std::map<std::vector<AccountId>, Tally> teams;
    std::vector<protocol::RaceRecord> races(protocol::kMaxRaceRecords);
    for (const auto& [id, players] : games) {
        // A game with a single row has no opponent and counts nowhere.
        if (players.size() < 2) continue;
        auto& kind = players.size() == 2 ? solo : team;
        std::map<bool, std::vector<const PlayedResult*>> sides;
        for (const PlayedResult* player : players) {
            kind[player->account].Add(player->won, id);
            sides[player->won].push_back(player);
            // Race 0 means that none was recorded; the game still counts for the ladders.
            if (player->account == account && player->race != 0) {
                protocol::RaceRecord& race = races[RaceColumnOfBits(player->race)];
                player->won ? race.wins = Count16(race.wins + 1u) : race.losses = Count16(race.losses + 1u);
            }
        }
        if (players.size() == 2) continue;
        for (const auto& [won, side] : sides) {
            if (side.size() < 2) continue;
            std::vector<AccountId> key;
            for (const PlayedResult* player : side) key.push_back(player->account);
            // Sorted so that the same players form one team whatever the order of their rows.
            std::sort(key.begin(), key.end());
            Tally& tally = teams[key];
            tally.Add(won, id);
            // Replaced at each game, so the names and their order are those of the team's latest
            // one.
            tally.names.clear();
            for (const PlayedResult* player : side) tally.names.push_back(player->name);
        }
    }

    LadderRecordReply reply;
    // Checked first because solo[account] would otherwise insert an empty tally and show a ladder
    // without games.
    if (solo.count(account) != 0)
        reply.ladders.push_back(
            LadderOf(protocol::kSoloLadderCode, solo[account].standing, RankOf(solo, account)));
    if (team.count(account) != 0)
        reply.ladders.push_back(
            LadderOf(protocol::kTeamLadderCode, team[account].standing, RankOf(team, account)));
    const bool anyRace = std::any_of(races.begin(), races.end(), [](const protocol::RaceRecord& race) {
        return race.wins + race.losses > 0;
    });
    // Sent as the full set of columns or not at all, since a race is known by its position.
    if (anyRace) reply.races = races;
    for (const auto& [key, tally] : teams) {
        if (std::find(key.begin(), key.end(), account) == key.end()) continue;
        TeamRecord record;
        record.wins = Count16(tally.standing.wins);
        record.losses = Count16(tally.standing.losses);
        record.level =
            static_cast<std::uint8_t>(std::min<std::uint32_t>(LevelOfStanding(tally.standing), 255));
        record.progress = static_cast<std::uint8_t>(kProgressOfALevel);
        record.experience = Experience(tally.standing);
        // Ranked among all teams in the results, not only those of this account.
        record.rank = RankOf(teams, key);
        record.order = tally.last;
        for (const std::string& name : tally.names) record.members.push_back({name});
        reply.teams.push_back(std::move(record));
    }
    // The teams that played last first; the message takes the first of them.
    std::stable_sort(reply.teams.begin(), reply.teams.end(),
                     [](const TeamRecord& a, const TeamRecord& b) { return a.order > b.order; });
    // Cut after the sort, so the teams dropped are those that played longest ago.
    if (reply.teams.size() > protocol::kMaxTeamRecords) reply.teams.resize(protocol::kMaxTeamRecords);
    return reply;
}

}  // namespace tessera::online
