/*
 * Drives a real network session in tests without a network, and records what goes in and out of
 * it. The byte builders turn commands, turns and session messages into the raw bytes a peer would
 * send, and SessionTest posts such bytes into the session as if a provider had delivered them.
 * What comes out is caught by the two event listeners and by RecordingProvider, whose lists a test
 * then compares. SessionTest creates the context, session, ports and clock in that order, and the
 * start helpers rely on it having done so. The current time and the latest provider are
 * process-wide statics, shared by the tests in one run.
 */
#pragma once
// A session in a game context with a driven clock, and small builders of the messages peers send.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/game_context.h"
#include "base/message_log.h"
#include "game/game.h"
#include "game/player_result_notice.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/player_result.h"
#include "net/session_message.h"
#include "net/turn_decoder.h"
#include "object/command_message.h"
#include "object/message_buffer.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/test_settings.h"

namespace tessera::testing {

using Bytes = std::vector<std::uint8_t>;

// The session's inner clock state, which only these tests set and read.
struct NetSessionProbe {
    static std::uint32_t& CollectedMs(NetSession& session) { return session.collectedMs_; }
    static std::uint32_t& SmoothedTurnMs(NetSession& session) { return session.smoothedTurnMs_; }
    static std::uint32_t& GameTimeMs(NetSession& session) { return session.gameTimeMs_; }
    static float CatchUpFactor(const NetSession& session) { return session.catchUpFactor_; }
    static std::uint32_t QueuedTurnMs(const NetSession& session) { return session.queuedTurnMs_; }
};

// Returned by reference so that a test moves time by assigning to it. The value outlives a test,
// which is why SetUp puts it back to 1000.
inline std::uint32_t& FakeNowMs() {
    static std::uint32_t now = 0;
    return now;
}
inline std::uint32_t FakeNow() {
    return FakeNowMs();
}
// The session's wall clock at FakeNowMs.
inline NetClock& FakeNetClock() {
    // Built once, on the first call, and kept for the rest of the process.
    static ManualNetClock clock(FakeNowMs());
    return clock;
}

inline Bytes BytesOf(const platform::objects::MemoryStream& stream) {
    return Bytes(stream.Data(), stream.Data() + stream.Length());
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void; after a failed
// encoding the test is marked failed but the bytes written so far are still returned.
inline Bytes Encoded(const CommandMessage& message) {
    MessageBuffer buffer;
    EXPECT_TRUE(EncodeCommand(message, buffer));
    return BytesOf(buffer);
}

inline CommandMessage ByteCommand(std::uint8_t id, std::uint8_t value) {
    CommandMessage message(id);
    message.PayloadAs<BytePayload>()->value = value;
    return message;
}

struct Block {
    std::uint8_t slot;
    Bytes commands;
};

// Blocks follow the header in list order. Turn(100) gives a header alone, while Turn(100, {{1, a},
// {2, b}}) gives the header, slot 1's block with a, then slot 2's with b.
inline Bytes Turn(std::uint16_t time, std::initializer_list<Block> blocks = {}) {
    platform::objects::MemoryStream out;
    EXPECT_TRUE(WriteTurnHeader(out, time));
    for (const Block& block : blocks) EXPECT_TRUE(WriteTurnBlock(out, block.slot, block.commands));
    return BytesOf(out);
}

inline Bytes Written(const SessionMessage& message) {
    platform::objects::MemoryStream out;
    EXPECT_TRUE(WriteSessionMessage(message, out));
    return BytesOf(out);
}

inline Bytes ValueMessage(std::uint8_t id, std::uint32_t value) {
    SessionMessage message(id);
    message.value = value;
    return Written(message);
}

// What handlers of command codes saw: action, player, record.
struct SeenCommand {
    std::uint8_t actionId;
    std::uint8_t player;
    std::int32_t record;
    // Memberwise equality lets a test compare a whole list of seen commands in one check.
    friend bool operator==(const SeenCommand&, const SeenCommand&) = default;
};

// An entry in seen and the entry at the same index in payloads come from the same command, so both
// lists must grow and be cleared together.
class CommandRecorder final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        // Events that are not commands give null here and leave no trace, though the listener
        // still returns 1 for them.
        if (const CommandMessage* command = AsCommandMessage(event)) {
            seen.push_back({command->actionId, command->player, command->origin});
            payloads.push_back(command->payload);
        }
        return 1;
    }
    std::vector<std::uint8_t> Ids() const {
        std::vector<std::uint8_t> ids;
        for (const SeenCommand& s : seen) ids.push_back(s.actionId);
        return ids;
    }
    void Clear() {
        seen.clear();
        payloads.clear();
    }
    std::vector<SeenCommand> seen;
    std::vector<CommandPayload> payloads;
};

