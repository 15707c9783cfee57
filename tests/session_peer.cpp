// One participant of a lock-step game over the TCP provider on 127.0.0.1, for the lock-step test:
// it hosts (and serves the turns) or joins a game of two, sends commands of its own at its own
// pace, plays every turn into a small game (handlers that draw from the synchronized random
// streams and change player statistics), and prints what the participants compare.
//
// session_peer host|join PORT TURNS FRAME_MS SEED FLIP_TURN FORGE
//              [fight|DISCOVERY_PORT|online FINGERPRINT|arranged FINGERPRINT]
//   FLIP_TURN: when not 0, one statistic of this machine's game is changed after that turn.
//   FORGE: when 1, a joining client also sends a turn and player messages that name the host's
//   slot, which the host must not take as the host's.
//   fight: the game is the demo map's with two enemy footmen fighting (session_peer_fight.h).
//   computer: the fight, and a third player's computer with a town of its own.
//   DISCOVERY_PORT: the host announces its game on this UDP port and sets it up with the front
//   end's setup model; the client finds the game there (its PORT is not used), reads the setup,
//   asks the host for another race and waits until the setup shows it, then both play.
//   online FINGERPRINT: both go through the online service on 127.0.0.1:PORT, whose certificate
//   has this fingerprint (session_peer_online.h): each makes an account and logs in, they chat in
//   a channel, the host creates the game and the guest finds it in the listing and joins; the turns
//   go through the service's relay; afterwards both report the result (the host won) and print
//   the ladder the service then shows.
//   arranged FINGERPRINT: as online, but the two meet by an arranged search on the service's map
//   pool; the host searches first, so the service makes it the game's host.
//   hostleaves FINGERPRINT: as online, but the host leaves the game first, losing it; the guest
//   hears it go and wins, its own game going on (exit status 14 when it never hears the host, 15
//   when its own player left with the host), then leaves itself.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <unistd.h>

#include "base/game_context.h"
#include "base/message_log.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/game_random.h"
#include "lockstep_stream.h"
#include "net/lan_discovery.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/player_result.h"
#include "net/tcp_provider.h"
#include "platform/objects/event_dispatch.h"
#include "session_peer_fight.h"
#include "session_peer_online.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_session.h"
#include "ui/game/command/game_flag_commands.h"

