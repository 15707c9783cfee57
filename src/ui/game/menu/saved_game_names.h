#pragma once
// The fixed names of saved games: the folder under the base directory that holds them, their
// extension, the quick save's game constant, and the builds and sizes their header allows.
// Listed in data/README.md. Every writer and lister of saved games takes the folder from here:
// names are matched as they are on the file system, so a second spelling would be a second folder.

#include <cstdint>

namespace tessera::saved_game_names {

inline constexpr const char* kSavesFolder = "saves";
inline constexpr const char* kExtension = ".tsav";
// The quick save's file name (without the extension) is this game constant's text.
inline constexpr const char* kConstSection = "Interface";
inline constexpr const char* kQuickSaveNameKey = "QuickSaveName";
inline constexpr const char* kQuickSaveFallback = "QuickSave";

// The newest build whose saved games this program reads.
inline constexpr std::uint32_t kMaxReadableBuild = 4482;
// The longest text of the header, terminator included.
inline constexpr std::uint32_t kMaxHeaderText = 1024;
// The most slot bytes the header may hold.
inline constexpr std::uint16_t kMaxSlotBytes = 128;
// The longest cleaned save name and the longest path built from it.
inline constexpr std::uint32_t kMaxSaveNameChars = 40;
inline constexpr std::uint32_t kMaxPathBytes = 260;

}  // namespace tessera::saved_game_names
