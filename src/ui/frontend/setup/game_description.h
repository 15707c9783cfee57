#pragma once
// What a hosted game is: its name, speed, settings, map and host, as the front end checks and
// shows it, and its conversion to and from the session's 184-byte game entry.
//
// The entry: game name (32 bytes) at 0, password (16) at 32, the description text (132) at 48,
// game flags (32-bit, little-endian) at 180. The description text holds, in this order: extra
// data bits (8), speed index (8), settings (32), first and second map value (16 each), map
// checksum (32), map path (74 bytes), host name (18 bytes), player count (32); the rest is zero.

#include <array>
#include <cstdint>

#include "net/session_message.h"

namespace tessera::frontend {

// The session's raw form of a game.
using GameEntry = ::tessera::GameDescription;

inline constexpr std::uint32_t kGameNameBytes = 32;
inline constexpr std::uint32_t kPasswordBytes = 16;
inline constexpr std::uint32_t kMapPathBytes = 74;
inline constexpr std::uint32_t kHostNameBytes = 18;
inline constexpr std::uint32_t kMaxSpeedIndex = 2;

struct GameDescription {
    std::array<char, kGameNameBytes> name{};
    std::array<char, kPasswordBytes> password{};
    std::uint8_t extraBits = 0;
    std::uint8_t speedIndex = 0;
    std::uint32_t settings = 0;
    std::uint16_t mapPlayableWidth = 0;
    std::uint16_t mapPlayableHeight = 0;
    std::uint32_t mapChecksum = 0;
    std::array<char, kMapPathBytes> mapPath{};
    std::array<char, kHostNameBytes> hostName{};
    std::uint32_t playerCount = 0;
    std::uint32_t gameFlags = 0;

    friend bool operator==(const GameDescription&, const GameDescription&) = default;
};

// Copies the text into the field, cut to leave its terminator; the rest is zero.
template <std::size_t N>
void SetDescriptionText(std::array<char, N>& field, const char* text);

// The codec: every text gets a terminator within its width; false when bytes follow the last
// field of the description text.
bool ReadGameEntry(const GameEntry& entry, GameDescription& out);
// The inverse of ReadGameEntry; texts are cut to their widths.
void WriteGameEntry(const GameDescription& description, GameEntry& out);

// Where an entry comes from: a peer's may only name paths under the maps or saves folder, while
// this machine's own (a game started on it) may name any map it can open.
enum class PathOrigin : std::uint8_t { kRemote, kLocal };

// Reads and checks the entry: 0 when the codec refuses it, the speed index is above 2, or the map
// path is empty or (from a peer) not a relative path under the maps or saves folder; otherwise 1
// when the host name is not empty, else 0. A failed read leaves the texts empty.
int ParseGameDescription(GameDescription& out, const GameEntry& entry, PathOrigin origin = PathOrigin::kRemote);
void WriteGameDescription(GameEntry& out, const GameDescription& description);

// A path that a peer names may only reach into the maps or saves folder: relative, first
// component one of the two folders, no empty, "." or ".." component, no drive or stream colon.
bool IsAcceptedRemotePath(const char* path);
// A path that stays inside the folder it is taken from: relative, no empty, "." or ".."
// component, no drive or stream colon.
bool IsAcceptedRelativePath(const char* path);

}  // namespace tessera::frontend
