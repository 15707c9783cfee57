#pragma once
// The decisions of a game start that depend only on what the session delivered: the start mode
// an entry asks for, the setup list an arranged game builds from its connected players, and the
// seed the game's random streams get.

#include <cstdint>
#include <span>

#include "base/type_code.h"
#include "ui/frontend/game_description.h"
#include "ui/frontend/game_setup_model.h"
#include "ui/frontend/setup_slot_list.h"

namespace tessera {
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

// The seed of the game's streams: 'qrlx' when the settings ask for a fixed seed, else the list's.
std::uint32_t GameSeedOf(std::uint32_t gameSettings, std::uint32_t listSeed);

// A local game whose window cannot draw (a device that cannot begin a frame: minimised, or its
// device lost) starts paused, as the focus pause would have paused it, so nobody plays unseen;
// without a device (no window at all) and in a network game it starts running.
bool StartsPaused(RenderDevice* device, bool remoteGame);

}  // namespace tessera::frontend
