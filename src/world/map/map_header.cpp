/*
 * Reads, writes and rebuilds the short header in front of a map's archive. Write and Parse turn a
 * record into stream bytes and back, and Fill makes a record from map information. Refresh joins
 * them: it parses the old header to learn its length, loads the map's own parts through the
 * archive, builds the new header in memory and puts the whole file back with its front bytes
 * replaced. The archive is closed before the file is rewritten, and the bytes behind the header
 * must keep their places.
 */
#include "world/map/map_header.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/desktop_files.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/text.h"
#include "world/map/map_info.h"
#include "world/map/map_part_files.h"
#include "world/map/map_strings.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;
using platform::objects::MemoryStream;

// Limit for reading and resolving a name, a little under the 100 bytes of MapHeader::name.
constexpr std::uint32_t kNameReadSize = 97;

bool HasMapFileExtension(const char* path) {
    const std::size_t length = support::StrLength(path);
    const std::size_t extension = support::StrLength(names::kMapFileExtension);
    // Without this test a path shorter than the extension would put the compare before its start.
    if (length < extension) return false;
    return support::StrCompareNoCase(path + length - extension, names::kMapFileExtension) == 0;
}

// The first bytes of the file: the header area readers take, or less when the file is shorter.
bool ReadHeaderBytes(const char* path, std::uint8_t (&bytes)[names::kMapHeaderReadSize]) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    const std::size_t read = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // A file shorter than the whole area is refused, even if a complete header would fit in it.
    return read == sizeof bytes;
}

// Parses the header at the start of the map file; consumed gets the header's length there.
int ReadHeader(const char* path, MapHeader& header, std::uint32_t& consumed) {
    if (path == nullptr) return 0;
    std::uint8_t bytes[names::kMapHeaderReadSize];
    if (!ReadHeaderBytes(path, bytes)) return 0;
    MemoryStream stream(bytes, sizeof bytes);
    const int result = MapHeader::Parse(stream, header);
    // Parse stops right behind playerCount, so on success this is where the old header ends.
    consumed = stream.Position();
    return result;
}

// The information and strings of the map file, read through its archive.
bool FillFromMapParts(const char* path, MapHeader& header) {
    support::ArchiveHandle archive = 0;
    if (!support::OpenArchive(path, 0, 0, &archive)) return false;
    bool filled = false;
    {
        auto info = std::make_unique<MapInfo>();
        // Depth 1 stops after the players, the last thing Fill needs.
        if (MapInfo::Load(names::kMapPartBaseName, *info, 1, false) != 0) {
            MapStrings strings;
            if (strings.Load(names::kMapPartBaseName) != 0) {
                MapHeader::Fill(*info, &strings, header);
                filled = true;
            }
        }
    }
    support::CloseArchive(archive);
    return filled;
}

}  // namespace

int MapHeader::Write(MemoryStream& stream, const MapHeader& header) {
    char name[names::kMapHeaderNameMax + 1];
    // With the name cut to 95 characters, the longest header is 4 + 4 + 96 + 4 + 4 = 112 bytes.
    support::StrCopy(name, header.name, sizeof name);
    stream.WriteUInt32(names::kMapHeaderMagic);
    stream.WriteUInt32(0);
    stream.WriteText(name);
    stream.WriteUInt32(header.flags);
    stream.WriteInt32(header.playerCount);
    return 1;
}

int MapHeader::Parse(MemoryStream& stream, MapHeader& header) {
    header.magic = stream.ReadUInt32();
    if (stream.Failed() || header.magic != names::kMapHeaderMagic) return 0;
    const std::uint32_t reserved = stream.ReadUInt32();
    if (stream.Failed() || reserved != 0) return 0;
    stream.ReadText(header.name, kNameReadSize);
    header.flags = stream.ReadUInt32();
    header.playerCount = stream.ReadInt32();
    // One test covers the name, flags and count, so a header cut off in one of them fails here.
    return stream.Failed() ? 0 : 1;
}

int MapHeader::ReadFromMap(const char* path, MapHeader& header) {
    std::uint32_t consumed = 0;
    return ReadHeader(path, header, consumed);
}

void MapHeader::Fill(const MapInfo& info, const MapStrings* strings, MapHeader& header) {
    header.magic = names::kMapHeaderMagic;
    support::StrCopy(header.name, info.name, sizeof header.name);
    // Resolved in the header's copy, so info keeps its reference.
    if (strings != nullptr) strings->ResolveReference(header.name, kNameReadSize);
    header.flags = info.flags;
    header.playerCount = static_cast<std::int32_t>(std::count_if(
        info.players.begin(), info.players.end(), [](const MapPlayer& p) { return p.type == 1; }));
}

int MapHeader::Refresh(const char* path) {
    if (path == nullptr || !HasMapFileExtension(path)) return 0;
    MapHeader header;
    std::uint32_t oldLength = 0;
    if (ReadHeader(path, header, oldLength) == 0) return 0;
    if (!FillFromMapParts(path, header)) return 0;

    MemoryStream stream;
    Write(stream, header);
    std::vector<std::uint8_t> file;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return 0;
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::uint32_t newLength = stream.Length();
    // Keeps the loop and the copy below inside the file's bytes.
    if (newLength > file.size()) return 0;
    // Bytes past the old header belong to the archive unless they are padding.
    for (std::uint32_t i = oldLength; i < newLength; ++i) {
        // An old header with an empty name takes 17 bytes and one named Twin Rivers 28, so bytes
        // 17 to 27 must be zero.
        if (file[i] != 0) return 0;
    }
    // Overwriting in place keeps the file's length and the archive's offset.
    std::copy(stream.Data(), stream.Data() + newLength, file.begin());
    return WriteMapPartFile(path, file.data(), file.size());
}

int RefreshMapHeadersInFolder(const char* folder) {
    if (folder == nullptr) return 1;
    std::vector<std::string> files;
    // Every file is listed: Refresh itself picks the map files, whatever the case of their names.
    ListFiles(folder, files, true, nullptr);
    for (const std::string& file : files) MapHeader::Refresh(file.c_str());
    return 1;
}

}  // namespace tessera
