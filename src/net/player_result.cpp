#include "net/player_result.h"

#include <algorithm>

#include "game/game.h"
#include "game/player.h"
#include "game/player_result_notice.h"
#include "net/net_session.h"
#include "net/slot_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

// The two texts of the report: what kind of result it is and its form.
constexpr const char* kReportKind = "game result";
constexpr const char* kReportForm = "player record 1";

class ResultEntries final : public PlayerResultNotice {
  public:
    void ResultDecided(const Player& player) override {
        const int record = NetGetActiveRecord();
        if (player.SlotId() == 0) return;
        const std::uint8_t reference = NetGetPlayerOfSlot(player.SlotId(), record);
        if (reference == kNoPlayerRef) return;
        NetSetPlayerResult(reference, player.ResultWord(), 0, record);
    }
};

}  // namespace

PlayerResultValues PlayerResultValuesOf(const Player& player, std::uint32_t gameTimeMs) {
    // Result words: the playing state, the out-of-play word and the hero kills. Queries 1 to 16
    // are statistics 0 to 15 (so query 2 is gold in tenths and value 18 whole gold), query 17
    // the hero kills, 18 the game time in seconds, 19 the peak of supply used.
    PlayerResultValues values;
    values.resultWords = {static_cast<std::uint32_t>(player.GetPlayingState()),
                          static_cast<std::uint32_t>(player.Stat(kStatOutOfPlay)),
                          static_cast<std::uint32_t>(player.HeroKills())};
    // The first result word: 0 only for a player who won.
    values.statistic0 = static_cast<std::int32_t>(player.ResultWord());
    for (std::uint32_t n = 1; n <= 16; ++n) values.queries[n] = static_cast<std::uint32_t>(player.Stat(n - 1));
    values.queries[17] = static_cast<std::uint32_t>(player.HeroKills());
    values.query18 = static_cast<float>(gameTimeMs) / 1000.0f;
    values.queries[19] = static_cast<std::uint32_t>(player.StatPeak(kStatSupplyUsed));
    values.heroes.assign(player.Heroes().begin(), player.Heroes().end());
    return values;
}

std::uint32_t WritePlayerResultRecord(const PlayerResultValues& values,
                                      std::span<std::uint8_t, kPlayerResultRecordBytes> out) {
    platform::objects::MemoryStream words;
    const auto& q = values.queries;
    for (const std::uint32_t word : values.resultWords) words.WriteUInt32(word);
    words.WriteUInt32(values.statistic0 == 0 ? 1 : 0);
    for (int n = 1; n <= 8; ++n) words.WriteUInt32(q[n]);
    const auto heroes = static_cast<std::uint32_t>(std::min<std::size_t>(values.heroes.size(), kMaxResultHeroes));
    words.WriteUInt32(heroes);
    for (std::uint32_t h = 0; h < heroes; ++h) {
        for (const std::uint32_t word : values.heroes[h]) words.WriteUInt32(word);
    }
    for (int n = 9; n <= 11; ++n) words.WriteUInt32(q[n]);
    words.WriteUInt32(q[2] / 10);
    words.WriteUInt32(q[12]);
    words.WriteUInt32(q[13]);
    words.WriteUInt32(q[14] + q[15]);
    words.WriteUInt32(q[16] + q[17]);
    // Truncated toward zero; a value out of range of the word counts as 0.
    const float f = values.query18;
    words.WriteUInt32(f > -2147483648.0f && f < 2147483648.0f
                          ? static_cast<std::uint32_t>(static_cast<std::int32_t>(f))
                          : 0u);
    words.WriteUInt32(q[19]);
    out[0] = static_cast<std::uint8_t>(words.Length());
    std::copy_n(words.Data(), words.Length(), out.begin() + 1);
    return words.Length() + 1;
}

bool NetWritePlayerResult(std::span<std::uint8_t, kPlayerResultRecordBytes> out) {
    const Game* const game = GetGame();
    const Player* const player = game ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
    if (player == nullptr) return false;
    WritePlayerResultRecord(PlayerResultValuesOf(*player, NetGetGameTime()), out);
    return true;
}

PlayerResultNotice& SessionPlayerResults() {
    static ResultEntries entries;
    return entries;
}

void NetSendLeaveReport(int record) {
    NetSession* const session = GetNetSession();
    if (session == nullptr || (record != 0 && record != 1)) return;
    ConnectionRecord& r = session->Record(record);
    if (r.results.empty()) return;
    std::array<std::uint8_t, kPlayerResultRecordBytes> bytes{};
    const std::uint32_t length = NetWritePlayerResult(bytes) ? bytes[0] + 1u : 0u;
    // The service keeps each player's record by the race it played.
    std::vector<PlayerResult> results = r.results;
    if (const Game* const game = GetGame()) {
        for (PlayerResult& result : results) {
            const Player* const player = game->GetPlayer(game->PlayerOfSlot(result.slot));
            result.race = player != nullptr ? player->Race() : 0;
        }
    }
    if (NetProvider* const provider = session->Provider())
        provider->Report(results, kReportKind, kReportForm,
                         std::span<const std::uint8_t>(bytes.data(), length));
    r.results.clear();
}

}  // namespace tessera
