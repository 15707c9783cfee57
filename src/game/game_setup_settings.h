#pragma once
// What a game was set up with before it started: the name and player count of its description,
// the settings word the players chose (kept apart from the rule flags that text commands toggle,
// whose bits mean other things), the speed, the visibility and the description's switches.
//
// The game start fills it on every participant from the same description, setup and map, so it
// is the same everywhere; it does not change while the game runs and is neither saved nor
// hashed (a saved game's start fills it again from the description it was saved with).

#include <cstdint>
#include <string>

namespace tessera {

struct GameSetupSettings {
    std::string name;
    std::uint32_t playerCount = 0;
    std::uint32_t flags = 0;
    // 0 to 2.
    std::uint8_t speed = 1;
    // 0 to 3, by the settings word's bits 24 to 27; 1 when none or several are set.
    std::uint8_t visibility = 1;
    std::uint8_t switches = 0;
};

}  // namespace tessera
