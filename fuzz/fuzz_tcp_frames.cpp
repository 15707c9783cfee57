// The TCP provider's frames as a peer sends them, read through the provider's own receive path: a
// host reading what a client sends (its connect request, commands, checksums, messages for chosen
// slots, its word that it loaded or leaves), or a client reading what its host sends. One end of a
// socket pair stands in for each connection; the session runs the provider as a game does.
//
// Input: one byte of set-up bits, then records {u8 what, u16 length, that many bytes} to the end.
// Set-up: bit 0, this machine is a client (else the host); bit 1, a host has a second client,
// joined before the one fuzzed; bit 2, the fuzzed client sends this build's
// connect request before the input's bytes; bit 3, the host offers a map; bit 4, a game object
// exists. Record: bit 0, the bytes go to the host's second client instead; bit 1, this machine
// then finishes loading; bit 2, the host then starts the game; bit 3, the peer then closes its
// end; bits 4 to 7, the clock runs that many times 25 ms before the session's update.
//
// What the host writes must be whole frames a client may be sent, and what it passes on from one
// client is named by that client's slot, never by another's: the slot ids of the turns' blocks and
// of the player messages, and the origins of relayed frames.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus of the current layouts and exits.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/game_context.h"
#include "base/message_log.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "input_records.h"
#include "net/connect_request.h"
#include "net/net_limits.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "net/tcp_provider.h"
#include "net/turn_decoder.h"
#include "object/command_message.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "platform/support/registry.h"
#include "platform/support/test_temp_dir.h"
#include "scratch_file.h"

namespace fuzz_tcp_frames {

using namespace tessera;
namespace po = platform::objects;
using Bytes = std::vector<std::uint8_t>;

// The provider's own frame kinds, as a peer sends them.
constexpr std::uint8_t kFrameConnect = 200;
constexpr std::uint8_t kFrameCommands = 201;
constexpr std::uint8_t kFrameDirect = 202;
constexpr std::uint8_t kFrameLeave = 203;
constexpr std::uint32_t kMaxFrameBytes = net_limits::kMaxMessageBytes + 2;

constexpr std::uint8_t kSetupClient = 1;
constexpr std::uint8_t kSetupSecondClient = 2;
constexpr std::uint8_t kSetupJoinFirst = 4;
constexpr std::uint8_t kSetupMap = 8;
constexpr std::uint8_t kSetupGame = 16;

constexpr std::uint8_t kToSecondClient = 1;
constexpr std::uint8_t kFinishLoading = 2;
constexpr std::uint8_t kStartTheGame = 4;
constexpr std::uint8_t kCloseEnd = 8;

std::uint32_t gNow = 0;
ManualNetClock gClock(gNow);

// The provider's end of the client's socket pair, taken by the factory.
int gHostEnd = -1;
std::unique_ptr<NetProvider> MakeClientOverPair() {
    auto provider = std::make_unique<TcpProvider>();
    provider->UseHostSocket(gHostEnd);
    gHostEnd = -1;
    return provider;
}

// The peer's end of one connection and what the provider wrote to it.
struct PeerEnd {
    int fd = -1;
    Bytes received;
    bool open = true;
    ~PeerEnd() {
        if (fd >= 0) ::close(fd);
    }
    void Send(std::span<const std::uint8_t> bytes) {
        // The provider reads at most a bounded amount per update; what the pair does not take now
        // is lost, as a peer's bytes are once it stops reading them.
        if (open && !bytes.empty()) (void)::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    void Drain() {
        std::uint8_t chunk[16384];
        for (;;) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got <= 0) return;
            received.insert(received.end(), chunk, chunk + got);
        }
    }
    void Close() {
        ::shutdown(fd, SHUT_WR);
        open = false;
    }
};

// A socket pair: the provider's end, and the peer's end kept here.
int MakePair(PeerEnd& peer) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
    peer.fd = ends[1];
    return ends[0];
}

Bytes Frame(std::uint8_t kind, std::span<const std::uint8_t> payload) {
    po::MemoryStream out;
    out.WriteUInt32(static_cast<std::uint32_t>(payload.size() + 2));
    out.WriteUInt8(kind);
    out.WriteUInt8(0);
    out.WriteBytes(payload.data(), static_cast<std::uint32_t>(payload.size()));
    return {out.Data(), out.Data() + out.Length()};
}

