#pragma once
// The item chooser of the properties dialog's inventory and drop pages: the object type dialog of
// item types beside the properties dialog, run until it closes.

#include "editor/dialogs/object_properties_dialog.h"

namespace tessera {

namespace platform::toolkit {
class WidgetWindow;
}

// The choice comes in as the dialog's preset (with a weight: a drop entry's chance, the none
// choice greyed and random items offered; without: a slot's item, none allowed) and goes out as
// chosen; false when the chooser was cancelled.
bool ChooseItem(platform::toolkit::WidgetWindow& beside, bool withWeight, ItemChoice& choice);

}  // namespace tessera
