/*
 * Reads and writes the list with its fields in the same order on both sides, so a list that is
 * read and written back keeps its entries.
 */
#include "world/placed/shaping_doodads.h"

#include "platform/objects/memory_stream.h"
#include "world/map/map_part_files.h"

namespace tessera {
namespace {

// Four fields of 4 bytes: code, variation and the two origin values.
constexpr std::uint32_t kEntryBytes = 16;

}  // namespace

int ReadShapingDoodadList(platform::objects::MemoryStream& stream, std::vector<ShapingDoodadEntry>& list) {
    stream.ReadUInt32();
    const std::uint32_t count = stream.ReadUInt32();
    // Tested before the vector is sized, so a damaged count cannot cause a huge allocation: 1000
    // entries need 16000 bytes left.
    if (!CountFits(stream, count, kEntryBytes)) return 0;
    std::vector<ShapingDoodadEntry> read(count);
    for (ShapingDoodadEntry& entry : read) {
        entry.code = ReadCodeChars(stream);
        entry.variation = stream.ReadInt32();
        entry.originX = stream.ReadInt32();
        entry.originY = stream.ReadInt32();
    }
    // The entries were gathered aside, so a failed read leaves the caller's list as it was.
    if (stream.Failed()) return 0;
    list = std::move(read);
    return 1;
}

int WriteShapingDoodadList(platform::objects::MemoryStream& stream,
                           const std::vector<ShapingDoodadEntry>& list) {
    stream.WriteUInt32(0);
    stream.WriteUInt32(static_cast<std::uint32_t>(list.size()));
    for (const ShapingDoodadEntry& entry : list) {
        WriteCodeChars(stream, entry.code);
        stream.WriteInt32(entry.variation);
        stream.WriteInt32(entry.originX);
        stream.WriteInt32(entry.originY);
    }
    return 1;
}

}  // namespace tessera