Bytes RequestFrame() {
    po::MemoryStream request;
    WriteConnectRequest(MakeConnectRequest(CodeFromString("enUS"), "peer", {}), request);
    return Frame(kFrameConnect, WrittenBytes(request));
}

struct Record {
    std::uint8_t what = 0;
    Bytes bytes;
};

// Whole frames {u32 length, kind, origin, payload} of what a host sent one client; a frame the
// host cut short by closing the connection ends the list.
struct SentFrame {
    std::uint8_t kind;
    std::uint8_t origin;
    std::span<const std::uint8_t> payload;
};
std::vector<SentFrame> FramesOf(const Bytes& bytes) {
    std::vector<SentFrame> frames;
    po::MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    while (in.Remaining() >= 6) {
        const std::uint32_t length = in.ReadUInt32();
        if (length < 2 || length > kMaxFrameBytes) std::abort();
        if (in.Remaining() < length) break;
        SentFrame frame;
        frame.kind = in.ReadUInt8();
        frame.origin = in.ReadUInt8();
        frame.payload = std::span<const std::uint8_t>(in.Data() + in.Position(), length - 2);
        in.ReadBytes(nullptr, length - 2);
        frames.push_back(frame);
    }
    return frames;
}

// The slots the host says its clients have: a client's own from the answer to its request, the
// others' from the word that they joined.
void AddClientSlots(const std::vector<SentFrame>& frames, std::vector<std::uint8_t>& slots) {
    for (const SentFrame& frame : frames) {
        if (frame.kind != session_id::kSetupJoinedNoEdit && frame.kind != session_id::kPlayerJoined) continue;
        SessionMessage message(frame.kind);
        po::MemoryStream in(frame.payload.data(), static_cast<std::uint32_t>(frame.payload.size()));
        if (!ReadSessionMessage(in, message)) std::abort();
        const bool joined = frame.kind == session_id::kPlayerJoined || message.value == 1;
        if (joined && message.slot != kHostSlot) slots.push_back(message.slot);
    }
}

// Every frame the host sent one client is a session message of the host's, or what a client sent
// passed on under that client's own slot (one of the joined clients').
void CheckHostFrames(const std::vector<SentFrame>& frames, const std::vector<std::uint8_t>& clientSlots) {
    const auto isClient = [&](std::uint8_t slot) {
        return std::find(clientSlots.begin(), clientSlots.end(), slot) != clientSlots.end();
    };
    for (const SentFrame& frame : frames) {
        if (frame.kind >= session_id::kNotQueued) std::abort();
        if (frame.origin != kHostSlot) {
            const bool relayed =
                frame.kind == session_id::kChecksum || frame.kind == session_id::kPlayerMessages;
            if (!relayed || !isClient(frame.origin)) std::abort();
        }
        po::MemoryStream in(frame.payload.data(), static_cast<std::uint32_t>(frame.payload.size()));
        if (frame.kind == session_id::kPlayerMessages) {
            // The block's slot is its sender's, whatever the sender wrote.
            if (in.ReadUInt8() != frame.origin) std::abort();
        } else if (frame.kind == session_id::kTurn) {
            in.ReadUInt16();
            while (in.Remaining() > 0) {
                const std::uint8_t slot = in.ReadUInt8();
                const std::uint16_t length = in.ReadUInt16();
                if (in.Failed() || (slot != kHostSlot && !isClient(slot))) std::abort();
                in.ReadBytes(nullptr, length);
            }
            if (in.Failed()) std::abort();
        } else if (frame.kind != session_id::kChecksum) {
            SessionMessage message(frame.kind);
            if (!ReadSessionMessage(in, message)) std::abort();
        }
    }
}

void Update(std::uint32_t ms) {
    gNow += ms;
    NetSessionUpdateCallback(0, nullptr);
}

