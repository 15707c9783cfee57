// The chunks of a watched game as a host streams them: arbitrary chunks, raw or raw deflate, are
// appended to the replay stream of a session that watches a game on record 1, and what they hold
// is played into record 0 as it arrives.
//
// Input: chunks {u8 flags (bit 0: compressed), u16 length, that many bytes} to the end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/player.h"
#include "net/session_message.h"
#include "platform/objects/memory_stream.h"
#include "replay_fuzz_support.h"

namespace {

using namespace tessera;
namespace po = platform::objects;

void Post(NetSession& session, const SessionMessage& message) {
    po::MemoryStream out;
    WriteSessionMessage(message, out);
    session.PostMessage(message.id, out, kFromProvider);
}

// Record 1 joins a watched game of the host (slot 1) as slot 2, and the game starts.
void Watch(NetSession& session) {
    SessionMessage joined(session_id::kSetupJoinedNoEdit);
    joined.value = 1;
    joined.watchFlags = 1;
    joined.slot = 2;
    Post(session, joined);
    SessionMessage host(session_id::kPlayerJoined);
    host.slot = 1;
    Post(session, host);
    SessionMessage start(session_id::kGameStart);
    start.value = 1;
    Post(session, start);
    session.ProcessPending(false);
    NetAssignPlayerIndex(NetGetPlayerOfSlot(1, kReplayRecord), 0, kReplayRecord);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    replay_fuzz::QuietLogs();
    replay_fuzz::FuzzSession fuzz;
    NetSession& session = *fuzz.session;
    Watch(session);
    Game& game = *StartGame();
    game.GetPlayer(0)->SetPlayingState(PlayingState::kPlaying);
    po::MemoryStream in(data, static_cast<std::uint32_t>(size));
    std::uint32_t n = 0;
    while (in.Remaining() >= 3) {
        const std::uint8_t flags = in.ReadUInt8();
        const std::uint16_t length = in.ReadUInt16();
        const std::uint32_t take = length < in.Remaining() ? length : in.Remaining();
        const std::span<const std::uint8_t> chunk(in.Data() + in.Position(), take);
        in.ReadBytes(nullptr, take);
        session.AppendReplayData(chunk, (flags & 1) != 0);
        session.ProcessPending(false);
        if (++n % 2 == 0) fuzz.Frames(1, 100);
    }
    fuzz.Frames(8, 250);
    return 0;
}
