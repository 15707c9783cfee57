#pragma once
// The map script's part of a saved game: the game's scripts as GameScripts saves them (the
// handles, triggers, events, clock, context and threads). A load compiles the map's script again
// first, against which the saved context and threads are read; a part that does not fit it is
// refused and the load fails.

#include <cstdint>
#include <span>

namespace tessera {

class Game;

namespace platform::objects {
class MemoryStream;
}

// The running game's part; false when it cannot be written (a thread runs).
bool WriteMapScriptPart(const Game& game, platform::objects::MemoryStream& out);
// Reads the part into the game, whose map is open and whose objects are loaded.
bool LoadMapScriptPart(Game& game, std::span<const std::uint8_t> part);

}  // namespace tessera
