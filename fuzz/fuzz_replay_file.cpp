// A replay file as the program opens it: arbitrary bytes are read as a replay; what reads is
// written again and must give back the same bytes, every record is walked as the playback reads
// it, and the replay is played through a session's loopback road into a game.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/player.h"
#include "net/net_names.h"
#include "net/replay_stream.h"
#include "platform/objects/memory_stream.h"
#include "replay_fuzz_support.h"
#include "scratch_file.h"

namespace {

using namespace tessera;

void WalkRecords(std::span<const std::uint8_t> records) {
    std::uint32_t position = 0;
    const auto limit = static_cast<std::uint32_t>(records.size());
    while (position < limit) {
        ReplayRecord record;
        if (ReadReplayRecord(records, position, limit, record) != ReplayRead::kWhole) return;
        if (record.end <= position || record.end > limit) std::abort();
        if (record.id != session_id::kTurn) {
            platform::objects::MemoryStream in(record.payload.data(), static_cast<std::uint32_t>(record.payload.size()));
            SessionMessage message(record.id);
            if (!ReadSessionMessage(in, message)) std::abort();
            platform::objects::MemoryStream out;
            if (!WriteSessionMessage(message, out)) std::abort();
        }
        position = record.end;
    }
}

void Play(const std::string& path) {
    replay_fuzz::FuzzSession fuzz;
    NetSession& session = *fuzz.session;
    if (!NetOpenReplay(path.c_str())) return;
    NetConnectData data;
    data.watchFlags = 1;
    NetConnect(net_names::kProviderLoop, data);
    session.ProcessPending(false);
    NetStartActiveRecordRequest(kReplayRecord);
    session.ProcessPending(false);
    NetAssignPlayerIndex(NetGetLocalPlayer(kGameRecord), 0, kGameRecord);
    Game& game = *StartGame();
    game.SetLocalPlayerIndex(0);
    game.GetPlayer(0)->SetPlayingState(PlayingState::kPlaying);
    fuzz.Frames(40, 250);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    replay_fuzz::QuietLogs();
    const std::span<const std::uint8_t> file(data, size);
    ReplayGameInfo info;
    std::vector<std::uint8_t> records;
    std::string error;
    if (!ParseReplayFile(file, info, records, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> again = ReplayFileBytes(info.head, records);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    WalkRecords(records);
    // The session opens replays by path.
    const std::string& path = fuzzing::ScratchFilePath("fuzz.trpl");
    if (!WriteReplayFile(path.c_str(), info.head, records)) return 0;
    Play(path);
    return 0;
}
