#pragma once
// The player result record: the compact statistics of the local player sent with the game's result
// when the local player leaves a game that has result entries. One length byte L, then L bytes of
// unsigned 32-bit little-endian values (at most 32 of them, so L fits its byte):
//   the three result words; 1 when the player won (its first result word is 0), else 0; queries
//   1 to 8; the hero count H (at most 3) and the three words of each of the first H heroes;
//   queries 9 to 11; query 2 / 10; queries 12 and 13; query 14 + query 15; query 16 + query 17;
//   query 18 (a float, truncated toward zero); query 19.
// The values come from the player as PlayerResultValues (player_result.cpp says which is which).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

class Player;
class PlayerResultNotice;

inline constexpr std::uint32_t kMaxResultHeroes = 3;
inline constexpr std::uint32_t kPlayerResultRecordBytes = 129;

struct PlayerResultValues {
    std::array<std::uint32_t, 3> resultWords{};
    std::int32_t statistic0 = 0;
    // Queries 1 to 17 and 19 by number (index 0 and 18 unused); query 18 is the float.
    std::array<std::uint32_t, 20> queries{};
    float query18 = 0;
    std::vector<std::array<std::uint32_t, 3>> heroes;
};

// The values of a player of the running game.
PlayerResultValues PlayerResultValuesOf(const Player& player, std::uint32_t gameTimeMs);
// Writes the record; answers its length with the length byte.
std::uint32_t WritePlayerResultRecord(const PlayerResultValues& values,
                                      std::span<std::uint8_t, kPlayerResultRecordBytes> out);
// The record of the game's local player; false (nothing written) without a game or a local player.
bool NetWritePlayerResult(std::span<std::uint8_t, kPlayerResultRecordBytes> out);
// When the record has result entries: writes the local player's record, hands both to the
// provider's report and empties the result list.
void NetSendLeaveReport(int record);
// The session's hearer of decided results: each player of a slot gets its result entry on the
// active record (first word 0 for a win, 1 for a loss; second word 0), so that the report of the
// game's outcome is ready whenever the game is left. Players without a slot (computer players)
// get none. Installed while the session exists.
PlayerResultNotice& SessionPlayerResults();

}  // namespace tessera
