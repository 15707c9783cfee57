#pragma once
// Which object types the object editor's tree lists, and where: units by race group (the four
// races, the further races' campaign units, the further races) and kind (units, buildings,
// heroes, special units), then the items. The standard types come from the data tables (less
// those kept out of the editor), the custom ones from the map's change store.

#include <vector>

#include "base/type_code.h"

namespace tessera {

class ItemDataTable;
class ObjectModStore;
class UnitDataTable;

inline constexpr int kRaceGroupCount = 6;
inline constexpr int kUnitKindCount = 4;

// 0 to 5; -1 for a type of no recognised race, which no part of the tree lists.
int GetRaceGroup(const UnitDataTable& units, TypeCode code);
// 3 special, 1 building, 2 hero, else 0, tested in that order.
int GetUnitKind(const UnitDataTable& units, TypeCode code);

// Sorted as the palettes sort units and items.
std::vector<TypeCode> ListStandardUnits(const UnitDataTable& units, int group, int kind);
std::vector<TypeCode> ListStandardItems(const ItemDataTable& items);
// The store's custom objects (none without a store); the unit table answers for a custom code
// when the store is attached to it.
std::vector<TypeCode> ListCustomUnits(const ObjectModStore* store, const UnitDataTable& units, int group,
                                      int kind);
std::vector<TypeCode> ListCustomItems(const ObjectModStore* store);

}  // namespace tessera
