#pragma once
// The map's triggers as the document holds them. The editor's trigger layer, above the document,
// makes them: it installs its maker (DocumentTriggersPort) when the editor starts; at the defaults
// a document holds no triggers and its saves write no trigger parts.

#include <memory>
#include <string_view>

#include "base/port.h"

namespace tessera {

class CompoundUndoAction;
class MapStrings;

class DocumentTriggers {
  public:
    virtual ~DocumentTriggers() = default;
    virtual bool IsModified() const = 0;
    virtual void ClearModified() = 0;
    // Writes the trigger parts beside the base name, each whole.
    virtual bool SaveParts(const char* baseName) = 0;
    // Marks in use the map strings the triggers refer to.
    virtual void MarkStringsInUse() const = 0;
    // Whether the triggers are still those of a new map (a map that changes them is no plain
    // melee map).
    virtual bool IsDefault() const { return true; }

    // --- the global variables of the map's regions, cameras and sounds (without trigger data
    // there are none to keep in step) ---
    // Declares a generated global of the type (an existing one of the same type stays); false on a
    // clash with a variable of another type or kind (after the triggers' message).
    virtual bool DeclareGlobal(std::string_view /*name*/, std::string_view /*type*/, bool /*markModified*/) {
        return true;
    }
    virtual bool HasVariable(std::string_view /*name*/) const { return false; }
    // Whether an enabled trigger refers to the name with an enabled item.
    virtual bool IsVariableUsed(std::string_view /*name*/) const { return false; }
    // True when nothing uses the variable, or the user allows its removal.
    virtual bool ConfirmVariableRemoval(std::string_view /*name*/) const { return true; }
    // Disables and clears what uses it (recorded in the compound when one is given), then the
    // record goes; false when asked and refused.
    virtual bool RemoveVariable(std::string_view /*name*/, bool /*ask*/, CompoundUndoAction* /*compound*/) {
        return true;
    }
    // The record and every use take the new name.
    virtual void RenameVariable(std::string_view /*oldName*/, std::string_view /*newName*/) {}
    // The index of the trigger whose own variable has the name; -1 when none.
    virtual int FindTriggerByVariable(std::string_view /*variableName*/) const { return -1; }
};

class DocumentTriggersMaker {
  public:
    virtual ~DocumentTriggersMaker() = default;
    // A new map's triggers, whose texts live in strings.
    virtual std::unique_ptr<DocumentTriggers> MakeNew(MapStrings& /*strings*/) const { return nullptr; }
    // The triggers stored under the map part base name, read through the open archives (none
    // stored: an empty set). False when a part is there but does not read.
    virtual bool Load(MapStrings& /*strings*/, const char* /*baseName*/,
                      std::unique_ptr<DocumentTriggers>& out) const {
        out.reset();
        return true;
    }
};

using DocumentTriggersPort = Port<DocumentTriggersMaker>;

}  // namespace tessera
