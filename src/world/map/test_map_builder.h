#pragma once
// For tests and benchmarks: whole map files made in memory (the header, padding, then a zip of
// the parts), with a flat terrain and the placed objects they ask for.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/type_code.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/test_zip.h"
#include "platform/support/text.h"
#include "world/map/map_header.h"
#include "world/map/map_info.h"
#include "world/terrain/terrain.h"
#include "world/world_names.h"

namespace tessera::testing_support {

struct PlacedRecordSpec {
    const char* code = "";
    float x = 0.0f;
    float y = 0.0f;
    float facing = 0.0f;
    std::int32_t variation = 0;
    std::uint8_t fileFlags = 0;
    std::uint8_t life = 100;
    std::int32_t id = 0;
};

inline std::string StreamText(const platform::objects::MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Length());
}

// A doodad layer's file of version 7: the records (each with its life byte) and an empty
// terrain-shaping list.
inline std::string PlacedObjectsBytes(const std::vector<PlacedRecordSpec>& records) {
    platform::objects::MemoryStream out;
    out.WriteBytes(world_names::kPlacedObjectsMagic, 4);
    out.WriteUInt32(7);
    out.WriteInt32(9);
    out.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    for (const PlacedRecordSpec& record : records) {
        WriteCodeChars(out, CodeFromString(record.code));
        out.WriteUInt32(static_cast<std::uint32_t>(record.variation));
        for (const float value : {record.x, record.y, 0.0f, record.facing, 1.0f, 1.0f, 1.0f})
            out.WriteFloat(value);
        out.WriteUInt8(record.fileFlags);
        out.WriteUInt8(record.life);
        out.WriteInt32(record.id);
    }
    out.WriteUInt32(0);
    out.WriteUInt32(0);
    return StreamText(out);
}

// A flat terrain file of the tileset, every point on level 2 (height 0).
inline std::string FlatTerrainBytes(const std::int32_t width, const std::int32_t height, const char tileset) {
    Terrain terrain;
    Terrain::GridParams params;
    params.width = width;
    params.height = height;
    params.tileset = tileset;
    params.baseLevel = 2;
    terrain.SetUpGrid(params);
    platform::objects::MemoryStream out;
    terrain.WriteStream(out);
    return StreamText(out);
}

inline std::string InfoBytes(const char tileset, const std::uint32_t flags, const char* name) {
    MapInfo info;
    MapInfo::ResetAll(info);
    info.tilesetLetter = static_cast<std::uint8_t>(tileset);
    info.flags = flags;
    platform::support::StrCopy(info.name, name, sizeof info.name);
    platform::objects::MemoryStream out;
    MapInfo::Write(out, info);
    return StreamText(out);
}

// The map file: its header (the name), zero padding to 512 bytes, then the parts under their names
// inside the archive ("map.info", ...).
inline std::string MapFileBytes(const char* name,
                                const std::vector<std::pair<std::string, std::string>>& parts) {
    MapHeader header;
    platform::support::StrCopy(header.name, name, sizeof header.name);
    platform::objects::MemoryStream out;
    MapHeader::Write(out, header);
    std::string bytes = StreamText(out);
    bytes.resize(512, '\0');
    return platform::support::MakeZip(parts, bytes);
}

}  // namespace tessera::testing_support
