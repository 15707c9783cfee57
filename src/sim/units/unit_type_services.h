#pragma once
// The units layer's part of the object-type data services: the game's unit data field index and
// game-side upgrade table, made on first use, and (not built yet) the pathing footprints of unit
// types, the game's text registry and the model attachment tag tables.

#include "base/type_code.h"

namespace tessera {

class DataFieldIndex;
class DataTableRef;
struct ObjectDataServices;

// Made on first use: the five unit files loaded and bound.
DataFieldIndex* GetUnitDataFieldIndex();
// The game-side upgrade table, loaded on first use.
DataTableRef* GetUpgradeDataTable();
// Releases both; the next use makes them again.
void ReleaseUnitTypeData();
// The texts registered for type codes so far ("" for none).
const char* GetRegisteredTypeText(TypeCode code);

void FillUnitTypeServices(ObjectDataServices& services);

}  // namespace tessera
