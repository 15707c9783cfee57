// One participant of a lock-step game in its own process, for the lock-step test: it joins a game
// of four players as the slot it is given, is fed the provider messages of a stream file at its
// own pace, plays the commands into a small game (handlers that draw from the synchronized random
// streams and change player statistics), and prints what the participants compare.
//
// session_peer STREAM_FILE SLOT FRAME_MS PACE_SEED
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "base/game_context.h"
#include "base/message_log.h"
#include "game/game.h"
#include "game/game_random.h"
#include "lockstep_stream.h"
#include "net/net_session.h"
#include "platform/objects/event_dispatch.h"

namespace {

using namespace tessera;
using testing::StreamMessage;

std::uint32_t gNow = 1;
std::uint32_t Now() {
    return gNow;
}

// The provider of this peer: hands on the stream's messages a few at a time, and keeps the
// checksum reports the session sends after each turn.
class FeedProvider final : public NetProvider {
  public:
    TypeCode Code() const override { return CodeFromString("FEED"); }
    void Start(const NetConnectData&) override {}
    void Close(std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void BeginMessage(MessageBuffer&, NetMessageKind) override {}
    bool Send(MessageBuffer& buffer) override {
        // A checksum report: {8, checksum, turn}; turn data goes to a host that does not exist.
        if (buffer.Length() == 9 && buffer.Data()[0] == 8) {
            ++reports;
            digest =
                RotateLeft3(digest ^ buffer.Data()[1] ^ (buffer.Data()[2] << 8) ^ (buffer.Data()[3] << 16) ^
                            (static_cast<std::uint32_t>(buffer.Data()[4]) << 24));
        }
        return true;
    }
    bool SendToSlots(std::span<const std::uint8_t>, MessageBuffer&) override { return true; }
    void Request(NetProviderRequest) override {}
    void Update(std::uint32_t) override {}

    std::uint32_t reports = 0;
    std::uint32_t digest = 0;
};

FeedProvider* gFeed = nullptr;
std::uint8_t gSlot = 1;

std::unique_ptr<NetProvider> MakeFeed() {
    auto provider = std::make_unique<FeedProvider>();
    gFeed = provider.get();
    return provider;
}

Player* Issuer(platform::objects::Event* event) {
    const CommandMessage* command = AsCommandMessage(event);
    Game* game = GetGame();
    return command && game ? game->GetPlayer(command->player) : nullptr;
}

int OnOrder(std::int32_t, platform::objects::Event* event) {
    if (Player* player = Issuer(event)) {
        player->AddResource(kStatGold, 1 + static_cast<std::int32_t>(RandomFloatInRange(2) * 50));
        // Few dice step the stream, many take normal values whose halves the streams share.
        const auto dice = static_cast<std::int32_t>(1 + (NetGetGameTime() / kSliceMs) % 24);
        player->AddResource(kStatLumber, static_cast<std::int32_t>(RollDice(23, dice, 6, 0, 1.0f)));
    }
    return 1;
}

int OnPointOrder(std::int32_t, platform::objects::Event* event) {
    Player* player = Issuer(event);
    const auto* order = AsCommandMessage(event)->PayloadAs<OrderPayload>();
    if (player && order) {
        player->SetStat(3, player->Stat(3) ^ (static_cast<std::int32_t>(order->x) * 7 +
                                              static_cast<std::int32_t>(order->y)));
    }
    return 1;
}

int OnSelection(std::int32_t, platform::objects::Event* event) {
    Player* player = Issuer(event);
    const auto* selection = AsCommandMessage(event)->PayloadAs<SelectionPayload>();
    if (player && selection) {
        // Unsigned, so the mixing wraps instead of overflowing.
        player->SetStat(6, static_cast<std::int32_t>(static_cast<std::uint32_t>(player->Stat(6)) * 31u +
                                                     selection->count));
        GetGameRandom()->Stream(13).Next();
    }
    return 1;
}

int OnDeferred(std::int32_t, platform::objects::Event* event) {
    Player* player = Issuer(event);
    const auto* value = AsCommandMessage(event)->PayloadAs<BytePayload>();
    if (player && value)
        player->SetStat(8, static_cast<std::int32_t>(static_cast<std::uint32_t>(player->Stat(8)) +
                                                     value->value + NetGetGameTime()));
    return 1;
}

int OnTextCommand(std::int32_t, platform::objects::Event* event) {
    if (Player* player = Issuer(event)) player->SetStat(9, player->Stat(9) + 1);
    return 1;
}

int OnStep(std::int32_t, platform::objects::Event*) {
    if (NetGetGameTime() % 500 != 0) return 1;
    for (int index = 0; index < testing::kLockstepSlots; ++index) {
        Player* player = GetGame()->GetPlayer(index);
        if (player->IsPlaying()) {
            player->AddResource(kStatLumber,
                                static_cast<std::int32_t>(GetGameRandom()->RandomFloatInRange(9) * 10));
        }
    }
    return 1;
}

// Game start: the game object, its seed, and every slot's player index.
int OnGameStart(std::int32_t, platform::objects::Event*) {
    Game& game = *StartGame();
    SeedGameRandom(4242);
    for (std::uint8_t slot = 1; slot <= testing::kLockstepSlots; ++slot) {
        const std::uint8_t index = slot - 1;
        NetAssignPlayerIndex(NetGetPlayerOfSlot(slot, kGameRecord), index, kGameRecord);
        game.GetPlayer(index)->SetSlotId(slot);
        game.GetPlayer(index)->SetPlayingState(PlayingState::kPlaying);
    }
    game.SetLocalPlayerIndex(gSlot - 1);
    return 1;
}

int OnPlayerLeft(std::int32_t, platform::objects::Event* event) {
    const auto* left = dynamic_cast<const SessionMessage*>(event);
    const std::uint8_t player = left ? NetGetPlayerOfSlot(left->slot, kGameRecord) : kNoPlayerRef;
    if (GetGame() && player < kPlayerCount)
        GetGame()->GetPlayer(player)->SetPlayingState(PlayingState::kLeft);
    return 1;
}

void Deliver(const SessionMessage& message, std::uint8_t sender) {
    platform::objects::MemoryStream out;
    WriteSessionMessage(message, out);
    NetDeliverProviderMessage(message.id, std::span<const std::uint8_t>(out.Data(), out.Length()), sender);
}

void JoinGame() {
    SessionMessage joined(session_id::kSetupJoined);
    joined.value = 1;
    joined.slot = gSlot;
    joined.player = PlayerInfo::Make("peer");
    Deliver(joined, kHostSlot);
    for (std::uint8_t slot = 1; slot <= testing::kLockstepSlots; ++slot) {
        if (slot == gSlot) continue;
        SessionMessage other(session_id::kPlayerJoined);
        other.slot = slot;
        other.player = PlayerInfo::Make("other");
        Deliver(other, kHostSlot);
    }
    for (const std::uint8_t id : {session_id::kGameStart, session_id::kGameRunning}) {
        SessionMessage message(id);
        message.value = 1;
        Deliver(message, kHostSlot);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: session_peer STREAM_FILE SLOT FRAME_MS PACE_SEED\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    std::vector<StreamMessage> stream;
    if (!testing::ParseStream(bytes, stream)) {
        std::fprintf(stderr, "session_peer: bad stream file\n");
        return 3;
    }
    gSlot = static_cast<std::uint8_t>(std::atoi(argv[2]));
    const std::uint32_t frameMs = static_cast<std::uint32_t>(std::atoi(argv[3]));
    testing::StreamDice pace(static_cast<std::uint32_t>(std::atoi(argv[4])));

    SetMessageLogEnabled(0);
    CreateGameContext();
    NetSessionCreate();
    NetSetTimeSource(Now);
    RegisterNetProvider(CodeFromString("FEED"), MakeFeed);
    if (!NetConnect(CodeFromString("FEED"), NetConnectData{})) return 4;
    NetRegisterCallback(0x4009007E, OnGameStart, 0, kGameRecord);
    NetRegisterCallback(0x4009007A, OnPlayerLeft, 0, kGameRecord);
    NetRegisterCallback(session_event::kSimulationStep, OnStep, 0, kGameRecord);
    RegisterCommandHandler(action::kImmediateOrder, OnOrder, 0, kGameRecord);
    RegisterCommandHandler(action::kPointOrder, OnPointOrder, 0, kGameRecord);
    RegisterCommandHandler(action::kSelectionFirst, OnSelection, 0, kGameRecord);
    RegisterCommandHandler(action::kSessionByte, OnDeferred, 0, kGameRecord);
    RegisterCommandHandler(40, OnTextCommand, 0, kGameRecord);
    JoinGame();

    NetSession& session = *GetNetSession();
    std::size_t next = 0;
    for (std::uint32_t frame = 0; frame < 10'000'000; ++frame) {
        // This peer's network: 0 to 3 messages arrive before each frame.
        for (std::uint32_t n = pace.Next(4); n > 0 && next < stream.size(); --n, ++next) {
            const StreamMessage& m = stream[next];
            NetDeliverProviderMessage(m.id, m.payload, m.sender);
        }
        gNow += frameMs;
        NetSessionUpdateCallback(0, nullptr);
        if (next == stream.size() && session.Queue().Empty() &&
            session.Record(kGameRecord).turnCredit < kSliceMs) {
            break;
        }
    }
    std::printf("turns=%u time=%u checksum=%08x random=%08x state=%08x reports=%u digest=%08x desyncs=%u\n",
                session.turnCounter, NetGetGameTime(), NetGetSyncChecksum(),
                GetGameRandom()->HashRandomState(), GetGame()->StateHash(), gFeed->reports, gFeed->digest,
                NetGetDesyncCount());
    // Every stream on its own, so the participants compare more than the sum.
    GetGameRandom()->DumpRandomState(stdout);
    NetSessionDestroy();
    EndGame();
    DestroyGameContext();
    return 0;
}
