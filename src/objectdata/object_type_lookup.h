#pragma once
// One number of any object type of the game by the type's code text and a field (column) name,
// without the caller knowing which table holds it. The sources are asked in a fixed order: the
// unit data field index (table 0, then tables 4, 3 and 2), the game-side ability data table, the
// game-side item data index, the game-side upgrade table; the first that has both the field and
// the type gives the value (with the map's changes where the source applies them).

namespace tessera {

// 0 when no source has both the field and the type.
float GetObjectTypeFloat(const char* codeText, const char* fieldName);

}  // namespace tessera
