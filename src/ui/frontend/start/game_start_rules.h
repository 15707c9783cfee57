#pragma once
// The decisions of a game start that depend only on what the session delivered: the start mode
// an entry asks for, the setup list an arranged game builds from its connected players, what the
// game's setup settings take from the description and the list, which players of a team ally,
// and the seed the game's random streams get.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "game/game_setup_settings.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_slot_list.h"

namespace tessera {
class Game;
class RenderDevice;
}

namespace tessera::frontend {

// A saved-game entry starts in mode 0 and a replay in mode 1 whatever was asked; through the
// online service a custom game (3) becomes mode 4; every other mode stays.
std::uint32_t ChooseStartMode(const GameDescription& description, std::uint32_t mode, TypeCode provider);

// A connected player of an arranged game: its network slot and, when its session info holds
// exactly two 32-bit words, those words (the second a race choice, the first mixed into the seed).
struct ArrangedPlayer {
    std::uint8_t slot = 0;
    bool hasWords = false;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

// One record per connected player (in the order given, at most one per map player), each seated
// as a human with the team of its map player and race 32 unless its race word is 1, 2, 4 or 8;
// the colours are a shuffle seeded by the seed word, so every participant gets the same.
SetupSlotList BuildArrangedSetupList(const MapPlayers& map, std::span<const ArrangedPlayer> players);

// A player's entry in the session of the game it creates or joins: its name, and as its one info
// byte the seat it takes (a saved game's host sits down there, and so does a joining player).
PlayerInfo CreatorRecordOf(const char* hostName, std::uint8_t hostSlot);
PlayerInfo JoinRequestRecordOf(const char* playerName, std::uint32_t joinValue);
// The seat the host of a saved game takes again: the saved record its network slot held, so a
// host who played a later seat (the first one a computer's, say) plays it on; the fallback when
// the list names no such seat.
std::uint8_t SavedHostSeat(const SetupSlotList& saved, std::uint8_t fallback);
// The join value a save writes: the seat of the first human that another machine played, which
// that player takes again by naming it when joining the saved game. A game without one gives the
// host's own seat, which the host holds again, so a joining player is turned away.
std::uint32_t SavedGuestSeat(const SetupSlotList& saved);
// By slot, the name of the saved game's player whose network slot held the human's seat (the
// setup and the game state name the same slot); empty where none did.
std::vector<std::string> SavedNamesOfSeats(const Game& game, const SetupSlotList& saved);

// The seed of the game's streams: 'qrlx' when the settings ask for a fixed seed, else the list's.
std::uint32_t GameSeedOf(std::uint32_t gameSettings, std::uint32_t listSeed);

// The settings word's bits 24 to 27 name the visibility 0 to 3; none of them, or several, is 1.
std::uint8_t VisibilityOfSettings(std::uint32_t gameSettings);
// The description's name, player count, settings word (added to the flags), speed (at most 2),
// visibility and switches.
void ApplyDescriptionToSettings(const GameDescription& description, GameSetupSettings& settings);
// The list's flags fix the settings' teams-fixed and players-fixed bits (0x100000, 0x200000).
void ApplyListFlagsToSettings(std::uint8_t listFlags, GameSetupSettings& settings);

// The map's information flag that fixes the alliances of its forces; the game's settings then
// carry kSettingAlliancesFixed.
inline constexpr std::uint32_t kMapFlagFixedAlliances = 0x40;
inline constexpr std::uint32_t kSettingAlliancesFixed = 0x400;
// Force flags that a map with fixed alliances gives a force's players toward each other.
inline constexpr std::uint32_t kForceAllied = 0x1;
inline constexpr std::uint32_t kForceSharedVision = 0x8;
inline constexpr std::uint32_t kForceSharedControl = 0x10;

// A player of the starting game as the alliance pass sees it.
struct StartingPlayer {
    bool takesPart = false;
    std::uint8_t team = kNoTeam;
};
// Per player the bits of the players it grants each kind to (both ways for every pair).
struct TeamAlliances {
    std::array<std::uint16_t, kMaxSetupSlots> allied{};
    std::array<std::uint16_t, kMaxSetupSlots> sharedVision{};
    std::array<std::uint16_t, kMaxSetupSlots> sharedControl{};
};
// Players that take part on one team ally and share their vision; when the map fixes the
// alliances only teams that are one of its forces count, and the force's flags say which kinds
// its players grant each other (kForceAllied, kForceSharedVision, kForceSharedControl).
TeamAlliances AlliancesOfTeams(std::span<const StartingPlayer, kMaxSetupSlots> players,
                               std::span<const std::uint32_t> forceFlags, bool fixedAlliances);

// A local game whose window cannot draw (a device that cannot begin a frame: minimised, or its
// device lost) starts paused, as the focus pause would have paused it, so nobody plays unseen;
// without a device (no window at all) and in a network game it starts running.
bool StartsPaused(RenderDevice* device, bool remoteGame);

}  // namespace tessera::frontend
