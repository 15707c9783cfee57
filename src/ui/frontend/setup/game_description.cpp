/*
 * Converts a game description to and from a fixed-size entry, and decides whether a received entry
 * can be used. Writing and reading go through the same fields in the same order, so a change to
 * one side needs the same change on the other. ParseGameDescription builds on the plain reader and
 * adds checks on speed, map path and host name, with stricter path rules for remote entries.
 */
#include "ui/frontend/setup/game_description.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/objects/memory_stream.h"
#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {

namespace {

using platform::objects::MemoryStream;

// The text block covers bytes 48 to 179 and the flags start right behind it at 180. Name and
// password have to fit in the 48 bytes before it. The numbers in the block take 18 bytes, which
// leaves 114 for map path and host name together.
inline constexpr std::uint32_t kTextOffset = 48;
inline constexpr std::uint32_t kTextBytes = 132;
inline constexpr std::uint32_t kFlagsOffset = 180;

// A text keeps a terminator within its width, and nothing a peer left after it.
template <std::size_t N>
void ReadField(const std::uint8_t* from, std::array<char, N>& field) {
    field.fill('\0');
    // Stops at N - 1, so a field filled to its full width without a terminator loses its last
    // character and still ends in zero.
    std::memcpy(field.data(), from, strnlen(reinterpret_cast<const char*>(from), N - 1));
}

template <std::size_t N>
void ReadField(MemoryStream& in, std::array<char, N>& field) {
    // Starts as zeros, so a read that delivers nothing yields an empty text.
    std::array<std::uint8_t, N> bytes{};
    in.ReadBytes(bytes.data(), N);
    ReadField(bytes.data(), field);
}

template <std::size_t N>
void WriteField(std::uint8_t* to, const std::array<char, N>& field) {
    const std::size_t length = strnlen(field.data(), N - 1);
    // Clears the full width first, so leftovers behind the field's terminator do not reach the
    // entry.
    std::memset(to, 0, N);
    std::memcpy(to, field.data(), length);
}

template <std::size_t N>
void WriteField(MemoryStream& out, const std::array<char, N>& field) {
    // Needs no initial value, since WriteField sets all N bytes.
    std::array<std::uint8_t, N> bytes;
    WriteField(bytes.data(), field);
    out.WriteBytes(bytes.data(), N);
}

// The component is not terminated at its end, so the lengths are compared first. "..." therefore
// does not match "..", while letter case makes no difference.
bool IsFolder(const char* begin, std::size_t length, const char* folder) {
    return std::strlen(folder) == length && strncasecmp(begin, folder, length) == 0;
}

}  // namespace

template <std::size_t N>
void SetDescriptionText(std::array<char, N>& field, const char* text) {
    // The field is wiped before the copy, so text must not point into the field itself. Null
    // leaves it empty.
    field.fill('\0');
    if (text != nullptr) std::memcpy(field.data(), text, strnlen(text, N - 1));
}
// The template body is visible only here, so a field of a new width needs its own line or the
// caller will not link. The widths must differ, because the same instantiation may not appear
// twice.
template void SetDescriptionText(std::array<char, kGameNameBytes>&, const char*);
template void SetDescriptionText(std::array<char, kPasswordBytes>&, const char*);
template void SetDescriptionText(std::array<char, kMapPathBytes>&, const char*);
template void SetDescriptionText(std::array<char, kHostNameBytes>&, const char*);

