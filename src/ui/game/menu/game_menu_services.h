#pragma once
// What the in-game menus ask of the game start above the interface: saved games are written and
// loaded there (it knows the game's setup and the session road), and a game is ended there. The
// program installs these services while a game runs (a played game's or a replay's); without
// them nothing is saved, loaded or ended from the menus.

#include <cstdint>
#include <string>

#include "base/port.h"

namespace tessera {

// Why a saved game was not loaded.
enum class SavedGameLoad { kStarted, kLoadFailed, kMapMissing, kMapMismatch };

// The defaults offer no saves or loads and end nothing.
class GameMenuServices {
  public:
    virtual ~GameMenuServices() = default;
    // This game writes saved games and loads them at all (the menus offer the buttons).
    virtual bool OffersSaves() const { return false; }
    virtual bool OffersLoads() const { return false; }
    // Writes the running game to the file (whole: a failed save keeps the old file); false when
    // it cannot be written.
    virtual bool SaveGame(const char* /*path*/, const char* /*description*/) const { return false; }
    // Checks the file's header and its map; when both hold, the running game ends and the
    // saved one continues in its place once the current frame is done.
    virtual SavedGameLoad LoadSavedGame(const char* /*path*/) const { return SavedGameLoad::kLoadFailed; }
    // The session allows saving now and loading now (no network game, no replay).
    virtual bool MaySave() const { return true; }
    virtual bool MayLoad() const { return true; }
    // Leaves the running game; the front end comes back once it has ended.
    virtual void EndGame() const {}
};
using GameMenuServicePort = Port<const GameMenuServices>;
inline const GameMenuServices& GetGameMenuServices() {
    return GameMenuServicePort::Get();
}

// The error code of a saved game that could not be written; its text names the file.
inline constexpr std::uint32_t kSavedGameNotWrittenError = 0x85300030u;
// Writes the running game to the file through the service and tells the player how it went: a
// line among the game's messages, and for a failure a report naming the file to the error log.
// False when the file was not written.
bool SaveGameAndTell(const std::string& path, const std::string& description);

// The quick save: the running game under the quick-save name in the saves folder, told as
// SaveGameAndTell tells it. False when it cannot be saved now or the file cannot be written.
bool QuickSaveGame();
// The quick load of the file the quick save writes: only outside network games and replays,
// and only when the file exists. Loads exactly the path it tested.
SavedGameLoad QuickLoadGame();
// The quick save's file path; empty without a base directory.
std::string QuickSavePath();

}  // namespace tessera
