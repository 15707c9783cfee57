#pragma once
// The running game's parts of a saved game, after its header: the session's (game time, command
// lock), the world's (blight, doodads, deformations, weather), the game object's, the object
// model's and the sounds' (group volumes, music list, saved ambient emitters), each as a uint32
// byte count and its bytes, so that each part reads exactly its own; then the tagged parts of the
// sounds the game holds, of the map's script (src/mapscript/map_script_saved_part.h) and of the
// rest of the turn the game stood in (NetSaveTurnCredit).

#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

class Game;

namespace platform::objects {
class MemoryStream;
}

// The next part's bytes after its uint32 count; empty, with the stream failed, when the count
// runs past the end.
std::span<const std::uint8_t> NextSavedGamePart(platform::objects::MemoryStream& in);
// An optional part after the four: its tag, then its count and bytes. The next part's bytes when
// the stream's next bytes are one of the tag, empty otherwise (the stream failed when it is cut
// short).
void AppendTaggedSavedGamePart(platform::objects::MemoryStream& out, std::uint32_t tag,
                               const platform::objects::MemoryStream& part);
std::span<const std::uint8_t> NextTaggedSavedGamePart(platform::objects::MemoryStream& in, std::uint32_t tag);

// The tag of the part of the sounds the game holds (sound_keeper.h), after the sounds' part.
inline constexpr std::uint32_t kKeptSoundsPartTag = 0x444E534Bu;  // "KSND"
// The tag of the part of the rest of the turn, after the map script's.
inline constexpr std::uint32_t kTurnCreditPartTag = 0x4E525554u;  // "TURN"
// The tag of the part of the path finder's warp regions, after the turn credit's.
inline constexpr std::uint32_t kWarpRegionsPartTag = 0x50525057u;  // "WPRP"

// The parts of the game that runs now; empty when there is none or a part cannot be written.
std::vector<std::uint8_t> WriteRunningGameBody();

// A new game on the map from the saved parts: the world is loaded with its saved state, then the
// game object and the object model are read. Null when a part does not read
// (nothing of a game stays then).
Game* StartGameFromSavedBody(const char* mapPath, std::span<const std::uint8_t> body);
// The body holds its four parts, perhaps the sounds' part, the held sounds' part, the map
// script's part and the turn's part, and nothing after them: what a load checks before
// it ends the running game (what the parts say is only known once they load).
bool IsWholeSavedGameBody(std::span<const std::uint8_t> body);
// The session's parts (its game time and command lock, and the rest of its turn), read once the
// game's record runs.
bool LoadSavedSessionPart(std::span<const std::uint8_t> body);

}  // namespace tessera
