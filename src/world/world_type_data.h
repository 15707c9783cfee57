#pragma once
// The few object-type data values the map files and placed objects read, in one place. Reads
// never fail: without the table, row or field they give the default.

#include <cstddef>
#include <cstdint>

#include "base/port.h"
#include "base/type_code.h"

namespace tessera {

// The first character of the first tile row's code: the tileset of a new map. 0 without tiles.
std::uint8_t GetDefaultTilesetLetter();
// Placed units' default resource amount: integer field 8 of the resource ability's data.
std::uint32_t GetDefaultResourceAmount();
// The shadow image and its size for a shadow name on a tileset (the ground decal table); false when
// the table has no row for it.
bool GetShadowImage(const char* name, char tilesetLetter, char* image, std::size_t imageSize, float& size);

// What the terrain reads of doodad types that shape the ground: the shape image's name (string
// field 10) and the model of a variation. The doodad table is not made yet; until it is, a reader
// may stand in for it, and with the defaults no doodad type has either.
class DoodadTypeReader {
  public:
    virtual ~DoodadTypeReader() = default;
    virtual bool ShapeImageName(TypeCode /*code*/, char* /*buffer*/, std::size_t /*size*/) const {
        return false;
    }
    virtual bool VariationModelPath(TypeCode /*code*/, std::int32_t /*variation*/, char* /*buffer*/,
                                    std::size_t /*size*/) const {
        return false;
    }
};
using DoodadTypeReaderPort = Port<DoodadTypeReader>;
bool GetDoodadShapeImageName(TypeCode code, char* buffer, std::size_t size);
bool GetDoodadVariationModelPath(TypeCode code, std::int32_t variation, char* buffer, std::size_t size);

}  // namespace tessera
