// The terrain file of a map: the tileset, the tile and cliff lists, the grid's size and origin and
// one record per grid point. Version 11 is written; versions 3 to 11 are read. Everything else
// about the terrain (chunks, pieces, pathing, height layers) is worked out again after a read.
//
// A read is checked whole before anything changes: a refused file leaves the terrain as it was.

#include <cstring>

#include "base/desktop_files.h"
#include "base/desktop_messages.h"
#include "base/editor_mode.h"
#include "base/game_text.h"
#include "base/type_code.h"
#include "base/editor_support/wait_panels.h"
#include "objectdata/tile_data_tables.h"
#include "pathing/cell_index.h"
#include "platform/objects/memory_stream.h"
#include "world/map/map_part_files.h"
#include "world/terrain/terrain.h"
#include "world/editing/terrain_selection.h"

namespace tessera {

namespace names = world_names;
using platform::objects::MemoryStream;

namespace {

constexpr std::int32_t kMaxListEntries = 15;

// Bytes of one point record by version.
std::uint32_t RecordBytes(const std::int32_t version) {
    if (version >= 11) return 7;
    if (version == 10) return 1 + 1 + 4 + 2 + 1 + 1 + 1 + 2;
    std::uint32_t bytes = 4 + 4;                   // tile index and variation
    bytes += version >= 8 ? 4 + 2 : 12;            // packed word and water, or three floats
    bytes += 3;                                    // level, cliff type, cliff variation
    if (version >= 4) bytes += 4;                  // flags
    if (version >= 5 && version <= 7) bytes += 4;  // water level as a float
    return bytes;
}

int StreamCallback(MemoryStream& stream, const int writing, void* user) {
    Terrain& terrain = *static_cast<Terrain*>(user);
    return writing != 0 ? terrain.WriteStream(stream) : terrain.ReadStream(stream);
}

}  // namespace

void Terrain::ReadCell(MemoryStream& stream, TerrainCell& cell) {
    const std::uint16_t height = stream.ReadUInt16();
    const std::uint16_t water = stream.ReadUInt16();
    const std::uint8_t tile = stream.ReadUInt8();
    cell.heightWord = height & kRawHeightMask;
    cell.waterWord = static_cast<std::uint32_t>(water & kRawHeightMask) << 18;
    cell.SetFlag(kCellOutsideInset, (water & 0x4000) != 0);
    cell.SetTileIndex(tile & 0x0F);
    cell.SetFlag(kCellRamp, (tile & 0x10) != 0);
    cell.SetFlag(kCellBlight, (tile & 0x20) != 0);
    cell.SetFlag(kCellWater, (tile & 0x40) != 0);
    cell.SetFlag(kCellBoundary, (tile & 0x80) != 0);
    cell.variation = stream.ReadUInt8();
    cell.layer = stream.ReadUInt8();
}

void Terrain::ReadCellOld(MemoryStream& stream, const std::int32_t version, TerrainCell& cell) {
    if (version <= 9) {
        cell.SetTileIndex(static_cast<std::uint8_t>(stream.ReadInt32() & 0x0F));
        cell.variation = static_cast<std::uint8_t>((cell.variation & 0xE0) | (stream.ReadUInt32() & 0x1F));
    } else {
        cell.SetTileIndex(stream.ReadUInt8() & 0x0F);
        cell.variation = static_cast<std::uint8_t>((cell.variation & 0xE0) | (stream.ReadUInt8() & 0x1F));
    }
    if (version <= 7) {
        const float x = stream.ReadFloat();
        const float y = stream.ReadFloat();
        const float z = stream.ReadFloat();
        cell.heightWord = EncodeHeight(z);
        cell.SetIndices(WorldToIndex(x), WorldToIndex(y));
    } else {
        cell.heightWord = stream.ReadUInt32();
        cell.waterWord = static_cast<std::uint32_t>(stream.ReadUInt16() & kRawHeightMask) << 18;
    }
    cell.SetLevel(stream.ReadUInt8() & 0x0F);
    cell.layer = static_cast<std::uint8_t>((cell.layer & 0x0F) | (stream.ReadUInt8() << 4));
    cell.variation = static_cast<std::uint8_t>((cell.variation & 0x1F) | (stream.ReadUInt8() << 5));
    if (version >= 4 && version <= 9) cell.flags = static_cast<std::uint16_t>(stream.ReadUInt32() & 0xFFFF);
    if (version == 10) cell.flags = stream.ReadUInt16();
    if (version >= 5 && version <= 7) cell.SetRawWater(EncodeHeight(stream.ReadFloat()));
}

int Terrain::ReadStream(MemoryStream& stream) {
    char magic[4] = {};
    stream.ReadBytes(magic, sizeof magic);
    if (stream.Failed() || std::memcmp(magic, names::kTerrainMagic, sizeof magic) != 0) return 0;
    std::int32_t version = -1;
    version = stream.ReadInt32();
    if (stream.Failed() || version < names::kOldestTerrainVersion || version > names::kTerrainVersion)
        return 0;

    // Header: tileset, tile list, cliff list.
    std::uint8_t letter = 0;
    std::int32_t custom = 1;
    if (version >= 6) {
        letter = stream.ReadUInt8();
        custom = stream.ReadInt32();
    }
    std::uint32_t tileCount = 0;
    if (!ReadCount(stream, 4, tileCount)) return 0;
    if (tileCount > static_cast<std::uint32_t>(kMaxListEntries)) {
        ShowMessageText(names::kTooManyTilesKey, nullptr);
        return 0;
    }
    std::vector<TypeCode> tileCodes(tileCount);
    for (TypeCode& code : tileCodes) code = ReadCodeChars(stream);
    std::vector<TypeCode> cliffCodes;
    if (version >= 7) {
        std::uint32_t cliffCount = 0;
        if (!ReadCount(stream, 4, cliffCount)) return 0;
        if (cliffCount > static_cast<std::uint32_t>(kMaxListEntries)) {
            ShowMessageText(names::kTooManyCliffsKey, nullptr);
            return 0;
        }
        cliffCodes.resize(cliffCount);
        for (TypeCode& code : cliffCodes) code = ReadCodeChars(stream);
    }

    // The grid: whole chunks of at most 511 cells a side, whose records are all there and whose
    // positions fit the packed fields.
    const std::uint32_t columns = stream.ReadUInt32();
    const std::uint32_t rows = stream.ReadUInt32();
    float originX = 0.0f;
    float originY = 0.0f;
    if (version >= 11) {
        originX = stream.ReadFloat();
        originY = stream.ReadFloat();
    }
    if (stream.Failed()) return 0;
    const auto sideFits = [](const std::uint32_t points) {
        return points >= 2 && points - 1 <= static_cast<std::uint32_t>(names::kMaxFileSide) &&
               (points - 1) % names::kChunkCells == 0;
    };
    if (!sideFits(columns) || !sideFits(rows)) return 0;
    const std::uint64_t count = static_cast<std::uint64_t>(columns) * rows;
    if (!CountFits(stream, count, RecordBytes(version))) return 0;
    std::vector<TerrainCell> cells(static_cast<std::size_t>(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        if (version >= 11) {
            ReadCell(stream, cells[i]);
        } else {
            ReadCellOld(stream, version, cells[i]);
        }
    }
    if (stream.Failed()) return 0;
    // Version 11 keeps only the origin: every point's position follows from it, and the last one's
    // must still fit the 9-bit fields. Older records carry their own position, taken as it stands.
    const auto gridFits = [columns, rows](const std::int64_t firstX, const std::int64_t firstY) {
        return firstX >= 0 && firstY >= 0 && firstX + columns - 1 <= 511 && firstY + rows - 1 <= 511;
    };
    if (version >= 11) {
        const std::int32_t firstX = CellTowardZero((originX - names::kPositionOrigin) / names::kTerrainCellSize);
        const std::int32_t firstY = CellTowardZero((originY - names::kPositionOrigin) / names::kTerrainCellSize);
        if (!gridFits(firstX, firstY)) return 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            cells[i].SetIndices(static_cast<std::uint32_t>(firstX) + i % columns,
                                static_cast<std::uint32_t>(firstY) + i / columns);
        }
    } else if (!gridFits(cells[0].XIndex(), cells[0].YIndex())) {
        // The file is written again from its first point: a grid that would run past the packed
        // fields from there could be saved but never read back.
        return 0;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        cells[i].SetNumber(i);
        cells[i].normal = {};
    }

    // Everything is read: the terrain takes it.
    loading_ = true;
    Clear();
    tileList_.RestoreTileset(static_cast<char>(letter), custom);
    if (custom != 0) {
        const bool editor = GetEditorModeFlag() != 0;
        for (std::size_t n = 0; n < tileCodes.size(); ++n) {
            const TypeCode code = tileCodes[n];
            if (TileTable() == nullptr || !TileTable()->HasTile(code)) {
                tileList_.AddPlaceholderTile();
                WarnFormatted(names::kUnknownTileFormat, CodeChars(code).c_str(), nullptr, 1);
                continue;
            }
            if (editor) {
                char path[260] = "";
                char text[300];
                TileTable()->GetTexturePath(code, path, sizeof path);
                std::snprintf(text, sizeof text, names::kTileProgressFormat, static_cast<int>(n + 1),
                              static_cast<int>(tileCodes.size()), CodeChars(code).c_str(), path);
                SetWaitPanelText(text);
            }
            if (progress_ != nullptr) progress_(nullptr);
            // A tile whose texture does not load keeps its place (and its code, for the next save)
            // with a plain texture, so the cells' indices of the later tiles still hold.
            if (tileList_.AddTile(code) == 0) tileList_.AddStandInTile(code);
        }
    } else {
        // The tileset's own list, each tile in its place as above.
        std::vector<TypeCode> codes;
        if (TileTable() != nullptr)
            TileTable()->CollectTilesOfTileset(TileTable()->GetTilesetIndex(tileList_.TilesetLetter()),
                                               codes);
        if (codes.size() > kNoTile) codes.resize(kNoTile);
        for (const TypeCode code : codes) {
            if (tileList_.AddTile(code) == 0) tileList_.AddStandInTile(code);
        }
    }
    tileList_.ChooseTileset();
    cliffs_.AssignCodes(cliffCodes);

    grid_.Assign(static_cast<std::int32_t>(columns) - 1, static_cast<std::int32_t>(rows) - 1, std::move(cells));
    LoadingProgress(names::kTerrainLoadTitle, 0, "");
    if (progress_ != nullptr) progress_(nullptr);
    for (TerrainCell& cell : grid_.Cells()) {
        if (cell.TileIndex() >= tileList_.Tiles().size()) cell.SetTileIndex(0);
    }
    grid_.SetBoundsFromCells();
    UpdateNormals(0, 0, -1, -1);
    cameraBounds_.ResetCameraBounds();

    if (version < 7) {
        cliffs_.RemapOld(*this);
    } else {
        cliffs_.MergeDuplicates(*this);
    }
    BuildChunks();
    pathing_.ResizePathingGrid();
    LimitAllLevelSteps();
    // The levels and ramp flags are final from here on.
    const SettledGridPass settled(*this);
    water_.SetUpWater(true);
    blight_.SetUpBlight();
    if (version < 9) blight_.ReapplyBlightTile();
    shadows_.ResetShadowMap();
    if (GetEditorModeFlag() == 0) occluders_.InitOccluderGrid();
    AllocShadingMaps();
    BuildHeightLayers(true, 0);
    pathing_.UpdateAllPathing();
    loading_ = false;
    modified_ = 0;
    return 1;
}

int Terrain::WriteStream(MemoryStream& stream) {
    // A floating paste preview is no part of the map: it is taken out while the file is written.
    const PastePreviewHidden previewHidden(selection_.get());
    stream.WriteBytes(names::kTerrainMagic, sizeof names::kTerrainMagic);
    stream.WriteInt32(names::kTerrainVersion);
    stream.WriteUInt8(static_cast<std::uint8_t>(tileList_.TilesetLetter()));
    stream.WriteInt32(tileList_.CustomTiles());
    stream.WriteUInt32(static_cast<std::uint32_t>(tileList_.Tiles().size()));
    for (const TerrainTile& tile : tileList_.Tiles()) WriteCodeChars(stream, tile.code);
    stream.WriteInt32(static_cast<std::int32_t>(cliffs_.Types().size()));
    for (const TerrainCliffType& cliff : cliffs_.Types()) WriteCodeChars(stream, cliff.code);
    stream.WriteUInt32(static_cast<std::uint32_t>(grid_.Width() + 1));
    stream.WriteUInt32(static_cast<std::uint32_t>(grid_.Height() + 1));
    stream.WriteFloat(grid_.Bounds().minX);
    stream.WriteFloat(grid_.Bounds().minY);
    for (const TerrainCell& cell : grid_.Cells()) {
        stream.WriteUInt16(static_cast<std::uint16_t>(cell.RawHeight()));
        stream.WriteUInt16(
            static_cast<std::uint16_t>(cell.RawWater() | (cell.Has(kCellOutsideInset) ? 0x4000 : 0)));
        std::uint8_t tile = cell.TileIndex();
        if (cell.Has(kCellRamp)) tile |= 0x10;
        if (cell.Has(kCellBlight)) tile |= 0x20;
        if (cell.Has(kCellWater)) tile |= 0x40;
        if (cell.Has(kCellBoundary)) tile |= 0x80;
        stream.WriteUInt8(tile);
        stream.WriteUInt8(cell.variation);
        if (!stream.WriteUInt8(cell.layer)) return 0;
    }
    modified_ = 0;
    return 1;
}

int Terrain::Load(const char* baseName) {
    const int result = LoadMapPart(baseName, names::kTerrainExtension, StreamCallback, this);
    if (progress_ != nullptr) progress_(nullptr);
    LoadingProgress(names::kTerrainLoadTitle, 0, "");
    // A refused terrain leaves the world as it was, its shadows too: the shadows beside a
    // terrain belong to it.
    if (result == 0) return 0;
    shadows_.LoadFlagBytes(baseName);
    shadows_.CreateShadowTextures();
    modified_ = 0;
    return result;
}

int Terrain::Save(const char* baseName) {
    if (SaveStreamToFile(baseName, names::kTerrainExtension, StreamCallback, this) == 0) return 0;
    // The baked shadows live in their own file beside the terrain file; Load reads them back.
    return shadows_.SaveMapFlagBytes(baseName);
}

}  // namespace tessera
