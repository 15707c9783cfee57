#pragma once
// What the unit layer and its properties dialog exchange: one record per edited object (its
// settings, its placement and its id), the dialog as the layer drives it, and the port through
// which the editor's dialogs make one. The dialog lives above the document, so the layer only
// knows this interface; without an installed maker no dialog opens.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/port.h"
#include "world/placed/placed_object.h"

namespace tessera {

class EditorWorkspace;
struct ObjectChangeList;

// The values the properties dialog edits for one placed unit, building or item.
struct PlacedObjectProperties {
    PlacedObjectSettings settings;
    PlacementKey placement;
    std::int32_t id = -1;
};

class UnitPropertiesDialog {
  public:
    virtual ~UnitPropertiesDialog() = default;
    // accepted: 1 for OK. The callback runs before the dialog goes; its 0 keeps it open.
    using CloseCallback = std::function<int(int accepted)>;
    virtual void SetCloseCallback(CloseCallback callback) = 0;
    // Replaces what the dialog shows with the records, one per edited object.
    virtual void Load(const std::vector<PlacedObjectProperties>& records) = 0;
    virtual void ShowAndActivate() = 0;
    // The records as edited, in the order they were loaded.
    virtual void Collect(std::vector<PlacedObjectProperties>& out) = 0;
    // Ends the dialog as cancelled; it is gone afterwards.
    virtual void EndDialog() = 0;
    // Object types changed while it is open: it shows them, keeping what was typed.
    virtual void Refresh(const ObjectChangeList& /*changes*/) {}
};

class UnitPropertiesDialogs {
  public:
    virtual ~UnitPropertiesDialogs() = default;
    // A new dialog that owns itself until it closes; null when none can be made.
    virtual UnitPropertiesDialog* Open(EditorWorkspace& /*workspace*/) const { return nullptr; }
};
using UnitPropertiesDialogPort = Port<const UnitPropertiesDialogs>;

}  // namespace tessera