void Play(const std::uint8_t setup, const std::vector<Record>& records) {
    CreateGameContext();
    NetSessionCreate();
    NetClockPort::Install(gClock);
    gNow = 1000;
    NetSession& session = *GetNetSession();
    session.SetPassword("");
    const bool client = (setup & kSetupClient) != 0;
    PeerEnd fuzzed;
    PeerEnd second;
    NetConnectData data;
    data.player = PlayerInfo::Make(client ? "client" : "host");
    data.host = !client;
    if ((setup & kSetupMap) != 0) data.mapPath = "maps\\fuzz.tmap";
    if (client) {
        gHostEnd = MakePair(fuzzed);
        RegisterNetProvider(net_names::kProviderTcp, MakeClientOverPair);
        data.port = 1;
    }
    if (!NetConnect(net_names::kProviderTcp, data)) std::abort();
    auto* const provider = dynamic_cast<TcpProvider*>(session.Provider());
    if (provider == nullptr) std::abort();
    if ((setup & kSetupGame) != 0) StartGame();
    if (!client) {
        if ((setup & kSetupSecondClient) != 0) {
            provider->AdoptClientSocket(MakePair(second));
            second.Send(RequestFrame());
            Update(25);
        }
        provider->AdoptClientSocket(MakePair(fuzzed));
        if ((setup & kSetupJoinFirst) != 0) fuzzed.Send(RequestFrame());
    }
    for (const Record& record : records) {
        PeerEnd& to = (record.what & kToSecondClient) != 0 && !client ? second : fuzzed;
        if (to.fd >= 0) to.Send(record.bytes);
        if ((record.what & kCloseEnd) != 0 && to.fd >= 0) to.Close();
        Update(25 + 25 * (record.what >> 4));
        if ((record.what & kStartTheGame) != 0) NetStartActiveRecordRequest(kGameRecord);
        if ((record.what & kFinishLoading) != 0) NetFinishLoading(kGameRecord);
        fuzzed.Drain();
        if (second.fd >= 0) second.Drain();
    }
    for (int frame = 0; frame < 4; ++frame) {
        Update(100);
        fuzzed.Drain();
        if (second.fd >= 0) second.Drain();
    }
    // The game just played would be kept as the user's last replay, written to disk over the one
    // the user has.
    NetDiscardReplay();
    NetSessionDestroy();
    EndGame();
    DestroyGameContext();
    ClearStepTrace();
    fuzzed.Drain();
    if (client) {
        // A client says only what a client may: its request first, then its own frames.
        const std::vector<SentFrame> frames = FramesOf(fuzzed.received);
        if (!frames.empty() && frames.front().kind != kFrameConnect) std::abort();
        for (const SentFrame& frame : frames) {
            if (frame.origin != 0) std::abort();
            const bool own = frame.kind == kFrameConnect || frame.kind == kFrameCommands ||
                             frame.kind == kFrameDirect || frame.kind == kFrameLeave;
            if (!own && frame.kind != session_id::kPlayerLoaded && frame.kind != session_id::kChecksum)
                std::abort();
        }
        return;
    }
    const std::vector<SentFrame> toFuzzed = FramesOf(fuzzed.received);
    std::vector<SentFrame> toSecond;
    if (second.fd >= 0) {
        second.Drain();
        toSecond = FramesOf(second.received);
        // The second client's request is this build's: it is always let in.
        if (toSecond.empty() || toSecond.front().kind != session_id::kSetupJoinedNoEdit) std::abort();
    }
    // A client dropped at once may never read its answer, but what it sent before is passed on.
    std::vector<std::uint8_t> clientSlots;
    AddClientSlots(toFuzzed, clientSlots);
    AddClientSlots(toSecond, clientSlots);
    CheckHostFrames(toFuzzed, clientSlots);
    CheckHostFrames(toSecond, clientSlots);
}

// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seeds and exits.
void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    auto write = [&](const std::string& name, std::uint8_t setup, const std::vector<Record>& records) {
        po::MemoryStream out;
        out.WriteUInt8(setup);
        for (const Record& r : records) {
            out.WriteUInt8(r.what);
            out.WriteUInt16(static_cast<std::uint16_t>(r.bytes.size()));
            out.WriteBytes(r.bytes.data(), static_cast<std::uint32_t>(r.bytes.size()));
        }
        std::ofstream file(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.Data()), out.Length());
    };
    auto message = [](const SessionMessage& m) {
        po::MemoryStream out;
        WriteSessionMessage(m, out);
        return Frame(m.id, WrittenBytes(out));
    };
    auto value = [&](std::uint8_t id, std::uint32_t v) {
        SessionMessage m(id);
        m.value = v;
        return message(m);
    };
    MessageBuffer commands;
    EncodeCommand(CommandMessage(action::kPause), commands);
    EncodeCommand(CommandMessage(action::kResume), commands);
    const Bytes commandBytes(commands.Data(), commands.Data() + commands.Length());

    // A client's life on a host: it joins, sends commands, a checksum, messages for the host and
    // the other client, loads the started game and leaves.
    Bytes direct{2, kHostSlot, 2, 16, 'h', 'i', 0};
    std::vector<Record> life = {
        {0, RequestFrame()},
        {0x10, Frame(kFrameCommands, commandBytes)},
        {0, Frame(session_id::kChecksum, Bytes{1, 2, 3, 4, 1, 0, 0, 0})},
        {0, Frame(kFrameDirect, direct)},
        {kStartTheGame, {}},
        {kFinishLoading, value(session_id::kPlayerLoaded, 9)},
        {0x30, Frame(kFrameCommands, commandBytes)},
        {0, Frame(kFrameLeave, {})},
    };
    write("host_client_life.bin", kSetupSecondClient | kSetupMap, life);
    // The same, already joined, its frames cut across updates.
    Bytes stream;
    for (std::size_t n = 1; n < life.size(); ++n)
        stream.insert(stream.end(), life[n].bytes.begin(), life[n].bytes.end());
    std::vector<Record> cut;
    for (std::size_t at = 0; at < stream.size(); at += 5)
        cut.push_back(
            {0, Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                      stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + 5)))});
    write("host_joined_cut.bin", kSetupSecondClient | kSetupJoinFirst | kSetupGame, cut);
    // Refused: a frame before the request, a frame of a bad length.
    write("host_refused.bin", 0, {{0, Frame(kFrameCommands, commandBytes)}});
    write("host_bad_length.bin", kSetupJoinFirst, {{0, Bytes{1, 0, 0, 0, 201, 0}}});

    // A host's words to a client: its answer, the others, the map and setup, the start, turns,
    // relayed checksums and messages, and a player leaving.
    SessionMessage joined(session_id::kSetupJoinedNoEdit);
    joined.value = 1;
    joined.slot = 2;
    SessionMessage other(session_id::kPlayerJoined);
    other.slot = kHostSlot;
    SessionMessage ready(session_id::kMapReady);
    ready.texts = {"maps\\fuzz.tmap", "1"};
    SessionMessage blob(session_id::kSetupBlob);
    blob.bytes = {1, 2, 3};
    po::MemoryStream turn;
    WriteTurnHeader(turn, TcpProvider::kTurnMs);
    WriteTurnBlock(turn, 2, commandBytes);
    WriteTurnBlock(turn, 3, commandBytes);
    SessionMessage left(session_id::kPlayerLeft);
    left.slot = 3;
    Bytes relayed = Frame(session_id::kChecksum, Bytes{1, 2, 3, 4, 1, 0, 0, 0});
    relayed[5] = 3;
    std::vector<Record> host = {
        {0, message(joined)},
        {0, message(other)},
        {0, message(ready)},
        {0, message(blob)},
        {0, value(session_id::kGameStart, 1)},
        {kFinishLoading, value(session_id::kPlayerLoaded, 1)},
        {0, value(session_id::kGameRunning, 1)},
        {0x10, Frame(session_id::kTurn, WrittenBytes(turn))},
        {0, relayed},
        {0x20, Frame(session_id::kTurn, WrittenBytes(turn))},
        {0, message(left)},
    };
    write("client_host_words.bin", kSetupClient | kSetupGame, host);
    std::exit(0);
}

}  // namespace fuzz_tcp_frames

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tessera::platform::support::SetDebugLogLevel(tessera::platform::support::LogLevel::kError);
    // Lines would wait for a console that never comes.
    tessera::SetMessageLogEnabled(0);
    // The session reads the player's network settings: never the user's own.
    static const tessera::platform::support::TestTempDir settings;
    tessera::platform::support::ResetRegistry(settings.path().c_str());
    tessera::fuzzing::KeepUserFoldersInScratch();
    fuzz_tcp_frames::WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_tcp_frames;
    if (size == 0 || size > 0x40000) return 0;
    po::MemoryStream in(data + 1, static_cast<std::uint32_t>(size - 1));
    std::vector<Record> records;
    while (!in.AtEnd()) {
        Record record;
        record.what = in.ReadUInt8();
        record.bytes = tessera::fuzzing::TakeLengthPrefixed(in);
        if (in.Failed()) break;
        records.push_back(std::move(record));
    }
    Play(data[0], records);
    return 0;
}
