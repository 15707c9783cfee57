// Replays: recording 10,000 turns of a 500-unit fight's command stream through a loopback game
// (each turn handled, recorded and followed by its checksum), and playing the saved replay back
// through the session to its end. The fight's commands are what its player gives 500 units in
// groups of 12: every turn two groups get a point order and the selection changes; the units
// themselves are not simulated here (they do not fight yet), only what the session records and
// replays.
// Reported in turns per second, in the replay's bytes per turn and in the bytes per turn that a
// TCP host sends each participant.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/game_context.h"
#include "base/message_log.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/replay_stream.h"
#include "object/command_message.h"
#include "object/command_payload.h"
#include "object/message_buffer.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {
namespace {

constexpr int kTurns = 10'000;

std::uint32_t gNow = 0;
ManualNetClock gClock(gNow);

struct Session {
    Session() {
        SetMessageLogEnabled(0);
        platform::objects::ResetLibraryEventTable();
        CreateGameContext();
        NetSessionCreate();
        NetClockPort::Install(gClock);
        gNow = 1000;
        session = GetNetSession();
    }
    ~Session() {
        NetSessionDestroy();
        EndGame();
        DestroyGameContext();
        NetClockPort::TakeBack();
        platform::objects::ResetLibraryEventTable();
        ClearStepTrace();
    }
    void Seat() {
        NetAssignPlayerIndex(NetGetLocalPlayer(kGameRecord), 0, kGameRecord);
        Game& game = *StartGame();
        game.SetLocalPlayerIndex(0);
        game.GetPlayer(0)->SetSlotId(NetGetSlotOfPlayer(0, kGameRecord));
        game.GetPlayer(0)->SetPlayingState(PlayingState::kPlaying);
    }
    // One loopback turn of 100 ms.
    void Frame() {
        gNow += 100;
        session->Update(gNow);
    }
    NetSession* session = nullptr;
};

void QueueFightCommands(int turn) {
    for (int g = 0; g < 2; ++g) {
        CommandMessage order(action::kPointOrder);
        OrderPayload& payload = *order.PayloadAs<OrderPayload>();
        payload.orderId = 0xD0003;
        payload.x = Real(static_cast<float>((turn * 37 + g * 11) % 4000));
        payload.y = Real(static_cast<float>((turn * 53 + g * 7) % 4000));
        MessageBuffer buffer;
        EncodeCommand(order, buffer);
        NetQueueCommand(buffer, kGameRecord);
    }
    MessageBuffer select;
    EncodeCommand(CommandMessage(static_cast<std::uint8_t>(22 + turn % 2)), select);
    NetQueueCommand(select, kGameRecord);
}

// What a TCP host sends for the recorded turns, per timed turn: each turn frame is a 6-byte frame
// header and the turn (its 2-byte time and the blocks of commands, which the host gathers from
// the turns the loopback posted without time).
double WireBytesPerTurn(const std::vector<std::uint8_t>& stream) {
    std::uint64_t blockBytes = 0;
    std::uint64_t timedTurns = 0;
    for (std::uint32_t at = 0; at < stream.size();) {
        ReplayRecord record;
        if (ReadReplayRecord(stream, at, static_cast<std::uint32_t>(stream.size()), record) != ReplayRead::kWhole)
            break;
        if (record.id == session_id::kTurn && record.payload.size() >= 2) {
            blockBytes += record.payload.size() - 2;
            if ((record.payload[0] | record.payload[1]) != 0) ++timedTurns;
        }
        at = record.end;
    }
    return timedTurns == 0 ? 0.0 : static_cast<double>(8 * timedTurns + blockBytes) / static_cast<double>(timedTurns);
}

// Records the fight into a replay file and answers its path, its records' size and the wire
// bytes per turn.
std::string RecordFight(std::uint32_t& bytes, double& wirePerTurn) {
    Session s;
    NetConnectData data;
    data.player = PlayerInfo::Make("bench");
    NetConnect(net_names::kProviderLoop, data);
    s.session->ProcessPending(false);
    NetStartActiveRecordRequest(kGameRecord);
    s.session->ProcessPending(false);
    // The game runs once its loading is done: only then do turns take time and the replay get its
    // start, so that a playback reaches the recorded end.
    NetFinishLoading(kGameRecord);
    s.session->ProcessPending(false);
    s.Seat();
    for (int turn = 0; turn < kTurns; ++turn) {
        QueueFightCommands(turn);
        s.Frame();
    }
    bytes = s.session->RecordingStream().Size();
    wirePerTurn = WireBytesPerTurn(s.session->RecordingStream().Bytes());
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bench_replay." + std::to_string(getpid()) + ".trpl"))
                                 .string();
    s.session->SaveReplay(path.c_str());
    return path;
}

void BM_RecordFightTurns(benchmark::State& state) {
    std::uint32_t bytes = 0;
    double wire = 0;
    for (auto _ : state) {
        const std::string path = RecordFight(bytes, wire);
        std::filesystem::remove(path);
    }
    state.SetItemsProcessed(state.iterations() * kTurns);
    state.counters["replay_bytes_per_turn"] = static_cast<double>(bytes) / kTurns;
    state.counters["wire_bytes_per_turn"] = wire;
}
BENCHMARK(BM_RecordFightTurns)->Unit(benchmark::kMillisecond);

void BM_ReplayFightTurns(benchmark::State& state) {
    std::uint32_t bytes = 0;
    double wire = 0;
    const std::string path = RecordFight(bytes, wire);
    for (auto _ : state) {
        Session s;
        NetOpenReplay(path.c_str());
        NetConnectData data;
        data.player = PlayerInfo::Make("viewer");
        data.watchFlags = 1;
        NetConnect(net_names::kProviderLoop, data);
        s.session->ProcessPending(false);
        NetStartActiveRecordRequest(kReplayRecord);
        s.session->ProcessPending(false);
        s.Seat();
        // Each frame plays one recorded turn: twice as many and the replay is stuck.
        int frames = 0;
        while (s.session->GetReplayMode() == ReplayMode::kServing && frames < 2 * kTurns) {
            s.Frame();
            ++frames;
        }
        if (s.session->GetReplayMode() == ReplayMode::kServing) {
            state.SkipWithError("the replay did not reach its recorded end");
            break;
        }
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * kTurns);
    state.counters["replay_bytes_per_turn"] = static_cast<double>(bytes) / kTurns;
}
BENCHMARK(BM_ReplayFightTurns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
