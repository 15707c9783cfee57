#pragma once
// The units layer's part of the object-type data services: the game's unit data field index
// (which fills the unit types' interface records when it is made) and game-side upgrade table,
// made on first use, the model attachment tags, and (not built yet) the pathing footprints of unit
// types and the game's text registry.

#include "base/type_code.h"

namespace tessera {

class DataFieldIndex;
class DataTableRef;
class ObjectDataServiceParts;

// Made on first use: the five unit files loaded and bound.
DataFieldIndex* GetUnitDataFieldIndex();
// The game-side upgrade table, loaded on first use.
DataTableRef* GetUpgradeDataTable();
// Releases both, empties the unit type cache and drops the presentation records and ability rows
// read with them; the next use makes them again.
void ReleaseUnitTypeData();
// The two halves of it, for the module release that takes them apart: the field index with the
// type cache read through it, and the upgrade table.
void ReleaseUnitDataFieldIndex();
void ReleaseUpgradeDataTable();
// The texts registered for type codes so far ("" for none).
const char* GetRegisteredTypeText(TypeCode code);

void FillUnitTypeServices(ObjectDataServiceParts& services);

}  // namespace tessera