// Counts events of chosen codes.
class EventCounter final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        codes.push_back(event->code);
        return 1;
    }
    std::size_t Count(std::uint32_t code) const {
        std::size_t n = 0;
        // The comparison adds 1 or 0: with codes 5, 7, 5, Count(5) is 2 and Count(9) is 0.
        for (const std::uint32_t c : codes) n += c == code;
        return n;
    }
    std::vector<std::uint32_t> codes;
};

// A network provider that keeps what the session sends.
class RecordingProvider final : public NetProvider {
  public:
    // A borrowed pointer to the newest provider. The unique_ptr handed out by Make owns the
    // object, so this is how a test reaches it afterwards.
    static RecordingProvider*& Last() {
        static RecordingProvider* last = nullptr;
        return last;
    }
    static std::unique_ptr<NetProvider> Make() {
        auto provider = std::make_unique<RecordingProvider>();
        Last() = provider.get();
        return provider;
    }
    ~RecordingProvider() override {
        // Cleared only if no newer provider has taken the place: when a second is made before the
        // first is destroyed, the first leaves the pointer to the second alone.
        if (Last() == this) Last() = nullptr;
    }
    // Stays the TCP code even when the provider was registered under another one.
    TypeCode Code() const override { return net_names::kProviderTcp; }
    bool Start(const NetConnectData&) override { return true; }
    void Close(std::uint32_t reason, std::uint32_t, std::uint32_t) override { closes.push_back(reason); }
    // Adds nothing to the buffer, so the recorded bytes are just what the session put there.
    void BeginMessage(MessageBuffer&, NetMessageKind) override {}
    bool Send(MessageBuffer& buffer) override {
        sent.push_back(BytesOf(buffer));
        return true;
    }
    // Each call adds to both lists, while Send adds to sent alone, so their indexes can differ:
    // after one Send and one SendToSlots, sentTo[0] belongs to sent[1].
    bool SendToSlots(std::span<const std::uint8_t> slots, MessageBuffer& buffer) override {
        sentTo.emplace_back(slots.begin(), slots.end());
        sent.push_back(BytesOf(buffer));
        return true;
    }
    void Request(NetProviderRequest) override {}
    void Update(std::uint32_t) override {}
    void RefusePlayer(std::uint8_t slot, std::uint32_t reason) override {
        refused.emplace_back(slot, reason);
    }
    NetOnlineConnection* OnlineConnection() override { return &connection; }
    // Keeps the number of results and a copy of the record bytes, since a span does not own what
    // it views. The sizes of sent and closes are noted too, so a test can check the order: a
    // report after three sends and before any close has sentBefore 3 and closesAtReport 0.
    void Report(std::span<const PlayerResult> results, const char*, const char*,
                std::span<const std::uint8_t> record) override {
        reports.push_back({results.size(), Bytes(record.begin(), record.end()), sent.size()});
        closesAtReport = closes.size();
    }

    struct SentReport {
        std::size_t results;
        Bytes record;
        std::size_t sentBefore;  // buffers sent before the report
    };
    std::vector<SentReport> reports;
    NetOnlineConnection connection;
    // Overwritten by each report, so it describes the latest one.
    std::size_t closesAtReport = 0;
    std::vector<Bytes> sent;
    std::vector<Bytes> sentTo;
    std::vector<std::uint32_t> closes;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> refused;
};

// Record 0's local player becomes player 0 of a new game, playing.
inline void SeatLocalPlayerInNewGame() {
    // Must come before the slot lookup below, which finds the slot through player index 0.
    ASSERT_TRUE(NetAssignPlayerIndex(NetGetLocalPlayer(kGameRecord), 0, kGameRecord));
    Game* const game = StartGame();
    ASSERT_NE(game, nullptr);
    game->SetLocalPlayerIndex(0);
    game->GetPlayer(0)->SetSlotId(NetGetSlotOfPlayer(0, kGameRecord));
    game->GetPlayer(0)->SetPlayingState(PlayingState::kPlaying);
}

// The single-player road: connect to the loopback, take its setup, start, and make player 0
// (slot 1) the local player of a new game.
inline void StartLoopbackGame(NetSession& session) {
    // Each ProcessPending is followed by a check that the record has moved on one state: joined,
    // loading, running. A failed ASSERT leaves only this helper, so the calling test goes on
    // unless it checks for fatal failures itself.
    NetConnectData data;
    data.player = PlayerInfo::Make("solo");
    ASSERT_TRUE(NetConnect(net_names::kProviderLoop, data));
    session.ProcessPending(false);
    ASSERT_EQ(session.Record(kGameRecord).State(), kRecordJoined);
    NetStartActiveRecordRequest(kGameRecord);
    session.ProcessPending(false);
    ASSERT_EQ(session.Record(kGameRecord).State(), kRecordLoading);
    NetFinishLoading(kGameRecord);
    session.ProcessPending(false);
    ASSERT_EQ(session.Record(kGameRecord).State(), kRecordRunning);
    SeatLocalPlayerInNewGame();
}

