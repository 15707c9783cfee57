#pragma once
// What the units code tells the in-game interface's panels, selection and command card.
// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser
// includes this header and game/simulation_events_raise.h.

#include <cstdint>
#include <string>

#include "object/object_handle.h"

namespace tessera {

// --- What the units code tells the in-game interface (which shows only what the machine's own
// player sees; nothing here feeds back into the simulation) ---

// What of a unit the interface shows again.
enum class UnitShownPart : std::uint8_t {
    kAbilityButtons,  // its command buttons, after a change of its abilities
    kUnitState,       // its interface state, after SetUnitFlag2 cleared the flag
    // The unit list panel and the camera's followed units: mode 0 when the unit was made or took
    // its new type or owner, 1 before its type or owner changes.
    kListPanel,
    kCameraTracking,
    kHeroBar,  // the hero bar gains (0) or loses (1) a hero of the machine's player
    // The world view places and shows the unit again (it moved, was made, or changed owner).
    kWorldView,
    kActiveUnit,            // the active-unit panel, when it shows the unit
    kUnitPanels,            // the unit's panels
    kAppearance,            // its look (model, tint) follows its state again
    kSelectionState,        // a unit in the machine's player's selection shows its selection again
    kOwnerDisplay,          // the owner shown for the unit (with the mode of the change)
    kSelectedUnitAbility,   // the selected unit's ability buttons (with the mode of the change)
    kHover,                 // a hovered unit is dropped and taken again
    kLeavesSelections,      // the unit leaves the selections
    kCurrentUnitForgotten,  // the interface forgets it when it is its current unit
};
struct UnitInterfaceRefreshDue {
    ObjectHandle unit;
    UnitShownPart part = UnitShownPart::kUnitState;
    std::int32_t mode = 0;
    friend bool operator==(const UnitInterfaceRefreshDue&, const UnitInterfaceRefreshDue&) = default;
};

// A selection command of the player: its selection panels show the selection again.
struct SelectionRefreshDue {
    std::int32_t player = 0;
    friend bool operator==(const SelectionRefreshDue&, const SelectionRefreshDue&) = default;
};
// The local player selected a unit: the panel of the first unit of its selection is shown again.
struct FirstSelectedPanelRefreshDue {
    friend bool operator==(const FirstSelectedPanelRefreshDue&,
                           const FirstSelectedPanelRefreshDue&) = default;
};
// The local player, out of play, selected a unit of the owner.
struct OutOfPlayViewerSelected {
    std::int32_t owner = 0;
    friend bool operator==(const OutOfPlayViewerSelected&, const OutOfPlayViewerSelected&) = default;
};
// The command card learns an order's button (icon, position, the kinds of targets it takes), its
// texts and its hot key.
struct CommandButtonDefined {
    std::uint32_t orderId = 0;
    std::string icon;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t targetKinds = 0;
    std::int32_t flag = 0;
    friend bool operator==(const CommandButtonDefined&, const CommandButtonDefined&) = default;
};
struct CommandTooltipDefined {
    std::uint32_t orderId = 0;
    std::string tooltip;
    std::string extended;
    friend bool operator==(const CommandTooltipDefined&, const CommandTooltipDefined&) = default;
};
struct CommandHotkeyDefined {
    std::uint32_t orderId = 0;
    std::int32_t hotkey = 0;
    friend bool operator==(const CommandHotkeyDefined&, const CommandHotkeyDefined&) = default;
};
// The widget under the pointer is made (on) or no longer (off) the interface's hovered one.
struct WidgetHoverChanged {
    ObjectHandle widget;
    bool on = false;
    friend bool operator==(const WidgetHoverChanged&, const WidgetHoverChanged&) = default;
};

}  // namespace tessera
