/*
 * Builds the script variable names of placed objects and finds the object that a name belongs to.
 * Names are not stored: they are formatted from the type code and id whenever needed, so a search
 * formats the name of one object after another and compares. The document-wide lookup reads the
 * prefix first, which selects the one list to ask, and falls to the placed layers when no prefix
 * fits.
 */
#include "editor/document/object_variable_names.h"

#include <cstdio>

#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "platform/support/text.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace doc = document_names;

namespace {

std::string FormatObjectName(const char* const word, const TypeCode code, const std::int32_t id) {
    char chars[kTypeCodeTextSize];
    CodeToString(code, chars);
    char name[64];
    // snprintf cuts a name that would overrun the 64 characters and still terminates it.
    std::snprintf(name, sizeof name, doc::kPlacedVariableFormat, doc::kGlobalNamePrefix, word, chars,
                  static_cast<int>(id));
    return name;
}

// A text too short for the prefix simply compares unequal, but from must not lie beyond its end,
// or compare throws.
bool StartsWith(const std::string& text, const char* const prefix, const std::size_t from = 0) {
    return text.compare(from, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

std::string UnitVariableName(const TypeCode code, const std::int32_t id) {
    return FormatObjectName(doc::kUnitVariableWord, code, id);
}

// An empty result means the object has no variable: doodads that are not destructables, unit layer
// objects of other kinds, and objects of other layers.
std::string PlacedObjectVariableName(const PlacedObjectLayer& layer, const PlacedObject& object) {
    if (const auto* const doodads = dynamic_cast<const DoodadLayer*>(&layer)) {
        return doodads->IsDestructable(object)
                   ? FormatObjectName(doc::kDestructableVariableWord, object.key.code, object.id)
                   : std::string();
    }
    if (layer.GetLayerKind() != kLayerUnits) return {};
    switch (GetPlacedCodeKind(object.key.code)) {
        case kPlacedUnit:
        case kPlacedBuilding:
            return UnitVariableName(object.key.code, object.id);
        case kPlacedItemKind:
            return FormatObjectName(doc::kItemVariableWord, object.key.code, object.id);
        default:
            return {};
    }
}

std::int32_t FindPlacedObjectByVariableName(const PlacedObjectLayer& layer, const std::string& name) {
    for (std::int32_t i = 0; i < layer.Count(); ++i) {
        const std::string own = PlacedObjectVariableName(layer, layer.At(i));
        // The empty check keeps an empty search name from matching an object without a variable.
        // Case is ignored and the lowest index wins.
        if (!own.empty() && platform::support::StrCompareNoCase(own.c_str(), name.c_str()) == 0) return i;
    }
    return -1;
}

bool MapDocument::FindObjectByVariableName(const std::string& name, std::int32_t* const kind,
                                           std::int32_t* const index) {
    // Leaves kind and index untouched, unlike a failed search further down, which writes
    // kVariableOfNothing and -1. Passing this test also guarantees that the offset used below lies
    // within the name.
    if (!StartsWith(name, doc::kGlobalNamePrefix)) return false;
    const std::size_t after = std::char_traits<char>::length(doc::kGlobalNamePrefix);
    std::int32_t foundKind = kVariableOfNothing;
    std::int32_t found = -1;
    // The first fitting prefix settles the list: a name with the region prefix that no region has
    // is not looked for among the placed objects.
    if (StartsWith(name, doc::kRegionVariablePrefix, after)) {
        foundKind = kVariableOfRegion;
        found = Regions().FindByVariableName(name);
    } else if (StartsWith(name, doc::kTriggerVariablePrefix, after)) {
        foundKind = kVariableOfTrigger;
        // A document may have no triggers, which counts as not found.
        found = Triggers() != nullptr ? Triggers()->FindTriggerByVariable(name) : -1;
    } else if (StartsWith(name, doc::kCameraVariablePrefix, after)) {
        foundKind = kVariableOfCamera;
        found = Cameras().FindByVariableName(name);
    } else if (StartsWith(name, doc::kSoundVariablePrefix, after)) {
        foundKind = kVariableOfSound;
        found = Sounds().FindByName(name);
    } else {
        // Units come first: a destructable of the same name is found only when no unit has it.
        foundKind = kVariableOfUnit;
        found = FindPlacedObjectByVariableName(Units(), name);
        if (found < 0) {
            foundKind = kVariableOfDoodad;
            found = FindPlacedObjectByVariableName(Doodads(), name);
        }
    }
    // The branches set the kind before they know the outcome, so a miss has to reset it.
    if (found < 0) foundKind = kVariableOfNothing;
    if (kind != nullptr) *kind = foundKind;
    if (index != nullptr) *index = found;
    return found >= 0;
}

void MapDocument::RemoveUnknownObjects() {
    Doodads().DeleteUnknownTypes();
    Units().DeleteUnknownTypes();
}

}  // namespace tessera
