/*
 * Answers small lookups from two kinds of source: the tile, ability and ground decal tables, and
 * the reader behind DoodadTypeReaderPort. Each call fetches its table or reader anew and keeps
 * nothing between calls.
 */
#include "world/world_type_data.h"

#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/ground_decal_data_table.h"
#include "objectdata/tile_data_tables.h"
#include "world/world_names.h"

namespace tessera {

std::uint8_t GetDefaultTilesetLetter() {
    const TileDataTable* const tiles = GetTileDataTable();
    // An empty table has no row 0, so the count is checked before the first code is read.
    if (tiles == nullptr || tiles->GetRowCount() == 0) return 0;
    return static_cast<std::uint8_t>(CodeFirstChar(tiles->GetCodeAt(0)));
}

std::uint32_t GetDefaultResourceAmount() {
    const AbilityDataTable* const abilities = GetAbilityDataTable();
    if (abilities == nullptr) return 0;
    return static_cast<std::uint32_t>(
        abilities->GetIntField(world_names::kResourceAmountAbility, world_names::kResourceAmountSlot));
}

bool GetShadowImage(const char* name, const char tilesetLetter, char* image, const std::size_t imageSize,
                    float& size) {
    // Cleared ahead of the early return: a miss leaves 0 here, while the image buffer stays as the
    // caller passed it.
    size = 0.0f;
    const GroundDecalDataTable* const decals = GetGroundDecalDataTable();
    if (decals == nullptr || !decals->FindRow(name, tilesetLetter)) return false;
    decals->GetTexturePath(name, tilesetLetter, image, imageSize);
    size = decals->GetSize(name, tilesetLetter);
    return true;
}

bool GetDoodadShapeImageName(const TypeCode code, char* buffer, const std::size_t size) {
    // The default reader returns false without touching the buffer, so the caller gets an empty
    // string even then. With a size of 0 there is no room for the terminator.
    if (size > 0) buffer[0] = '\0';
    return DoodadTypeReaderPort::Get().ShapeImageName(code, buffer, size);
}

bool GetDoodadVariationModelPath(const TypeCode code, const std::int32_t variation, char* buffer,
                                 const std::size_t size) {
    if (size > 0) buffer[0] = '\0';
    return DoodadTypeReaderPort::Get().VariationModelPath(code, variation, buffer, size);
}

}  // namespace tessera
