#pragma once
// The unit table's presentation values copied into each unit type's interface record
// (TypeUIRecord) when the game's unit data field index is made, the token-list parser that the
// copy uses, and the walk that tells the game object one value of every unit type.

#include <cstdint>

namespace tessera {

class DataFieldIndex;

// For every row of the interface table (the map's custom units included), in row order: the
// row's values into the interface record of its code.
void LoadUnitTypeInterfaceRecords(const DataFieldIndex& index);

// The OR of the bits of the tokens (unit_names::kTokenFlagWords; tokens cut to 16 bytes) of the
// text; unknown tokens add nothing, a null or empty text gives 0.
std::uint8_t ParseTokenFlags(const char* text);

// Hands every unit type's code and registered value to the running game (nothing without one).
void RegisterUnitTypesWithGame();

}  // namespace tessera
