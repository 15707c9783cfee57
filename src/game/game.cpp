#include "game/game.h"

#include <new>
#include <utility>

#include "base/crc32.h"
#include "base/message_log.h"
#include "game/player_relations.h"
#include "game/simulation_events.h"
#include "game/state_io.h"
#include "game/vision_grid_marker.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

std::unique_ptr<Game>& RunningGame() {
    static std::unique_ptr<Game> game;
    return game;
}

}  // namespace

Game::SyncedState::SyncedState() {
    for (int i = 0; i < kPlayerCount; ++i) players[i] = Player(i);
    // The passive neutral player and every other player are not hostile to each other.
    for (int i = 0; i < kPlayerCount; ++i) {
        if (i == kPassiveNeutralPlayer) continue;
        players[kPassiveNeutralPlayer].SetAlliance(Alliance::kFriendly, i, true);
        players[i].SetAlliance(Alliance::kFriendly, kPassiveNeutralPlayer, true);
    }
    dayClock.ConfigureFromGameConstants();
}

Game::Game() : events_(std::make_unique<SimulationEventQueue>()) {}
Game::~Game() = default;

Player* Game::GetPlayer(const int index) {
    return index >= 0 && index < kPlayerCount ? &state_.players[index] : nullptr;
}

const Player* Game::GetPlayer(const int index) const {
    return index >= 0 && index < kPlayerCount ? &state_.players[index] : nullptr;
}

int Game::PlayerOfSlot(const std::uint8_t slot) const {
    if (slot == 0) return -1;
    for (const Player& player : state_.players) {
        if (player.SlotId() == slot) return player.Index();
    }
    return -1;
}

bool Game::PlayerSeesPoint(const int player, const Real x, const Real y, const std::uint32_t flags) const {
    if (GetPlayer(player) == nullptr) return false;
    if ((flags & kVisionFlagSeeEverything) != 0) return true;
    return state_.vision.FogStateAtPoint(x, y, static_cast<std::uint16_t>(1u << player)) == kFogVisible;
}

void Game::SizeVisionToMap() {
    const Terrain* const terrain = FindWorld();
    if (terrain == nullptr || terrain->Grid().Width() <= 0 || terrain->Grid().Height() <= 0) {
        state_.vision.SizeToMap(0, 0, 0, 0);
        return;
    }
    // One cell per grid point, the first centred on the grid's lower corner.
    Real bounds[4];
    terrain->Grid().GetBoundsReal(bounds);
    state_.vision.SizeToMap(bounds[1], bounds[0], static_cast<std::uint32_t>(terrain->Grid().Width()) + 1,
                            static_cast<std::uint32_t>(terrain->Grid().Height()) + 1);
}

void Game::BeginSightPass() {
    std::array<std::uint16_t, kPlayerCount> receivers{};
    for (int p = 0; p < kPlayerCount; ++p) {
        for (int i = 0; i < kPlayerCount; ++i) {
            if (PlayerShareSetHas(*this, p, i))
                receivers[p] = static_cast<std::uint16_t>(receivers[p] | (1u << i));
        }
    }
    // The ground as the world holds it now; the grid asks only while the pass runs.
    state_.vision.BeginSightPass(receivers, [](const std::uint32_t column, const std::uint32_t row) {
        const Terrain* const terrain = FindWorld();
        return terrain != nullptr && terrain->Blight().IsBlighted(static_cast<std::int32_t>(column),
                                                                  static_cast<std::int32_t>(row)) == 1;
    });
}

void Game::SetSetting(const std::uint32_t mask, const bool on) {
    state_.settings = on ? state_.settings | mask : state_.settings & ~mask;
}

void Game::SetDayState(const std::uint32_t value) {
    const bool wasDay = state_.dayState != 0;
    state_.dayState = value;
    const bool isDay = value != 0;
    if (wasDay == isDay) return;
    platform::objects::Event event(isDay ? kEventDayBegins : kEventNightBegins);
    state_.dayListeners.Notify(event.code, event);
}

void Game::SetTimeOfDay(const Real hour) {
    state_.dayClock.SetHour(hour);
    FollowDayClock();
}

void Game::HoldTimeOfDay(const bool held) {
    if (held) {
        state_.dayClock.Suspend();
    } else {
        state_.dayClock.Resume();
    }
}

void Game::AdvanceTimeOfDay(const Real seconds) {
    state_.dayClock.Advance(seconds);
    FollowDayClock();
}

void Game::FollowDayClock() {
    if (!state_.dayClock.Configured()) return;
    const bool day = state_.dayClock.IsDay();
    if (day != (state_.dayState != 0)) SetDayState(day ? 1 : 0);
}

