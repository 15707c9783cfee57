#pragma once
// The generated global variable names of a map's placed objects (units, items, destructables), and
// the kinds of object a generated name may belong to.

#include <cstdint>
#include <string>

#include "base/type_code.h"

namespace tessera {

class PlacedObjectLayer;
struct PlacedObject;

// What MapDocument::FindObjectByVariableName finds.
enum ObjectVariableKind : std::int32_t {
    kVariableOfUnit = 0,
    kVariableOfDoodad = 1,
    kVariableOfRegion = 2,
    kVariableOfCamera = 3,
    kVariableOfSound = 4,
    kVariableOfTrigger = 5,
    kVariableOfNothing = 255,
};

// The name of a placed unit or building of the code and id (the map script's form).
std::string UnitVariableName(TypeCode code, std::int32_t id);
// The object's name on its layer: units and buildings, items, destructables; empty for any other
// object (a start location, a plain doodad).
std::string PlacedObjectVariableName(const PlacedObjectLayer& layer, const PlacedObject& object);
// The first object of the layer whose name is the text (letter case aside); -1 when none.
std::int32_t FindPlacedObjectByVariableName(const PlacedObjectLayer& layer, const std::string& name);

}  // namespace tessera
