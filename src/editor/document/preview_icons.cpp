/*
 * Turns the gold mines, neutral buildings and start locations of a map into markers for its
 * preview picture, and writes and reads lists of them. SavePreviewIcons builds a list with
 * BuildPreviewIcons, which places each marker through MapPointToImage, and hands it to
 * PreviewIcons::Save. Save and Load pass a small callback to the file helpers, and the callback
 * forwards to WriteStream or ReadStream. Those two must keep the same field order and sizes, since
 * the records carry no field tags.
 */
#include "editor/document/preview_icons.h"

#include <cmath>

#include "base/desktop_files.h"
#include "base/standard_colors.h"
#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "platform/objects/memory_stream.h"
#include "world/map/map_part_files.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_camera_bounds.h"
#include "world/terrain/terrain_grid.h"
#include "world/world_names.h"

namespace tessera {

namespace doc = document_names;
using platform::objects::MemoryStream;

namespace {

constexpr std::int32_t kIconFileVersion = 0;
// Four fields of 4 bytes: kind, x, y and colour. ReadStream hands this to ReadCount to judge
// whether a stored count can fit, so a field added to the record must be counted here too.
constexpr std::uint32_t kIconBytes = 16;
// A neutral building shows on the preview when this field of its type is set.
constexpr int kPreviewMarkerField = 29;
constexpr std::int32_t kPassivePlayer = 15;
// The alpha level of a player colour that is fully opaque.
constexpr int kOpaqueColourLevel = 3;

// The file helper passes the list through as an untyped pointer, so the cast here must match the
// type Save hands over.
int WriteIcons(MemoryStream& stream, const int, void* const user) {
    return PreviewIcons::WriteStream(stream, *static_cast<const std::vector<PreviewIconEntry>*>(user));
}

int ReadIcons(MemoryStream& stream, const int, void* const user) {
    return PreviewIcons::ReadStream(stream, *static_cast<std::vector<PreviewIconEntry>*>(user));
}

}  // namespace

int PreviewIcons::WriteStream(MemoryStream& stream, const std::vector<PreviewIconEntry>& list) {
    stream.WriteInt32(kIconFileVersion);
    stream.WriteInt32(static_cast<std::int32_t>(list.size()));
    for (const PreviewIconEntry& icon : list) {
        stream.WriteInt32(icon.kind);
        stream.WriteInt32(icon.x);
        stream.WriteInt32(icon.y);
        stream.WriteUInt32(icon.colour);
    }
    return 1;
}

// Returns 1 on success and 0 on failure. The list is cleared at the start and again on a late
// failure, so a caller never sees old or half-read markers.
int PreviewIcons::ReadStream(MemoryStream& stream, std::vector<PreviewIconEntry>& list) {
    list.clear();
    stream.ReadInt32();  // the version changes nothing
    std::uint32_t count = 0;
    // The count is checked before the resize, so a damaged count cannot ask for a huge list.
    if (!ReadCount(stream, kIconBytes, count)) return 0;
    list.resize(count);
    for (PreviewIconEntry& icon : list) {
        icon.kind = stream.ReadInt32();
        icon.x = stream.ReadInt32();
        icon.y = stream.ReadInt32();
        icon.colour = stream.ReadUInt32();
    }
    // Failure is tested once after the loop instead of after each read; a stream that fails
    // partway drops the whole list.
    if (!stream.Failed()) return 1;
    list.clear();
    return 0;
}

bool PreviewIcons::Save(const char* const baseName, const std::vector<PreviewIconEntry>& list) {
    // The callback type takes a plain void pointer, hence the const_cast; WriteIcons casts back to
    // const and changes nothing.
    return SaveStreamToFile(baseName, doc::kPreviewIconsSuffix, &WriteIcons,
                            const_cast<std::vector<PreviewIconEntry>*>(&list)) != 0;
}

bool PreviewIcons::Load(const char* const baseName, std::vector<PreviewIconEntry>& list) {
    list.clear();
    return LoadMapPart(baseName, doc::kPreviewIconsSuffix, &ReadIcons, &list) != 0;
}

// Scales the point's share of the world rectangle to the image rectangle. With a world of 0 to
// 1024 and an image of 0 to 256 both ways, the point (256, 256) gives x 64 and y 256 - 64 = 192.
// Points outside the world rectangle are not clamped, so their pixels can lie outside the image.
void MapPointToImage(const WorldRect& world, const float x, const float y, const WorldRect& image,
                     std::int32_t& outX, std::int32_t& outY) {
    const float width = world.maxX - world.minX;
    const float height = world.maxY - world.minY;
    // A rectangle without width or height would divide by zero; its points go to the left or
    // bottom edge instead.
    const float across = width > 0.0f ? (x - world.minX) / width : 0.0f;
    const float up = height > 0.0f ? (y - world.minY) / height : 0.0f;
    outX = static_cast<std::int32_t>(image.minX) +
           static_cast<std::int32_t>(std::trunc(across * (image.maxX - image.minX)));
    outY = static_cast<std::int32_t>(image.maxY) -
           static_cast<std::int32_t>(std::trunc(up * (image.maxY - image.minY)));
}

void BuildPreviewIcons(MapDocument& document, const std::int32_t width, const std::int32_t height,
                       const std::uint32_t flags, std::vector<PreviewIconEntry>& list) {
    list.clear();
    Terrain& terrain = document.GetTerrain();
    const TerrainGrid& grid = terrain.Grid();
    WorldRect world = grid.Bounds();
    if ((flags & doc::kMinimapPlayableOnly) != 0) {
        // The inset is in whole cells counted from the grid's corner, so it is scaled by the cell
        // size and moved by the grid's origin. The braces fill the rectangle as minY, minX, maxY,
        // maxX, rows before columns; the image rectangles below use the same order.
        const TerrainCellRect inset = terrain.CameraBounds().GetInsetBounds();
        const float cell = world_names::kTerrainCellSize;
        world = {inset.minRow * cell + grid.Bounds().minY, inset.minCol * cell + grid.Bounds().minX,
                 inset.maxRow * cell + grid.Bounds().minY, inset.maxCol * cell + grid.Bounds().minX};
    }
    // The picture keeps the whole map's proportions, also when only the playable area is shown.
    WorldRect image{0.0f, 0.0f, static_cast<float>(height), static_cast<float>(width)};
    const std::int32_t w = grid.Width();
    const std::int32_t h = grid.Height();
    if (h < w && w > 0) {
        // A wide map leaves equal bands above and below. For 128 x 64 cells in a 256 x 256 picture
        // the map takes 64 / 128 * 256 = 128 rows, the margin is (256 - 128) / 2 = 64, and markers
        // fall between rows 64 and 192.
        const std::int32_t margin =
            (height - static_cast<std::int32_t>(std::trunc(float(h) / float(w) * float(height)))) / 2;
        image = {static_cast<float>(margin), 0.0f, static_cast<float>(height - margin),
                 static_cast<float>(width)};
    } else if (w < h && h > 0) {
        // A tall map is treated the same way, with the bands at the left and right. A square map
        // keeps the full picture.
        const std::int32_t margin =
            (width - static_cast<std::int32_t>(std::trunc(float(w) / float(h) * float(width)))) / 2;
        image = {0.0f, static_cast<float>(margin), static_cast<float>(height),
                 static_cast<float>(width - margin)};
    }

    UnitLayer& units = document.Units();
    const UnitDataTable* const table = GetUnitDataTable();
    const auto add = [&](const std::int32_t kind, const PlacedObject& object, const std::uint32_t colour) {
        PreviewIconEntry icon;
        icon.kind = kind;
        icon.colour = colour;
        MapPointToImage(world, object.key.x, object.key.y, image, icon.x, icon.y);
        list.push_back(icon);
    };
    // Without the unit table no building can be recognised, but the start locations below need
    // only their code and are still listed.
    if (table != nullptr) {
        for (std::int32_t i = 0; i < units.Count(); ++i) {
            const PlacedObject& object = units.At(i);
            const TypeCode code = object.key.code;
            if (!table->IsBuilding(code)) continue;
            // Tested before the neutral case, so a gold mine gets one marker, whoever owns it.
            if (IsGoldMineCode(code)) {
                add(kIconGoldMine, object, kUntintedIconColour);
            } else if (table->IsOtherRace(code) && object.settings.owner == kPassivePlayer &&
                       table->GetBoolField(code, kPreviewMarkerField)) {
                add(kIconNeutralBuilding, object, kUntintedIconColour);
            }
        }
    }
    // A second pass puts the start locations after all building markers in the list, whatever
    // their order in the unit layer.
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const PlacedObject& object = units.At(i);
        if (object.key.code == kStartLocationCode)
            add(kIconStartLocation, object, GetPlayerColor(object.settings.owner, kOpaqueColourLevel));
    }
}

bool SavePreviewIcons(MapDocument& document, const char* const baseName) {
    std::vector<PreviewIconEntry> list;
    BuildPreviewIcons(document, doc::kPreviewSide, doc::kPreviewSide, doc::kPreviewMinimapFlags, list);
    return PreviewIcons::Save(baseName, list);
}

}  // namespace tessera