// Saved form: version, settings word, day state, day listeners, fog grid switches, the player
// count and every player in index order, the fog grid's cells, then every player's unit values
// in index order and the tracked structures and destructables, then every player's source mask
// and experience rate and the heroes named by type, then every player's hero list, then the time
// of day, then every player's setup (name, colour, race, team, observer flag), then every
// player's result, then the quests and the script dialogs, then every player's food listeners,
// then their availability listeners, then their research counts.
template <typename Io, typename Self>
std::uint32_t Game::Transfer(Io& io, Self& self) {
    auto version = kGameStateVersion;
    io.U32(version);
    io.Require(version >= 1 && version <= kGameStateVersion);
    io.U32(self.settings);
    io.U32(self.dayState);
    HandleListeners::Transfer(io, self.dayListeners);
    VisionGrid::TransferSwitches(io, self.vision);
    auto players = static_cast<std::uint32_t>(kPlayerCount);
    io.Count(players, kPlayerCount, 1);
    io.Require(players == kPlayerCount);
    for (auto& player : self.players) {
        if (io.Failed()) break;
        Player::Transfer(io, player);
    }
    if (version >= 2 && !io.Failed()) VisionGrid::TransferCells(io, self.vision);
    if (version >= 4) {
        for (auto& player : self.players) {
            if (io.Failed()) break;
            Player::TransferUnitValues(io, player);
        }
        TrackedHandles::Transfer(io, self.structures);
        TrackedHandles::Transfer(io, self.destructables);
    }
    if (version >= 5) {
        for (auto& player : self.players) {
            if (io.Failed()) break;
            Player::TransferSourceAndExperience(io, player);
        }
        TypeCounts::Transfer(io, self.heroesNamed);
    }
    if (version >= 6) {
        for (auto& player : self.players) {
            if (io.Failed()) break;
            Player::TransferHeroes(io, player);
        }
    }
    if (version >= 7 && !io.Failed()) DayClock::Transfer(io, self.dayClock);
    if (version >= 8) {
        for (auto& player : self.players) {
            if (io.Failed()) break;
            Player::TransferSetup(io, player);
        }
    }
    if (version >= 9) {
        for (auto& player : self.players) {
            if (io.Failed()) break;
            Player::TransferResult(io, player);
        }
    }
    if (version >= 10 && !io.Failed()) {
        GameQuests::Transfer(io, self.quests);
        ScriptDialogs::Transfer(io, self.dialogs);
    }
    if (version >= 11) {
        for (auto& player : self.players) {
            if (io.Failed()) break;
            Player::TransferStatListeners(io, player);
        }
    }
    if (version >= 12) {
        for (auto& player : self.players) {
            if (io.Failed()) break;
            Player::TransferAvailabilityListeners(io, player);
        }
    }
    if (version >= 13) {
        for (auto& player : self.players) {
            if (io.Failed()) break;
            Player::TransferResearchCounts(io, player);
        }
    }
    return version;
}

void Game::Save(platform::objects::MemoryStream& stream) const {
    StateWriter writer(stream);
    Transfer(writer, state_);
    random_.Save(stream);
}

bool Game::Load(platform::objects::MemoryStream& stream) {
    auto loaded = std::make_unique<SyncedState>();
    StateReader reader(stream);
    const std::uint32_t version = Transfer(reader, *loaded);
    if (reader.Failed()) return false;
    // The streams go on from where the saved game stopped: reseeding would repeat its draws. An
    // older form has none and leaves them as they are.
    GameRandom random;
    const bool withRandom = version >= 3;
    if (withRandom && !random.Load(stream)) return false;
    state_ = std::move(*loaded);
    if (withRandom) random_ = random;
    return true;
}

std::int32_t Game::ChooseHeroProperName(const TypeCode type) {
    const std::int32_t named = state_.heroesNamed.Get(type);
    // Past the table's limit of types every further hero takes the first name.
    state_.heroesNamed.Add(type);
    return named;
}

void Game::TrackStructure(const ObjectHandle unit, const bool leaves) {
    state_.structures.Track(unit, leaves);
}

void Game::TrackDestructable(const ObjectHandle widget, const bool leaves) {
    state_.destructables.Track(widget, leaves);
}

void Game::ForgetUnit(const ObjectHandle unit) {
    state_.structures.Remove(unit);
    // Whoever owned it last: a hero that changed hands is listed by its new owner.
    for (Player& player : state_.players) player.RemoveHero(unit);
}

std::int32_t Game::RegisteredUnitTypeValue(const TypeCode code) const {
    const auto found = unitTypeValues_.find(code);
    return found != unitTypeValues_.end() ? found->second : 0;
}