// The replay road: the session opens the file and serves it over record 1 of a loopback game,
// which plays it into record 0; player 0 (the recorded local player) is seated in a new game.
inline void StartLoopbackReplay(NetSession& session, const char* path) {
    // The replay is opened before connecting, so that it is already there when the loopback
    // connection is set up.
    ASSERT_TRUE(NetOpenReplay(path));
    NetConnectData data;
    data.player = PlayerInfo::Make("viewer");
    data.watchFlags = 1;
    ASSERT_TRUE(NetConnect(net_names::kProviderLoop, data));
    session.ProcessPending(false);
    ASSERT_EQ(session.ActiveRecord(), kReplayRecord);
    // The start is asked of the replay record, but the state checked afterwards is that of the
    // game record, into which the replay plays.
    NetStartActiveRecordRequest(kReplayRecord);
    session.ProcessPending(false);
    ASSERT_EQ(session.Record(kGameRecord).State(), kRecordRunning);
    SeatLocalPlayerInNewGame();
}

// The session as the program installs it once made: the senders' command transport, with its
// direct messages' preparation.
inline void InstallSessionPorts() {
    // Does nothing when no session exists, so it has to run after NetSessionCreate.
    if (NetSession* const session = GetNetSession()) {
        CommandTransportPort::Install(*session);
        DirectMessagePreparationPort::Install(SessionDirectMessages());
        PlayerResultNoticePort::Install(SessionPlayerResults());
    }
}
// Takes the ports back in the reverse of the order they were installed, and must run while the
// session they refer to still exists.
inline void RemoveSessionPorts() {
    PlayerResultNoticePort::TakeBack();
    DirectMessagePreparationPort::TakeBack();
    CommandTransportPort::TakeBack();
}

struct SessionTest : ::testing::Test {
    // The session reads the player's settings: never the user's own.
    platform::support::TestSettingsFolder settings;

    void SetUp() override {
        SetMessageLogEnabled(0);
        platform::objects::ResetLibraryEventTable();
        CreateGameContext();
        NetSessionCreate();
        InstallSessionPorts();
        // Set before the clock is first built and installed, so that each test begins at 1000.
        FakeNowMs() = 1000;
        NetClockPort::Install(FakeNetClock());
        session = GetNetSession();
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_NE(session, nullptr);
    }
    void TearDown() override {
        // Ports go first because they refer to the session, then the session, the game and the
        // context it lived in. The clock is taken back only after the session is gone.
        RemoveSessionPorts();
        NetSessionDestroy();
        EndGame();
        DestroyGameContext();
        NetClockPort::TakeBack();
        platform::objects::ResetLibraryEventTable();
        SetMessageLogEnabled(1);
    }

    // Record 0 running with the given slots (the first is the local player), each slot s given
    // player index s - 1, and a game in which those players play.
    void StartRunningGame(std::initializer_list<std::uint8_t> slots = {1}) {
        ConnectionRecord& record = session->Record(kGameRecord);
        ASSERT_TRUE(record.SetState(kRecordJoined));
        bool first = true;
        for (const std::uint8_t slot : slots) {
            const SlotEntry* entry = record.slots.Add(slot, PlayerInfo::Make("p"));
            ASSERT_NE(entry, nullptr);
            // Copied out at once, so nothing below depends on the entry pointer.
            const std::uint8_t reference = entry->reference;
            if (first) record.localPlayer = reference;
            ASSERT_TRUE(NetAssignPlayerIndex(reference, static_cast<std::uint8_t>(slot - 1), kGameRecord));
            first = false;
        }
        ASSERT_TRUE(record.SetState(kRecordLoading));
        ASSERT_TRUE(record.SetState(kRecordRunning));
        Game& game = *StartGame();
        game.SetLocalPlayerIndex(static_cast<std::uint16_t>(*slots.begin() - 1));
        for (const std::uint8_t slot : slots) {
            Player* player = game.GetPlayer(slot - 1);
            player->SetSlotId(slot);
            player->SetPlayingState(PlayingState::kPlaying);
        }
    }

    void StartLoopGame() { StartLoopbackGame(*session); }

    // Connects the recording network provider (a remote game).
    RecordingProvider& ConnectRecordingProvider(TypeCode code = net_names::kProviderTcp) {
        RegisterNetProvider(code, RecordingProvider::Make);
        EXPECT_TRUE(NetConnect(code, NetConnectData{}));
        // The factory is registered for this one connection only; the provider already made lives
        // on. The reference returned is good for as long as that provider is.
        RegisterNetProvider(code, nullptr);
        return *RecordingProvider::Last();
    }

    // A message as the provider delivers it.
    bool PostFromProvider(std::uint8_t id, const Bytes& payload, std::uint8_t sender = 0) {
        const auto length = static_cast<std::uint32_t>(payload.size());
        // The length comes from the payload itself, so an empty one is posted with length 0.
        return session->PostMessageData(id, CopyPayload(payload.data(), length), length, kFromProvider,
                                        sender);
    }

    NetSession* session = nullptr;
};

}  // namespace tessera::testing
