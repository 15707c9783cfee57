#pragma once
// Where random placeholders take their objects from: the map's random groups (a weighted row,
// then the code of a column), random types of a level, or a placeholder's own weighted list; and
// the check that a placeholder's group reference names a column of its kind.

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

struct MapInfo;
struct PlacedObjectSettings;
struct RandomGroup;

// The row of a group that a roll picks: the first row at which the running sum of chances reaches
// the roll, row 0 when the roll lies beyond them all.
std::int32_t RandomGroupRowAt(const RandomGroup& group, std::int32_t roll);
// The range a group's rolls come from: 1 up to (not including) the sum of its chances, raised to
// 100 when below.
std::int32_t RandomGroupRollRange(const RandomGroup& group);
std::int32_t FindRandomGroup(const MapInfo& info, std::int32_t id);

// A random type of a level code's kind and level (buildings and units for the tileset); 0 when the
// code is no level code or no type fits.
TypeCode ResolveLevelCode(TypeCode code, char tileset);
// The code a group's column gives (a level code resolved); 0 for a missing group or a column
// outside it.
TypeCode PickRandomGroupObject(const MapInfo& info, std::int32_t id, std::int32_t column);

// The kind of a random placeholder code as group columns name kinds: 0 unit, 1 building, 2 item,
// -1 any other code.
std::int32_t RandomCodeKind(TypeCode code);
// A placeholder's group reference names an existing column of the placeholder's kind (any other
// reference passes); the validating form clears a reference that fails.
bool CheckPlaceholderReference(const MapInfo& info, TypeCode code, const PlacedObjectSettings& settings);
bool ValidatePlaceholderReference(const MapInfo& info, TypeCode code, PlacedObjectSettings& settings);

// The type a placeholder shows: by level, from a group or from its own list (a level code there
// resolved for its own kind); 0 when there is none.
TypeCode ResolvePlaceholder(const MapInfo& info, TypeCode code, const PlacedObjectSettings& settings);

}  // namespace tessera
