#pragma once
// The texture and size of the ground decals laid under placed objects. Rows are keyed by a name
// text, not a code, and a row may have a variant for one tileset, which wins over the plain row.

#include <cstddef>

#include "objectdata/object_data_table.h"

namespace tessera {

class GroundDecalDataTable final : public ObjectDataTable {
  public:
    enum Slot : int { kTextureDirSlot = 0, kTextureFileSlot = 1, kSizeSlot = 2 };

    GroundDecalDataTable();

    // The tileset's variant row of the name, else the plain row; null when neither exists.
    DataTableRowRef FindRow(const char* name, char tilesetLetter) const;
    // "" without a row.
    void GetTexturePath(const char* name, char tilesetLetter, char* buffer, std::size_t size) const;
    // The float default without a row.
    float GetSize(const char* name, char tilesetLetter) const;
};

}  // namespace tessera
