#pragma once
// What the units code tells the in-game interface, which stands above the simulation and
// installs these through UnitInterfacePort. Nothing the interface does here feeds back
// into the simulation's state: it refreshes what the local player sees. Without hooks nothing is
// shown.

#include <cstdint>
#include <span>

#include "base/port.h"
#include "object/object_handle.h"

namespace tessera {

class Agent;
class Unit;
class Widget;

struct UnitInterfaceHooks {
    // The unit's command buttons after a change of its abilities.
    void (*refreshAbilityButtons)(Unit& unit) = nullptr;
    // The selection panels of the player after a selection command.
    void (*refreshSelection)(std::int32_t player) = nullptr;
    // A unit whose interface state changed (its refresh after SetUnitFlag2 cleared the flag).
    void (*refreshUnit)(Unit& unit) = nullptr;
    // The unit list panel hears of a unit shown in the lists, the camera of a unit it may follow:
    // with 0 when the unit is made or has taken its new type, with 1 before its type changes.
    void (*updateUnitListPanel)(Unit& unit, std::int32_t mode) = nullptr;
    void (*trackUnitOnCamera)(Unit& unit, std::int32_t mode) = nullptr;

    // Around a change of owner; the interface shows only what the machine's own player sees.
    // The hero bar loses (1) or gains (0) a hero of the machine's player.
    void (*updateHeroBar)(Unit& unit, std::int32_t mode) = nullptr;
    // A unit that went to another player: the world view, the active-unit panel and the unit
    // panels show it again.
    void (*refreshUnitInWorldView)(Unit& unit) = nullptr;
    void (*refreshIfActiveUnit)(Unit& unit) = nullptr;
    void (*refreshUnitPanels)(Unit& unit) = nullptr;
    // The unit's look (model, tint) follows its state again.
    void (*refreshAppearance)(Unit& unit) = nullptr;
    // The players whose view shows the unit's model (mask of players 0 to 15).
    void (*applyPlayerMask)(Unit& unit, std::uint32_t players, std::int32_t mode) = nullptr;
    // A unit in the machine's player's selection shows its selection state again.
    void (*updateSelectionState)(Unit& unit) = nullptr;
    // The last refreshes of a change of owner, in this order: the owner shown for the unit, the
    // selected unit's ability buttons, the unit's world frame, and the hover (a hovered unit is
    // dropped and taken again).
    void (*refreshUnitOwnerDisplay)(Unit& unit, std::int32_t mode) = nullptr;
    void (*notifySelectedUnitAbility)(Unit& unit, std::int32_t mode) = nullptr;
    void (*refreshUnitInWorldFrame)(Unit& unit) = nullptr;
    void (*refreshHover)(Unit& unit) = nullptr;
    // The command card: an order's button (icon, position, the kinds of targets it takes), its
    // texts and hot key; and the update of an owner's button by an ability, which answers a status.
    void (*setCommandButton)(std::uint32_t orderId, const char* icon, std::int32_t x, std::int32_t y,
                             std::uint32_t targetKinds, std::int32_t flag) = nullptr;
    void (*setCommandTooltip)(std::uint32_t orderId, const char* tooltip, const char* extended) = nullptr;
    void (*setCommandHotkey)(std::uint32_t orderId, std::int32_t hotkey) = nullptr;
    std::int32_t (*updateOwnerCommandButton)(Unit& owner, std::uint32_t orderId, std::uint32_t targetKinds,
                                             std::uint32_t secondOrderId, bool usable, bool active) = nullptr;
    // The world view places the unit's model again after the unit moved.
    void (*updateUnitInWorldView)(Unit& unit) = nullptr;

    // Selections as this machine's player sees them. The packed colour of the circle the viewing
    // player sees around a unit of the owner.
    std::uint32_t (*selectionColor)(std::int32_t viewer, std::int32_t owner) = nullptr;
    // The panel of the first unit of the local selection after the local player selected a unit.
    void (*refreshFirstSelectedPanel)() = nullptr;
    // The local player, out of play, selected a unit of the owner.
    void (*showOwnerToOutOfPlayViewer)(std::int32_t owner) = nullptr;
    // The unit leaves the selections; and the interface forgets it when it is its current unit.
    void (*unitLeavesSelections)(Unit& unit) = nullptr;
    void (*forgetCurrentUnit)(Unit& unit) = nullptr;
    void (*requestRefresh)(std::uint32_t bits) = nullptr;
    // The widget under the pointer is made (on) or no longer (off) the interface's hovered one.
    void (*setHoveredWidget)(Widget& widget, bool on) = nullptr;
    // Whether the session plays a replay, which the view shows without hovers and sights of its own.
    bool (*isReplayPlaying)() = nullptr;
    // A hit by an enemy unit: the under-attack alert.
    void (*alertUnitAttacked)(Unit& unit) = nullptr;
    // The unit's card shows the text in place of its subtitle with the bar of the buff that
    // reports it, while the card shows that unit.
    void (*showUnitStatus)(Unit& unit, const char* text, Agent& buff) = nullptr;
};

// One port (base/port.h): the in-game interface installs its hooks.
using UnitInterfacePort = Port<const UnitInterfaceHooks>;

// The replay answer of the hooks; false without them.
bool IsReplayPlaying();

// Has the world view place the unit's model again; nothing without the hook.
void UpdateUnitInWorldView(Unit& unit);

// Tells the list panel and the camera of the unit, each when the unit is one it shows.
void NotifyUnitListsAndCamera(Unit& unit, std::int32_t mode);

// The installed hooks, or none.
const UnitInterfaceHooks& GetUnitInterfaceHooks();

}  // namespace tessera
