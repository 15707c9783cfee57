/*
 * Shifts a window from its owner's position by half the difference of their client sizes; a window
 * wider than its owner gets a negative shift: (300 - 330) / 2 = -15.
 */
#include "editor/dialogs/dialog_placement.h"

#include "platform/toolkit/widget_window.h"

namespace tessera {

void CenterDialogOnOwner(platform::toolkit::WidgetWindow& window) {
    const platform::toolkit::WidgetWindow* const owner = window.Owner();
    if (owner == nullptr) return;
    window.SetPosition(owner->X() + (owner->ClientWidth() - window.ClientWidth()) / 2,
                       owner->Y() + (owner->ClientHeight() - window.ClientHeight()) / 2);
}

}  // namespace tessera
