#pragma once
// The small header at the start of every map file, so that map lists can show a map's name, flags
// and user-playable slots without opening the archive that follows it. Layout, little-endian:
//
//   uint32 magic "Q5MH" (bytes H M 5 Q), uint32 0, name (zero-terminated), uint32 flags,
//   int32 playerCount
//
// Readers take the first kMapHeaderReadSize bytes of the file; names are written with at most
// kMapHeaderNameMax characters so that the whole header lies within them.

#include <cstdint>

namespace tessera {

namespace platform::objects {
class MemoryStream;
}
struct MapInfo;
class MapStrings;

struct MapHeader {
    std::uint32_t magic = 0;
    char name[100] = {};
    std::uint32_t flags = 0;
    // Players of the map information whose type is 1.
    std::int32_t playerCount = 0;

    // Appends the header (the magic constant, whatever the record holds); returns 1.
    static int Write(platform::objects::MemoryStream& stream, const MapHeader& header);
    // 1 when the magic is "Q5MH", the reserved word 0 and the rest is there. On failure the record
    // holds what was read before the failing test.
    static int Parse(platform::objects::MemoryStream& stream, MapHeader& header);
    // Parses the first bytes of the map file at path; 0 when it cannot be read or parsed.
    static int ReadFromMap(const char* path, MapHeader& header);
    // From a map's information; a name that is a map string reference is resolved when strings is
    // given.
    static void Fill(const MapInfo& info, const MapStrings* strings, MapHeader& header);
    // Rewrites the header of the map file at path from the map's own information and strings.
    // Non-zero on success; 0 without writing when the extension is not the map file extension,
    // a part cannot be read, or the new header would overwrite bytes of the archive after the old
    // one (only zero padding may be taken).
    static int Refresh(const char* path);
};

// Runs MapHeader::Refresh on every map file of folder and its subfolders, in name order; a failure
// does not stop the others. Returns 1.
int RefreshMapHeadersInFolder(const char* folder);

}  // namespace tessera
