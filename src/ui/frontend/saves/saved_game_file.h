#pragma once
// A saved game is one file: the stream's own part (a marker, the build that wrote it and the
// format), the header that names the map and the game's setup, then the game's own parts. The
// header lets a list show the file and a load refuse it before the running game is torn down.
//
// The header, little-endian, in this order: the map path (a terminated text of at most 1024
// bytes), the 184-byte game entry of the setup, the slot byte count (uint16, at most 128) and the
// slot bytes (the setup slot list, then zero bytes up to the count), four uint32 values (the game
// time it was saved at in milliseconds, the map's check value, the join value (the seat a player
// of another machine takes again when joining the continued game; 0, the first seat, in older
// files), a word nothing reads), the description (a terminated text of at most 1024
// bytes). Every read is bounds-checked; the file is written whole.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/setup_slot_list.h"

namespace tessera::frontend {

// "TSAV", lowest byte first.
inline constexpr std::uint32_t kSavedGameMarker = 0x56415354;
inline constexpr std::uint32_t kSavedGameFormat = 1;

// What the stream's own part says: the build that wrote the file and the format.
struct SavedGameInfo {
    std::uint32_t build = 0;
    std::uint32_t format = 0;
};
// False when the bytes do not start with the marker and a format this program reads.
bool ReadSavedGameInfo(std::span<const std::uint8_t> bytes, SavedGameInfo& out);
bool ReadSavedGameInfo(const char* path, SavedGameInfo& out);
// The file's stream part reads and names a build of at most maxBuild.
bool HasSavedGameBuild(const char* path, std::uint32_t maxBuild);

// The header as the game's save writes it.
struct SavedGameHeader {
    std::string mapPath;
    GameEntry setupRecord;
    std::vector<std::uint8_t> slotBytes;
    std::uint32_t gameTime = 0;
    std::uint32_t mapCheckValue = 0;
    std::uint32_t networkStartValue = 0;
    std::uint32_t unusedValue = 0;
    std::string description;
};

// The whole file's bytes for the header and the game's parts that follow it.
std::vector<std::uint8_t> WriteSavedGameBytes(const SavedGameHeader& header,
                                              std::span<const std::uint8_t> body, std::uint32_t build);
// Writes the file whole (a temporary file in the folder, then renamed over the old one), making
// the folder when it is missing. False, the old file untouched, on any failure.
bool WriteSavedGameFile(const char* path, const SavedGameHeader& header, std::span<const std::uint8_t> body);

// The reader of a saved game's header, kept for one look at one file.
class SavedGameFile {
  public:
    // Reads the file and its header; 1 on success, 0 when the build is above 4482, the file
    // cannot be read, the slot count is above 128, a read runs past the end, or the setup record
    // or the slot list fails its check. A failed read leaves valid() false; the texts read
    // before the failure stay.
    int ReadHeader(const char* path);
    int ReadHeader(std::span<const std::uint8_t> bytes);

    bool valid() const { return valid_; }
    const std::string& mapPath() const { return mapPath_; }
    const std::string& description() const { return description_; }
    const GameDescription& setup() const { return setup_; }
    const GameEntry& setupRecord() const { return setupRecord_; }
    const SetupSlotList& slots() const { return slots_; }
    std::span<const std::uint8_t> slotBytes() const { return slotBytes_; }
    std::uint32_t gameTime() const { return gameTime_; }
    std::uint32_t mapCheckValue() const { return mapCheckValue_; }
    std::uint32_t networkStartValue() const { return networkStartValue_; }
    std::uint32_t unusedValue() const { return unusedValue_; }
    std::uint32_t build() const { return info_.build; }
    // The bytes after the header: the game's own parts (only after a successful read).
    std::span<const std::uint8_t> Body() const;

    // The setup's game name, password and host name texts; empty unless valid.
    std::string GetSetupGameName() const;
    std::string GetSetupSecondText() const;
    std::string GetSetupLastText() const;

  private:
    std::vector<std::uint8_t> bytes_;
    SavedGameInfo info_;
    GameDescription setup_;
    GameEntry setupRecord_;
    SetupSlotList slots_;
    std::vector<std::uint8_t> slotBytes_;
    bool valid_ = false;
    std::uint32_t networkStartValue_ = 0;
    std::uint32_t unusedValue_ = 0;
    std::string description_;
    std::string mapPath_;
    std::uint32_t gameTime_ = 0;
    std::uint32_t mapCheckValue_ = 0;
    std::uint32_t bodyOffset_ = 0;
};

// The map's check value: the CRC-32 of its file (a relative path is under the data folder); 0 when
// it cannot be read.
std::uint32_t ComputeMapCheckValue(const char* mapPath);
// The map at the path is the one the saved game was played on.
bool CheckSavedGameMap(const char* mapPath, std::uint32_t checkValue);

}  // namespace tessera::frontend
