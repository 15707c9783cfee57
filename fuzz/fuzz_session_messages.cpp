// Session messages as a peer sends them: every message id with arbitrary bytes, from arbitrary
// senders, into a session that runs a game of three players over a network provider (or over
// the loopback), with the clock running between them.
//
// Input: one byte of set-up bits (bit 0: the loopback instead of a network provider; bit 1: no
// game object), then records {u8 id, u8 sender slot, u16 length, that many bytes} to the end. A
// delivered event is re-encoded, which reads every member it carries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/game_context.h"
#include "base/message_log.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "input_records.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "object/command_message.h"
#include "object/command_payload.h"
#include "object/message_buffer.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "scratch_file.h"

namespace fuzz_session_messages {

using namespace tessera;
namespace po = platform::objects;

std::uint32_t gNow = 0;
ManualNetClock gClock(gNow);

class QuietProvider final : public NetProvider {
  public:
    TypeCode Code() const override { return CodeFromString("FUZZ"); }
    bool Start(const NetConnectData&) override { return true; }
    void Close(std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void BeginMessage(MessageBuffer&, NetMessageKind) override {}
    bool Send(MessageBuffer&) override { return true; }
    bool SendToSlots(std::span<const std::uint8_t>, MessageBuffer&) override { return true; }
    void Request(NetProviderRequest) override {}
    void Update(std::uint32_t) override {}
};

std::unique_ptr<NetProvider> MakeQuiet() {
    return std::make_unique<QuietProvider>();
}

// Re-encodes whatever it is handed.
class Toucher final : public po::EventListener {
  public:
    int OnEvent(std::int32_t, po::Event* event) override {
        MessageBuffer out;
        if (const auto* command = AsCommandMessage(event)) {
            if (!EncodeCommand(*command, out)) std::abort();
        } else if (const auto* direct = AsDirectMessage(event)) {
            if (!EncodeDirectMessage(*direct, out)) std::abort();
        } else if (const auto* message = dynamic_cast<const SessionMessage*>(event)) {
            if (!WriteSessionMessage(*message, out)) std::abort();
        }
        return 1;
    }
};

Toucher gToucher;

void Listen() {
    for (int id = 0; id < 128; ++id) {
        const std::uint32_t code = SessionEventCode(static_cast<std::uint8_t>(id));
        if (code != 0) NetRegisterHandler(code, id, &gToucher, kGameRecord);
    }
    for (int id = 0; id < 256; ++id) {
        if (IsKnownActionId(static_cast<std::uint8_t>(id))) {
            RegisterCommandListener(static_cast<std::uint8_t>(id), id, &gToucher, kGameRecord);
        }
    }
    for (const std::uint8_t type : {16, 17, 18, 19, 20, 32})
        RegisterMessageListener(type, type, &gToucher, kGameRecord);
}

struct Record {
    std::uint8_t id;
    std::uint8_t sender;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Bytes(const SessionMessage& message) {
    po::MemoryStream out;
    WriteSessionMessage(message, out);
    return {out.Data(), out.Data() + out.Length()};
}

// A game of slots 1 (this machine), 2 and 3, running.
std::vector<Record> SetupRecords() {
    std::vector<Record> records;
    SessionMessage joined(session_id::kSetupJoined);
    joined.value = 1;
    joined.slot = 1;
    records.push_back({joined.id, kHostSlot, Bytes(joined)});
    for (const std::uint8_t slot : {2, 3}) {
        SessionMessage other(session_id::kPlayerJoined);
        other.slot = slot;
        records.push_back({other.id, kHostSlot, Bytes(other)});
    }
    for (const std::uint8_t id : {session_id::kGameStart, session_id::kGameRunning}) {
        SessionMessage message(id);
        message.value = 1;
        records.push_back({id, kHostSlot, Bytes(message)});
    }
    return records;
}

void Deliver(const Record& record) {
    NetDeliverProviderMessage(record.id, record.bytes, record.sender);
}

void Play(std::uint8_t setup, const std::vector<Record>& records) {
    CreateGameContext();
    NetSessionCreate();
    NetClockPort::Install(gClock);
    gNow = 1000;
    Listen();
    if (setup & 1) {
        NetConnect(CodeFromString("LOOP"), NetConnectData{});
    } else {
        RegisterNetProvider(CodeFromString("FUZZ"), MakeQuiet);
        NetConnect(CodeFromString("FUZZ"), NetConnectData{});
    }
    NetSession& session = *GetNetSession();
    // The loopback answers its own set-up.
    if (setup & 1) {
        session.ProcessPending(false);
        NetStartActiveRecordRequest(kGameRecord);
    } else {
        for (const Record& record : SetupRecords()) Deliver(record);
    }
    session.ProcessPending(false);
    for (std::uint8_t slot = 1; slot <= 3; ++slot) {
        NetAssignPlayerIndex(NetGetPlayerOfSlot(slot, kGameRecord), slot - 1, kGameRecord);
    }
    if ((setup & 2) == 0) {
        Game& game = *StartGame();
        for (int index = 0; index < 3; ++index)
            game.GetPlayer(index)->SetPlayingState(PlayingState::kPlaying);
    }
    std::uint32_t n = 0;
    for (const Record& record : records) {
        Deliver(record);
        if (++n % 4 == 0) {
            gNow += 40;
            NetSessionUpdateCallback(0, nullptr);
        }
    }
    for (int frame = 0; frame < 8; ++frame) {
        gNow += 250;
        NetSessionUpdateCallback(0, nullptr);
    }
    // Whatever is left is handled, one turn at a time.
    for (std::uint32_t guard = 0; !session.Queue().Empty() && guard < 100'000; ++guard)
        session.ProcessPending(true);
    // The game just played would be kept as the user's last replay, written to disk over the one
    // the user has.
    NetDiscardReplay();
    NetSessionDestroy();
    EndGame();
    DestroyGameContext();
    // The life-cycle trace would keep every run's steps.
    ClearStepTrace();
}

// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus of the current layouts and exits.
void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    auto write = [&](const std::string& name, std::uint8_t setup, const std::vector<Record>& records) {
        po::MemoryStream out;
        out.WriteUInt8(setup);
        for (const Record& r : records) {
            out.WriteUInt8(r.id);
            out.WriteUInt8(r.sender);
            out.WriteUInt16(static_cast<std::uint16_t>(r.bytes.size()));
            out.WriteBytes(r.bytes.data(), static_cast<std::uint32_t>(r.bytes.size()));
        }
        std::ofstream file(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.Data()), out.Length());
    };
    // Turns with commands of two players.
    std::vector<Record> turns;
    for (int n = 0; n < 6; ++n) {
        MessageBuffer commands;
        CommandMessage order(action::kPointOrder);
        EncodeCommand(order, commands);
        EncodeCommand(CommandMessage(action::kPause), commands);
        EncodeCommand(CommandMessage(action::kResume), commands);
        po::MemoryStream turn;
        turn.WriteUInt16(100);
        for (const std::uint8_t slot : {1, 2}) {
            turn.WriteUInt8(slot);
            turn.WriteUInt16(static_cast<std::uint16_t>(commands.Length()));
            turn.WriteBytes(commands.Data(), commands.Length());
        }
        turns.push_back({session_id::kTurn, kHostSlot, {turn.Data(), turn.Data() + turn.Length()}});
    }
    write("turns.bin", 0, turns);
    write("loopback_turns.bin", 1, turns);
    // The host's waits and acknowledgements, player values, a checksum and a player leaving.
    std::vector<Record> host;
    SessionMessage list(session_id::kAckList);
    list.list = {{2, 0}, {3, 0}};
    host.push_back({list.id, kHostSlot, Bytes(list)});
    SessionMessage ack(session_id::kAck);
    ack.slot = 2;
    host.push_back({ack.id, 2, Bytes(ack)});
    SessionMessage wait(session_id::kWaitBegin);
    host.push_back({wait.id, kHostSlot, Bytes(wait)});
    SessionMessage values(session_id::kPlayerValues);
    values.values = {PlayerValueEntry{2, 3, {1, 2, 3}}};
    host.push_back({values.id, kHostSlot, Bytes(values)});
    SessionMessage checksum(session_id::kChecksum);
    checksum.bytes = {1, 2, 3, 4, 1, 0, 0, 0};
    host.push_back({checksum.id, 3, Bytes(checksum)});
    SessionMessage blob(session_id::kSetupBlob);
    blob.bytes = {5, 5, 5};
    host.push_back({blob.id, kHostSlot, Bytes(blob)});
    host.push_back(turns[0]);
    SessionMessage left(session_id::kPlayerLeft);
    left.slot = 3;
    host.push_back({left.id, kHostSlot, Bytes(left)});
    host.push_back(turns[1]);
    write("host_messages.bin", 0, host);
    std::exit(0);
}

}  // namespace fuzz_session_messages

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tessera::platform::support::SetDebugLogLevel(tessera::platform::support::LogLevel::kError);
    // Lines would wait for a console that never comes.
    tessera::SetMessageLogEnabled(0);
    tessera::fuzzing::KeepUserFoldersInScratch();
    fuzz_session_messages::WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_session_messages;
    if (size == 0 || size > 0x20000) return 0;
    po::MemoryStream in(data + 1, static_cast<std::uint32_t>(size - 1));
    std::vector<Record> records;
    while (!in.AtEnd()) {
        Record record;
        record.id = in.ReadUInt8();
        record.sender = in.ReadUInt8();
        record.bytes = tessera::fuzzing::TakeLengthPrefixed(in);
        if (in.Failed()) break;
        records.push_back(std::move(record));
    }
    Play(data[0], records);
    return 0;
}