namespace {

using namespace tessera;

std::uint32_t gNow = 1;
ManualNetClock gClock(gNow);

std::uint8_t gSlot = 1;
std::uint32_t gFlipTurn = 0;
std::uint32_t gFirstDesync = 0;
std::uint32_t gFlippedAt = 0;
bool gFight = false;
bool gComputer = false;
bool gFightFailed = false;

struct FirstDesync final : DesyncReports {
    void Report(const NetDesync& desync) override {
        if (gFirstDesync == 0) gFirstDesync = desync.turn;
    }
} gDesyncs;

constexpr std::uint8_t kPlayers = 2;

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

// The text commands (32 to 50) this machine queued, and those any handler heard.
std::uint32_t gTextsQueued = 0;
std::uint32_t gTextsHeard = 0;

int OnTextCommand(std::int32_t, platform::objects::Event* event) {
    ++gTextsHeard;
    if (Player* player = Issuer(event)) player->SetStat(9, player->Stat(9) + 1);
    return 1;
}

// Every text command once, through the senders the typed words run; 33, which the selection code
// sends for a unit, is encoded here (this game has no units).
void QueueEveryTextCommand() {
    const auto sent = [](const bool queued) { gTextsQueued += queued ? 1 : 0; };
    for (const std::uint8_t id : {32, 35, 36, 37, 38, 41, 42, 43, 44, 47, 48}) sent(SendGameFlagCommand(id));
    for (const std::uint8_t id : {39, 40, 45}) sent(SendResourceCommand(id, 100, kEveryPlayer));
    sent(SendTimeOfDayCommand(-1.0f));
    sent(SendGrantUpgradesCommand());
    sent(SendPlayerEndCommand(34));
    sent(SendPlayerEndCommand(50));
    CommandMessage command;
    command.Init(33);
    MessageBuffer encoded;
    if (!EncodeCommand(command, encoded)) return;
    NetQueueCommand(encoded, kGameRecord);
    sent(true);
}

int OnStep(std::int32_t, platform::objects::Event*) {
    if (gFight) testing::StepFight(kSliceMs);
    if (NetGetGameTime() % 500 != 0) return 1;
    for (int index = 0; index < kPlayers; ++index) {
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
    const std::uint8_t local = NetGetSlotOfPlayer(NetGetLocalPlayer(kGameRecord), kGameRecord);
    if (gFight && !testing::LoadFightMap(TESSERA_DATA_DIR)) gFightFailed = true;
    Game& game = *StartGame();
    SeedGameRandom(4242);
    for (std::uint8_t slot = 1; slot <= kPlayers; ++slot) {
        const auto index = static_cast<std::uint8_t>(slot - 1);
        NetAssignPlayerIndex(NetGetPlayerOfSlot(slot, kGameRecord), index, kGameRecord);
        game.GetPlayer(index)->SetSlotId(slot);
        game.GetPlayer(index)->SetPlayingState(PlayingState::kPlaying);
    }
    game.SetLocalPlayerIndex(local - 1);
    if (gFight && !testing::PlaceFighters()) gFightFailed = true;
    if (gComputer && !testing::PlaceComputerTown(TESSERA_DATA_DIR)) gFightFailed = true;
    return 1;
}

// In the host-leaves game the guest's rules decide, as the host leaves, that it won.
bool gDecideOnHostLeave = false;
bool gHeardHostLeave = false;

// The host (player 0) lost, the guest (player 1) won.
void GuestWins() {
    NetSetPlayerResult(0, 1, 0, kGameRecord);
    NetSetPlayerResult(1, 0, 0, kGameRecord);
}

int OnPlayerLeft(std::int32_t, platform::objects::Event* event) {
    const auto* left = dynamic_cast<const SessionMessage*>(event);
    const std::uint8_t player = left ? NetGetPlayerOfSlot(left->slot, kGameRecord) : kNoPlayerRef;
    if (GetGame() && player < kPlayerCount)
        GetGame()->GetPlayer(player)->SetPlayingState(PlayingState::kLeft);
    if (gDecideOnHostLeave && left != nullptr && left->slot == kHostSlot && player != kNoPlayerRef) {
        GuestWins();
        gHeardHostLeave = true;
    }
    return 1;
}

// A command of this machine's player; pauses are left out, since a paused clock would only stretch
// the game.
void QueueOwnCommand(testing::StreamDice& dice) {
    MessageBuffer block;
    bool pauseAsked = true;  // never asks for a pause
    testing::AppendCommand(block, dice, pauseAsked);
    if (block.Length() == 0 || block.Data()[0] == action::kResume) return;
    NetQueueCommand(block, kGameRecord);
}

void Forge(TcpProvider& tcp) {
    platform::objects::MemoryStream turn;
    WriteTurnHeader(turn, 100);
    CommandMessage command;
    command.Init(action::kSessionByte);
    command.PayloadAs<BytePayload>()->value = 9;
    MessageBuffer encoded;
    EncodeCommand(command, encoded);
    const std::span<const std::uint8_t> commands(encoded.Data(), encoded.Length());
    WriteTurnBlock(turn, kHostSlot, commands);
    tcp.SendRawFrame(session_id::kTurn, std::span<const std::uint8_t>(turn.Data(), turn.Length()));
    platform::objects::MemoryStream block;
    WriteTurnBlock(block, kHostSlot, commands);
    tcp.SendRawFrame(session_id::kPlayerMessages,
                     std::span<const std::uint8_t>(block.Data(), block.Length()));
    SessionMessage left(session_id::kPlayerLeft);
    left.slot = kHostSlot;
    platform::objects::MemoryStream leftBytes;
    WriteSessionMessage(left, leftBytes);
    tcp.SendRawFrame(session_id::kPlayerLeft,
                     std::span<const std::uint8_t>(leftBytes.Data(), leftBytes.Length()));
}

std::uint32_t gFramesLeft = 0;
// A loaded machine may starve one side for a while, during which the other spins through frames
// that move nothing; so the run is bounded by a wall-clock deadline, the frame count only guards
// against a loop that never sleeps.
std::chrono::steady_clock::time_point gDeadline;

// One frame: the clock's time goes on, the provider and the clock run, and the socket gets a
// moment.
void Frame(std::uint32_t frameMs) {
    gNow += frameMs;
    NetSessionUpdateCallback(0, nullptr);
    ::usleep(500);
    if (gFramesLeft) --gFramesLeft;
    if (std::chrono::steady_clock::now() > gDeadline) gFramesLeft = 0;
}

// The game list's side of a client: the first game announced.
class FirstGame final : public LanGameBrowser::Listener {
  public:
    void OnGameAnnounced(const LanListedGame& game) override {
        if (!found) {
            found = true;
            heard = game;
        }
    }
    void OnGameChanged(const LanListedGame&) override {}
    void OnGameGone(const LanListedGame&) override {}
    bool found = false;
    LanListedGame heard;
};

constexpr std::uint8_t kWantedRace = 2;

frontend::MapPlayers TwoPlayerMap() {
    frontend::MapPlayers map;
    map.playerLimit = kPlayers;
    for (std::uint8_t p = 0; p < kPlayers; ++p)
        map.players[p] = frontend::MapPlayer{0, p, p, frontend::kRandomRace};
    return map;
}

const frontend::SetupSlotRecord* OwnSlot(const frontend::GameSetupModel& model) {
    const std::uint8_t slot = NetGetSlotOfPlayer(NetGetLocalPlayer(kGameRecord), kGameRecord);
    const std::uint32_t index = model.FindSlotById(slot);
    return index < model.SlotCount() ? &model.List().records[index] : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const bool arranged = argc == 10 && std::string(argv[8]) == "arranged";
    const bool hostLeaves = argc == 10 && std::string(argv[8]) == "hostleaves";
    const bool online = argc == 10 && (std::string(argv[8]) == "online" || arranged || hostLeaves);
    if (argc != 8 && argc != 9 && !online) {
        std::fprintf(stderr,
                     "usage: session_peer host|join PORT TURNS FRAME_MS SEED FLIP_TURN FORGE "
                     "[fight|computer|DISCOVERY_PORT|online FINGERPRINT|arranged FINGERPRINT|"
                     "hostleaves FINGERPRINT]\n");
        return 2;
    }
    gComputer = argc == 9 && std::string(argv[8]) == "computer";
    gDecideOnHostLeave = hostLeaves && std::string(argv[1]) != "host";
    gFight = gComputer || (argc == 9 && std::string(argv[8]) == "fight");
    const auto discoveryPort = static_cast<std::uint16_t>(argc == 9 && !gFight ? std::atoi(argv[8]) : 0);
    const bool host = std::string(argv[1]) == "host";
    const auto port = static_cast<std::uint16_t>(std::atoi(argv[2]));
    const auto turns = static_cast<std::uint32_t>(std::atoi(argv[3]));
    const auto frameMs = static_cast<std::uint32_t>(std::atoi(argv[4]));
    testing::StreamDice dice(static_cast<std::uint32_t>(std::atoi(argv[5])));
    gFlipTurn = static_cast<std::uint32_t>(std::atoi(argv[6]));
    const bool forge = std::atoi(argv[7]) == 1;

    SetMessageLogEnabled(0);
    CreateGameContext();
    if (gFight && !testing::OpenFightData(TESSERA_DATA_DIR)) {
        std::fprintf(stderr, "session_peer: no demo data in %s\n", TESSERA_DATA_DIR);
        return 8;
    }
    NetSessionCreate();
    InstallSessionHooks();
    NetClockPort::Install(gClock);
    DesyncReportPort::Install(gDesyncs);
    NetRegisterCallback(0x4009007E, OnGameStart, 0, kGameRecord);
    NetRegisterCallback(0x4009007A, OnPlayerLeft, 0, kGameRecord);
    NetRegisterCallback(session_event::kSimulationStep, OnStep, 0, kGameRecord);
    RegisterCommandHandler(action::kImmediateOrder, OnOrder, 0, kGameRecord);
    RegisterCommandHandler(action::kPointOrder, OnPointOrder, 0, kGameRecord);
    RegisterCommandHandler(action::kSelectionFirst, OnSelection, 0, kGameRecord);
    RegisterCommandHandler(action::kSessionByte, OnDeferred, 0, kGameRecord);
    for (std::uint8_t id = 32; id <= 50; ++id) RegisterCommandHandler(id, OnTextCommand, 0, kGameRecord);
    NetConnectData data;
    data.host = host;
    data.port = port;
    data.player = PlayerInfo::Make(host ? "host" : "guest");
    gDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    if (discoveryPort != 0 && host) {
        frontend::GameDescription description;
        frontend::SetDescriptionText(description.name, "peer game");
        frontend::SetDescriptionText(description.mapPath, "maps\\peer.tmap");
        frontend::SetDescriptionText(description.hostName, "host");
        description.playerCount = kPlayers;
        description.gameFlags = 1;
        frontend::WriteGameEntry(description, data.description);
        data.discoveryPort = discoveryPort;
        data.places = kPlayers;
        data.gameId = 4242;
    }
    if (discoveryPort != 0 && !host) {
        // The game is found on the local network's list, at the address its datagrams came from.
        FirstGame first;
        LanGameBrowser browser(first);
        if (!browser.Start(discoveryPort)) return 8;
        for (gFramesLeft = 4'000'000; gFramesLeft && !first.found;) {
            browser.Update(gNow);
            Frame(frameMs);
        }
        if (!first.found) return 9;
        frontend::GameDescription description;
        const bool read = frontend::ParseGameDescription(description, first.heard.advert.entry) == 1;
        std::fprintf(stderr, "session_peer: found %s at %s:%u, %u of %u places taken\n",
                     read ? description.name.data() : "?", first.heard.address.c_str(),
                     unsigned{first.heard.advert.port}, first.heard.advert.taken, first.heard.advert.total);
        data.address = first.heard.address;
        data.port = first.heard.advert.port;
    }
    testing::OnlinePeer onlinePeer(host, arranged, [frameMs] { Frame(frameMs); });
    if (online) {
        gFramesLeft = 4'000'000;
        const int failed = onlinePeer.MeetAndJoin(port, argv[9]);
        if (failed != 0) return failed;
    } else if (!NetConnect(net_names::kProviderTcp, data)) {
        std::fprintf(stderr, "session_peer: the session could not %s\n", host ? "listen" : "connect");
        return 4;
    }
    // The test starts the guest only once the host listens: a guest that came first would find
    // nobody and play no turn.
    if (host && !online) {
        std::fprintf(stderr, "session_peer: listening\n");
        std::fflush(stderr);
    }
    NetSession& session = *GetNetSession();
    auto* tcp = online ? onlinePeer.GameTransport() : dynamic_cast<TcpProvider*>(session.Provider());
    if (tcp == nullptr) return 5;
    const std::uint32_t frameBudget = 4'000'000;
    gFramesLeft = frameBudget;

    // With the game list, the slots are the front end's setup model on both sides.
    frontend::NetSetupSession setupSession;
    std::unique_ptr<frontend::GameSetupModel> model;
    if (discoveryPort != 0) {
        model = std::make_unique<frontend::GameSetupModel>(setupSession, kGameRecord);
        model->SetMode(frontend::kModeCustom);
        model->SetMapPlayers(TwoPlayerMap());
        model->RegisterHandlers();
        // The host edits the setup once the session has taken its own game.
        while (host && gFramesLeft && !setupSession.IsHost(kGameRecord)) Frame(frameMs);
        if (host && !model->InitSlots(false, true, false, 0)) return 10;
    }
    if (model != nullptr && !host) {
        while (gFramesLeft && OwnSlot(*model) == nullptr) Frame(frameMs);
        if (OwnSlot(*model) == nullptr) return 11;
        std::fprintf(stderr, "session_peer: setup of %u slots seen, own race %u\n", model->SlotCount(),
                     unsigned{OwnSlot(*model)->race});
        model->RequestRace(kWantedRace);
        while (gFramesLeft && OwnSlot(*model)->race != kWantedRace) Frame(frameMs);
        if (OwnSlot(*model)->race != kWantedRace) return 12;
        std::fprintf(stderr, "session_peer: the host's setup shows race %u\n", unsigned{kWantedRace});
    }

    if (host) {
        const auto guestRaced = [&] {
            if (model == nullptr) return true;
            for (const frontend::SetupSlotRecord& slot : model->List().records)
                if (slot.state == frontend::kSlotOccupied && slot.playerId != kHostSlot &&
                    slot.race == kWantedRace)
                    return true;
            return false;
        };
        while (gFramesLeft && (tcp->ClientCount() < 1 || !guestRaced())) Frame(frameMs);
        if (tcp->ClientCount() < 1) {
            std::fprintf(stderr, "session_peer: nobody joined\n");
            return 6;
        }
        if (!guestRaced()) return 13;
        if (model != nullptr)
            std::fprintf(stderr, "session_peer: applied the guest's race %u\n", unsigned{kWantedRace});
        tcp->SetTurnLimit(turns);
        NetStartActiveRecordRequest(kGameRecord);
    }
    gSlot = 0;
    bool forged = false;
    bool flipped = false;
    bool textsSent = false;
    std::uint32_t finishedFrames = 0;
    while (gFramesLeft) {
        if (gSlot == 0 && NetGetLocalPlayer(kGameRecord) != kNoPlayerRef)
            gSlot = NetGetSlotOfPlayer(NetGetLocalPlayer(kGameRecord), kGameRecord);
        // Nothing to load here: the game runs once both sides have said so.
        if (session.Record(kGameRecord).State() == kRecordLoading) NetFinishLoading(kGameRecord);
        if (GetGame() && NetIsGameRunning(kGameRecord)) {
            for (std::uint32_t n = dice.Next(3); n > 0; --n) QueueOwnCommand(dice);
            if (!textsSent && session.TurnCount() > turns / 3) {
                QueueEveryTextCommand();
                textsSent = true;
            }
            if (forge && !forged && session.TurnCount() > turns / 2) {
                Forge(*tcp);
                forged = true;
            }
            if (gFlipTurn != 0 && !flipped && session.TurnCount() >= gFlipTurn) {
                GetGame()->GetPlayer(0)->SetStat(7, GetGame()->GetPlayer(0)->Stat(7) ^ 0x10);
                flipped = true;
                gFlippedAt = session.TurnCount();
            }
        }
        Frame(frameMs);
        const bool done = session.TurnCount() >= turns && session.Queue().Empty() &&
                          session.Record(kGameRecord).turnCredit < kSliceMs;
        // The other side's reports of the last turns are still on their way; a client then leaves,
        // a host waits for it to go.
        if (done && finishedFrames++ == 0) {
            // What the participants share, before anyone leaves.
            std::printf("turns=%u time=%u checksum=%08x random=%08x state=%08x\n", session.TurnCount(),
                        NetGetGameTime(), NetGetSyncChecksum(), GetGameRandom()->HashRandomState(),
                        GetGame()->StateHash());
            GetGameRandom()->DumpRandomState(stdout);
            if (gFight) testing::PrintFight(stdout);
            if (gComputer) testing::PrintComputer(stdout);
            // The game's rules decide the result while everyone is there: the host won (its first
            // result word is 0).
            if (online && !hostLeaves) {
                NetSetPlayerResult(0, 0, 0, kGameRecord);
                NetSetPlayerResult(1, 1, 0, kGameRecord);
            }
        }
        if (hostLeaves) {
            // The host goes once the guest has had time for the last turns; the guest must hear it
            // and still be in its own game.
            if (host && finishedFrames > 200) break;
            if (!host && gHeardHostLeave) {
                if (NetGetLocalPlayer(kGameRecord) == kNoPlayerRef ||
                    session.Record(kGameRecord).State() == kRecordIdle) {
                    std::fprintf(stderr, "session_peer: left the game with the host\n");
                    return 15;
                }
                std::fprintf(stderr, "session_peer: heard the host leave, won and plays on alone\n");
                break;
            }
            if (!host && finishedFrames > 2000) {
                std::fprintf(stderr, "session_peer: never heard the host leave\n");
                return 14;
            }
            continue;
        }
        if (!host && finishedFrames > 200) break;
        if (host && done && tcp->ClientCount() == 0) break;
    }
    if (gFramesLeft == 0) {
        std::fprintf(stderr, "session_peer: out of frames at turn %u\n", session.TurnCount());
        return 7;
    }
    // Then what each saw of the other. A guest whose host left has no transport any more.
    const TcpProvider* const transport = online ? onlinePeer.GameTransport() : tcp;
    std::printf("compared=%u desyncs=%u first=%u refused=%u flipped=%u texts=%u/%u\n",
                session.ComparedChecksums(), NetGetDesyncCount(), gFirstDesync,
                transport ? transport->RefusedFrames() : 0u, gFlippedAt, gTextsHeard, gTextsQueued);
    // The host's leave loses it, reports the game and ends the transport; the guest, which won as
    // it heard the host go, then leaves too.
    if (hostLeaves && host) GuestWins();
    if (hostLeaves) NetLeaveGame(1, 0, kGameRecord);
    if (hostLeaves && !host) {
        for (int n = 0; n < 500 && session.Record(kGameRecord).State() != kRecordIdle; ++n) Frame(frameMs);
        std::fprintf(stderr, "session_peer: the guest's game ended as it left: %s\n",
                     session.Record(kGameRecord).State() == kRecordIdle ? "yes" : "no");
    }
    if (online) {
        NetSendLeaveReport(kGameRecord);
        gFramesLeft = 4'000'000;
        std::printf("ladder=%s\n", onlinePeer.LadderOnceDecided().c_str());
    }
    if (!host) NetLeaveGame(0, 0, kGameRecord);
    if (model != nullptr) model->UnregisterHandlers();
    model.reset();
    RemoveSessionHooks();
    NetSessionDestroy();
    DesyncReportPort::TakeBack();
    EndGame();
    if (gFight) testing::EndFight();
    DestroyGameContext();
    if (gFightFailed) {
        std::fprintf(stderr, "session_peer: the fight could not be set up\n");
        return 9;
    }
    return 0;
}