std::uint32_t Game::StateHash() const {
    platform::objects::MemoryStream stream;
    Save(stream);
    // The script saves in a part of its own, yet machines whose scripts differ (a global, a
    // sleeping thread, a trigger turned off) play on apart: the check must see it too. A game
    // without a script hashes as before.
    if (scripts_.HasScript()) scripts_.Save(stream);
    std::uint32_t crc = 0;
    TableCrc32(stream.Data(), stream.Length(), crc);
    return crc;
}

Game* GetGame() {
    return RunningGame().get();
}

namespace {
std::uint32_t& StartSerial() {
    static std::uint32_t serial = 0;
    return serial;
}
}  // namespace

std::uint32_t GameStartSerial() {
    return StartSerial();
}

Game* StartGame() {
    EndGame();
    ++StartSerial();
    // The game holds the random streams; without them no draw of the game could be served, so a
    // game that cannot be made does not start.
    RunningGame().reset(new (std::nothrow) Game());
    if (RunningGame() == nullptr) {
        LogMessage("game: not started, out of memory", 5);
        return nullptr;
    }
    Game& game = *RunningGame();
    game.SizeVisionToMap();
    // Day or night from the first unit on, with nobody listening yet.
    game.FollowDayClock();
    RegisterRevealMarkerClass();
    SetContextEntry(kContextGameFlagWord, &game.SettingsEntry());
    SetContextEntry(kContextGameState, &game.StateEntry());
    SetContextEntry(kContextGameRandom, &game.Random());
    // Normal values come in pairs; a half left over from the last game must not reach this one.
    ResetSharedGaussianCache();
    // A seed chosen while no game ran is this game's (seeding drops the normal half too).
    if (std::uint32_t seed = 0; TakePendingGameSeed(seed)) game.Random().SeedAll(seed);
    return &game;
}

void EndGame() {
    std::unique_ptr<Game> game = std::move(RunningGame());
    if (game == nullptr) return;
    if (GetContextEntry(kContextGameFlagWord) == &game->SettingsEntry())
        SetContextEntry(kContextGameFlagWord, nullptr);
    if (GetContextEntry(kContextGameState) == &game->StateEntry())
        SetContextEntry(kContextGameState, nullptr);
    if (GetContextEntry(kContextGameRandom) == &game->Random()) SetContextEntry(kContextGameRandom, nullptr);
}

bool IsGameSettingSet(const std::uint32_t mask) {
    const Game* const game = GetGame();
    return game != nullptr && game->IsSettingSet(mask);
}

void SetGameSetting(const std::uint32_t mask, const bool on) {
    if (Game* const game = GetGame()) game->SetSetting(mask, on);
}

bool TargetStatus169Flag() {
    const Game* const game = GetGame();
    return game != nullptr && game->TargetStatus169Flag();
}

void SetTargetStatus169Flag(const bool on) {
    if (Game* const game = GetGame()) game->SetTargetStatus169Flag(on);
}

std::uint32_t GameDaySetWord() {
    const Game* const game = GetGame();
    return game != nullptr ? game->DayState() : 0;
}

void ListenForDayAndNight(const ObjectHandle listener, const bool on) {
    Game* const game = GetGame();
    if (game == nullptr) return;
    for (const std::uint32_t code : {kEventDayBegins, kEventNightBegins}) {
        game->DayListeners().Remove(code, listener);
        if (on) game->DayListeners().Add(code, static_cast<std::int32_t>(code), listener);
    }
}

namespace {
std::uint32_t QueryFlags(const Game& game, const std::uint32_t flags) {
    return game.IsSettingSet(kSettingSeeEverything) ? flags | kVisionFlagSeeEverything : flags;
}
}  // namespace

bool PlayerSeesPoint2(const int player, const Real x, const Real y, const std::uint32_t flags,
                      const std::int32_t /*kind*/) {
    const Game* const game = GetGame();
    return game != nullptr && game->PlayerSeesPoint(player, x, y, QueryFlags(*game, flags));
}

bool PlayerSeesPoint3(const int player, const Vector3& point, const std::uint32_t flags,
                      const std::int32_t kind) {
    return PlayerSeesPoint2(player, point.x, point.y, flags, kind);
}

bool LocalPlayerSeesPoint(const Vector3& point, const std::uint32_t flags, const std::int32_t kind) {
    const Game* const game = GetGame();
    return game != nullptr && PlayerSeesPoint3(game->LocalPlayerIndex(), point, flags, kind);
}

std::uint16_t GetPlayersSeeingPoint(const Real x, const Real y) {
    const Game* const game = GetGame();
    return game != nullptr ? game->Vision().PlayersSeeingPoint(x, y) : 0;
}

}  // namespace tessera