bool ReadGameEntry(const GameEntry& entry, GameDescription& out) {
    // On failure the caller is left with a default description; fields are collected in a local
    // and copied out only at the end.
    out = GameDescription{};
    MemoryStream in(entry.bytes.data() + kTextOffset, kTextBytes);
    GameDescription read;
    ReadField(entry.bytes.data(), read.name);
    ReadField(entry.bytes.data() + kGameNameBytes, read.password);
    read.extraBits = in.ReadUInt8();
    read.speedIndex = in.ReadUInt8();
    read.settings = in.ReadUInt32();
    read.mapPlayableWidth = in.ReadUInt16();
    read.mapPlayableHeight = in.ReadUInt16();
    read.mapChecksum = in.ReadUInt32();
    ReadField(in, read.mapPath);
    ReadField(in, read.hostName);
    read.playerCount = in.ReadUInt32();
    if (in.Failed()) return false;
    // The writer leaves the rest zero; anything else is not an entry of this codec.
    const std::uint8_t* const rest = in.Data() + in.Position();
    if (std::any_of(rest, rest + in.Remaining(), [](std::uint8_t b) { return b != 0; })) return false;
    // The flags lie outside the block checked for zeros, so they may hold any value.
    MemoryStream flags(entry.bytes.data() + kFlagsOffset, 4);
    read.gameFlags = flags.ReadUInt32();
    out = read;
    return true;
}

void WriteGameEntry(const GameDescription& description, GameEntry& out) {
    out = GameEntry{};
    WriteField(out.bytes.data(), description.name);
    WriteField(out.bytes.data() + kGameNameBytes, description.password);
    MemoryStream text;
    text.WriteUInt8(description.extraBits);
    text.WriteUInt8(description.speedIndex);
    text.WriteUInt32(description.settings);
    text.WriteUInt16(description.mapPlayableWidth);
    text.WriteUInt16(description.mapPlayableHeight);
    text.WriteUInt32(description.mapChecksum);
    WriteField(text, description.mapPath);
    WriteField(text, description.hostName);
    text.WriteUInt32(description.playerCount);
    // The limit keeps the block from running into the flags at 180. Bytes it does not fill stay
    // zero, which the reader insists on.
    std::memcpy(out.bytes.data() + kTextOffset, text.Data(), std::min(text.Length(), kTextBytes));
    MemoryStream flags;
    flags.WriteUInt32(description.gameFlags);
    std::memcpy(out.bytes.data() + kFlagsOffset, flags.Data(), 4);
}

// Once the entry has been read, out stays filled even if a later check answers 0, so go by the
// result and not by out. The highest speed index itself is accepted. Local entries skip the path
// check.
int ParseGameDescription(GameDescription& out, const GameEntry& entry, const PathOrigin origin) {
    if (!ReadGameEntry(entry, out)) return 0;
    if (out.speedIndex > kMaxSpeedIndex || out.mapPath[0] == '\0') return 0;
    if (origin == PathOrigin::kRemote && !IsAcceptedRemotePath(out.mapPath.data())) return 0;
    return out.hostName[0] != '\0' ? 1 : 0;
}

void WriteGameDescription(GameEntry& out, const GameDescription& description) {
    // Nothing is checked here: a description without a host name is written, and
    // ParseGameDescription then refuses it.
    WriteGameEntry(description, out);
}

// Both slashes separate components. "a/b" passes, while "/a", "a//b" and "a/" each contain an
// empty component and fail, as does "a/../b".
bool IsAcceptedRelativePath(const char* path) {
    if (path == nullptr || path[0] == '\0' || std::strchr(path, ':') != nullptr) return false;
    const char* begin = path;
    for (;;) {
        const char* end = begin;
        while (*end != '\0' && *end != '/' && *end != '\\') ++end;
        const std::size_t length = static_cast<std::size_t>(end - begin);
        // Empty components also catch a leading separator (an absolute path).
        if (length == 0 || IsFolder(begin, length, ".") || IsFolder(begin, length, "..")) return false;
        // Comes after the component check, so the last component is tested as well.
        if (*end == '\0') return true;
        begin = end + 1;
    }
}

bool IsAcceptedRemotePath(const char* path) {
    if (!IsAcceptedRelativePath(path)) return false;
    const char* end = path;
    while (*end != '\0' && *end != '/' && *end != '\\') ++end;
    // Length of the first component. For "x.tmap" the search runs to the terminator, so the path
    // is refused for lack of a folder.
    const std::size_t length = static_cast<std::size_t>(end - path);
    // The folder alone names no file.
    return *end != '\0' && (IsFolder(path, length, kMapsFolder) || IsFolder(path, length, kSavesFolder));
}

}  // namespace tessera::frontend
