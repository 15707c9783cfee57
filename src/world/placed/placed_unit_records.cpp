/*
 * Turns the unit layer of a map into plain records. The loader passes the opened part to the
 * reader through a callback; the reader checks the header, settles which fields the version
 * carries, and fills a local vector that replaces the caller's only after the last record has been
 * read. Nothing in the stream is skipped by offset, so every read, even of a value not kept, must
 * stay in file order.
 */
#include "world/placed/placed_unit_records.h"

#include <cstring>

#include "platform/objects/memory_stream.h"
#include "world/map/map_part_files.h"
#include "world/placed/placed_object_layer.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;
using platform::objects::MemoryStream;

// Code, variation and seven floats; then, by version, the file flags and the id.
constexpr std::uint32_t kRecordKeyBytes = 4 + 4 + 7 * 4;
// The settings block's leading fields: owner, flags and two values.
constexpr std::uint32_t kSettingsHeadBytes = 2 + 4 + 4 + 4;

}  // namespace

bool ReadPlacedUnitRecords(MemoryStream& stream, std::vector<PlacedUnitRecord>& records) {
    records.clear();
    char magic[sizeof names::kPlacedObjectsMagic];
    stream.ReadBytes(magic, sizeof magic);
    if (stream.Failed() || std::memcmp(magic, names::kPlacedObjectsMagic, sizeof magic) != 0) return false;
    std::uint32_t version = stream.ReadUInt32();
    if (stream.Failed() || version < 2) return false;
    // Later versions read as the last one known.
    if (version > kPlacedObjectsVersion) version = kPlacedObjectsVersion;
    const std::int32_t subVersion = version >= 5 ? stream.ReadInt32() : 0;
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed() || subVersion < 0) return false;
    // The least a record can take: 36 + 14 = 50 bytes at version 3, 36 + 1 + 4 + 14 = 55 from
    // version 6 on. The count is held against it before it sizes the vector.
    const std::uint32_t minBytes =
        kRecordKeyBytes + (version >= 6 ? 1 : 0) + (version >= 4 ? 4 : 0) + kSettingsHeadBytes;
    if (!CountFits(stream, count, minBytes)) return false;
    std::vector<PlacedUnitRecord> read(count);
    for (PlacedUnitRecord& record : read) {
        record.code = ReadCodeChars(stream);
        // Read and dropped, like the scale and the file flags, to bring the stream to the next
        // field.
        stream.ReadUInt32();  // variation
        record.x = stream.ReadFloat();
        record.y = stream.ReadFloat();
        record.z = stream.ReadFloat();
        record.facing = WrapFacing(stream.ReadFloat());
        for (int n = 0; n < 3; ++n) stream.ReadFloat();  // scale
        if (version >= 6) stream.ReadUInt8();            // file flags
        // A sub version of 0 stands for the files below version 5, which carry none.
        if (stream.Failed() || PlacedObjectLayer::ReadUnitData(stream, subVersion, record.settings) == 0)
            return false;
        // The id follows the settings block; below version 4 there is none and it stays 0.
        if (version >= 4) record.id = stream.ReadInt32();
        if (stream.Failed()) return false;
    }
    records = std::move(read);
    return true;
}

bool LoadPlacedUnitRecords(std::vector<PlacedUnitRecord>& records) {
    // Cleared here as well as in the reader, so the result is empty even when the callback does
    // not run.
    records.clear();
    // The lambda captures nothing; the vector travels through the user pointer and comes back to
    // its type inside.
    const int loaded = LoadMapPart(
        names::kMapPartBaseName, names::kUnitLayerExtension,
        [](MemoryStream& stream, int, void* user) {
            return ReadPlacedUnitRecords(stream, *static_cast<std::vector<PlacedUnitRecord>*>(user)) ? 1 : 0;
        },
        &records);
    return loaded != 0;
}

}  // namespace tessera
