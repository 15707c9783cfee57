#pragma once
// The choosers of the properties dialog's pages: the object type dialog beside the properties
// dialog, run until it closes (item types for the inventory and drop pages, the placeholder's kind
// for a random object's list), and the map's random group dialog of the random object page.

#include <cstdint>

#include "editor/dialogs/object_properties_dialog.h"

namespace tessera {

class MapDocument;

namespace platform::toolkit {
class WidgetWindow;
}

// The choice comes in as the dialog's preset (with a weight: a drop entry's chance, the none
// choice greyed and random items offered; without: a slot's item, none allowed) and goes out as
// chosen; false when the chooser was cancelled.
bool ChooseItem(platform::toolkit::WidgetWindow& beside, bool withWeight, ItemChoice& choice);
// An entry of a random placeholder's list: a type of the kind (0 units, 1 buildings, 2 items) or a
// random type of a level, with its chance.
bool ChooseRandomEntry(platform::toolkit::WidgetWindow& beside, std::int32_t randomKind, ItemChoice& choice);
// The map's random group dialog, run until it closes; on OK the map takes the groups (its placed
// objects' references checked again) and true comes back.
bool EditRandomGroups(MapDocument& document);

}  // namespace tessera
