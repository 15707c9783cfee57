/*
 * Turns clicks, key presses and command buttons into selections, camera moves and order commands.
 * HandleEvent sorts the events; a right click ends in SmartOrder or GroundOrder, while buttons and
 * hot keys meet in ActivateCommand, which picks the form of the order from its target flags.
 * Orders are first checked against the local selection, and a refusal is shown to the player or
 * leads to another form. What needs further pointing is handed to the drag, camera, targeting or
 * placement mode. The only state kept here besides the interface is the last group key and its
 * time.
 */
#include "ui/game/input/standard_input_mode.h"
#include "ui/game/command/production_commands.h"

#include <algorithm>
#include <vector>

#include "game/selection.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/widget.h"
#include "sound/sound_plays.h"
#include "ui/frames/frame_input.h"
#include "ui/game/command/in_game_menu.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/input_mode_support.h"
#include "ui/game/input/order_confirmations.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/order_target_pick.h"
#include "ui/game/input/order_voices.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/input/selection_controller.h"
#include "ui/game/input/selection_rules.h"
#include "ui/game/input/subgroup_clicks.h"
#include "ui/game/input/targeting_mode.h"
#include "ui/game/selection/inventory_item_pick.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

namespace om = order_modifiers;
namespace tf = target_flags;

constexpr std::uint32_t kMiddleMouseButton = 4;
// The refusals of the control-group keys.
constexpr OrderCheckStatus kGroupNobodyKept = 4;
constexpr OrderCheckStatus kGroupEmptySelection = 5;
constexpr OrderCheckStatus kGroupItemSelected = 6;

// Handles are resolved anew at each use, because the unit behind one may have died or gone since
// the handle was stored. Null stands for either case.
Unit* LiveUnit(const ObjectHandle handle) {
    Unit* const unit = AsUnit(ResolveHandle(handle));
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

Widget* LiveWidget(const ObjectHandle handle) {
    auto* const widget = dynamic_cast<Widget*>(ResolveHandle(handle));
    return widget != nullptr && !widget->IsDead() ? widget : nullptr;
}

// A right click orders the whole selection: every selected unit that takes the order gets it,
// whichever subgroup is current (the subgroup decides only what the command card offers).
constexpr bool kRightClickWhole = true;

bool PausedByAPlayer() {
    // The value 0xFF is read as no player pausing.
    return NetGetPausingPlayer(0) != 0xFF;
}

}  // namespace

// The digits follow the keyboard row, not their values: '1' gives 0, '9' gives 8, and '0', the
// last key of the row, gives 9.
int GroupOfKey(const std::uint32_t key) {
    if (key < '0' || key > '9') return -1;
    return key == '0' ? 9 : static_cast<int>(key - '1');
}

bool StandardInputMode::Enter() {
    ui_.MarkCommandCardDirty();
    if (WorldFrame* const view = ui_.view().worldView()) view->SetHoverRefreshDue();
    return true;
}

int StandardInputMode::HandleEvent(platform::objects::Event& event) {
    // While a player has the game paused, each event is reported as handled before anything looks
    // at it, so neither orders nor the common input handling run.
    if (PausedByAPlayer()) return 1;
    switch (event.code) {
        case kWorldObjectClickEvent:
            if (const auto* const click = dynamic_cast<const WorldClickEvent*>(&event)) return OnWorldClick(*click);
            return 0;
        case kWorldGroundPressEvent:
            if (const auto* const press = dynamic_cast<const WorldGroundPressEvent*>(&event)) return OnWorldPress(*press);
            return 0;
        case kKeyDownEvent:
            if (const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event)) return OnKeyDown(*key);
            return 0;
        case kCommandButtonEvent: {
            const auto* const button = dynamic_cast<const CommandButtonEvent*>(&event);
            // Empty slots and replays are turned away before the interface sound, so only a button
            // that can do something is heard.
            if (button == nullptr || NetIsReplayRecordActive() || button->order == interface_orders::kEmptySlot) return 0;
            PlayInterfaceSoundA();
            return ActivateCommand(button->order, button->targetFlags, button->argument, false) ? 1 : 0;
        }
        case kCargoButtonEvent: {
            const auto* const button = dynamic_cast<const CargoButtonEvent*>(&event);
            if (button == nullptr || NetIsReplayRecordActive() || button->button == kRightMouseButton) return 0;
            // The cargo unit travels as the argument of an instant order, so ActivateCommand takes
            // it to IssueUnitArgumentOrder and no aiming follows.
            return ActivateCommand(interface_orders::kUnload, tf::kUnitArgumentInstant, button->unit, false) ? 1 : 0;
        }
        case kQueueEntryEvent: {
            const auto* const entry = dynamic_cast<const QueueEntryEvent*>(&event);
            if (entry == nullptr || NetIsReplayRecordActive() || entry->button == kRightMouseButton) return 0;
            const Unit* const unit = AsUnit(ResolveHandle(entry->unit));
            return unit != nullptr && SendQueueEntryCancel(*unit, entry->slot) ? 1 : 0;
        }
        case kSelectionButtonEvent:
            if (const auto* const button = dynamic_cast<const ButtonUnitEvent*>(&event))
                return OnSelectionButton(ui_, *button);
            return 0;
        default:
            return HandleCommonInputEvent(ui_, event);
    }
}

// Returns 1 when the click was used and 0 when it is left to others. A right click goes straight
// to SmartOrder with the clicked agent and the ground point, so the order can still fall back to
// the ground.
int StandardInputMode::OnWorldClick(const WorldClickEvent& event) {
    if (event.button == kRightMouseButton) return SmartOrder(event.agent, event.ground.x, event.ground.y);
    if (event.button != kLeftMouseButton) return 0;
    Agent* const agent = ResolveHandle(event.agent);
    // The agent may be null here if the handle no longer resolves; a unit that does not qualify
    // for picking also falls past this branch.
    if (Unit* const unit = AsUnit(agent); unit != nullptr && SelectionController::QualifiesForPicking(unit)) {
        ui_.input().selectionController().ClickSelect(*unit, false, false);
        return 1;
    }
    if (agent != nullptr && IsA(agent->GetTypeCode(), kItemCode)) {
        ui_.input().selectionController().ClickSelectItem(*agent);
        return 1;
    }
    return 0;
}

int StandardInputMode::OnWorldPress(const WorldGroundPressEvent& event) {
    if (event.button == kRightMouseButton) {
        // An item on the ground shows no model to click: the ground point finds it.
        if (const Item* const item = FindItemLyingAt(event.ground.x, event.ground.y))
            return SmartOrder(item->Handle(), event.ground.x, event.ground.y);
        return GroundOrder(event.ground.x, event.ground.y);
    }
    if (event.button == kLeftMouseButton) {
        SelectionController& controller = ui_.input().selectionController();
        // A box already being drawn takes the press without starting a second one.
        if (controller.boxLive()) return 1;
        // The drag mode is made current before the drag begins, so that it is in place for the
        // events that follow the press.
        ui_.input().SetInputMode(&ui_.input().dragSelectMode(), true);
        controller.BeginDrag(event.screenX, event.screenY, event.ground, ui_.NowMs());
        return 1;
    }
    if (event.button != kMiddleMouseButton) return 0;
    // A box being drawn, a drag already on or a camera locked on a unit keeps the camera still.
    if (ui_.input().selectionController().boxLive() || ui_.view().groundDrag().IsDragging() ||
        ui_.view().camera().TargetUnit() != kNoHandle)
        return 1;
    ui_.input().SetInputMode(&ui_.input().cameraDragMode(), true);
    // The camera drag starts only if the mode really became current; otherwise a drag would begin
    // with no mode to steer or end it.
    if (ui_.input().IsCurrentInputMode(&ui_.input().cameraDragMode()))
        ui_.view().BeginGroundDrag(event.screenX, event.screenY, event.ground.z);
    return 1;
}

// Tries the clicked target first as a living widget, then as the remembered record of a building,
// and gives the order to the ground if it is neither. The same fallback serves a target that the
// selection has no use for, so a right click on such a thing still moves the units to that point.
// A return of 0 means that no order was sent.
int StandardInputMode::SmartOrder(const ObjectHandle& target, const float x, const float y) {
    if (NetIsReplayRecordActive()) return 0;
    Widget* const widget = LiveWidget(target);
    const WidgetGhost* const ghost = widget == nullptr ? PickedGhost(target) : nullptr;
    if (widget == nullptr && ghost == nullptr) return GroundOrder(x, y);
    const Selection* const selection = LocalSelection();
    Unit* const active = selection != nullptr ? SelectionActiveUnit(*selection) : nullptr;
    if (active == nullptr) return 0;
    const std::int32_t player = LocalPlayerIndex();
    // Without a ghost the record stays empty and is not read, since the check and the sending
    // below both branch on the ghost.
    const bool whole = kRightClickWhole;
    // A remembered building is aimed at by its record.
    const OrderTarget record = ghost != nullptr ? OrderTarget::FromPick(*ghost) : OrderTarget{};
    const OrderCheckStatus status =
        ghost != nullptr ? CheckSelectionRecord(*selection, interface_orders::kSmart, player, record, whole)
                         : CheckSelectionUnit(*selection, interface_orders::kSmart, player, widget, whole);
    // A refusal the abilities want shown is told; any other falls back to the ground.
    const bool shown = status == order_status::kTargetFlagged;
    // Nobody able to act and an ordinary refusal both become a ground order, without a message for
    // the refused target; GroundOrder makes its own check of the point.
    if (status == order_status::kNobody || (status != order_status::kAccepted && !shown)) return GroundOrder(x, y);
    if (!IsUnitControlledByPlayer(*active, player)) return 0;
    if (status != order_status::kAccepted) ui_.ShowOrderError(status);
    std::uint32_t modifiers = GroupMoveModifiers(*selection);
    if (ShiftHeld()) modifiers |= om::kQueue;
    if (whole) modifiers |= om::kWholeSelection;
    // An order on a record passes its modifiers unconverted to SendOrderOnRecord and ends here,
    // without the confirmation that a living widget gets below.
    if (ghost != nullptr) {
        SendOrderOnRecord(interface_orders::kSmart, record, modifiers, tf::kUnit);
        return 1;
    }
    SendTargetOrder(interface_orders::kSmart, widget, ToCommandFlags(modifiers, tf::kUnit, OrderForm::kTargeted));
    // The smart order is already sent; this second check only asks whether the same target could
    // be attacked, to choose between the two confirmations.
    const bool attacks =
        CheckSelectionUnit(*selection, interface_orders::kAttack, player, widget, whole) == order_status::kAccepted;
    // The target blinks as an attack's or as a move's.
    ConfirmOrder(widget, x, y, attacks ? interface_orders::kAttack : interface_orders::kMove, attacks);
    return 1;
}

// Reached from a right press on bare ground and as the fallback of SmartOrder. The active unit
// decides whether the player may give orders at all, while the point is checked against the whole
// selection.
int StandardInputMode::GroundOrder(const float x, const float y) {
    if (NetIsReplayRecordActive()) return 0;
    const Selection* const selection = LocalSelection();
    Unit* const active = selection != nullptr ? SelectionActiveUnit(*selection) : nullptr;
    if (active == nullptr) return 0;
    const std::int32_t player = LocalPlayerIndex();
    const bool whole = kRightClickWhole;
    std::uint32_t modifiers = GroupMoveModifiers(*selection);
    if (ShiftHeld()) modifiers |= om::kQueue;
    if (whole) modifiers |= om::kWholeSelection;
    const OrderCheckStatus status = CheckSelectionPoint(*selection, interface_orders::kSmart, player, x, y, whole);
    if (status != order_status::kAccepted) {
        ui_.ShowOrderError(status);
        return 0;
    }
    if (!IsUnitControlledByPlayer(*active, player)) return 0;
    SendTargetOrderAt(interface_orders::kSmart, x, y, nullptr, ToCommandFlags(modifiers, tf::kUnitOrPoint, OrderForm::kTargeted));
    ConfirmOrder(nullptr, x, y, interface_orders::kMove, false);
    return 1;
}

// Builds the full new content of the group and sends it as a command, so the group itself does not
// change here. Adding is done by sending the selection and the old members together. A refusal
// still returns 1, because the key has been used.
int StandardInputMode::AssignGroup(const std::uint32_t group, const bool addToGroup) {
    Selection* const selection = LocalSelection();
    if (selection == nullptr) return 0;
    if (selection->IsEmpty()) {
        // No units are selected, but an item may be: the two cases get different messages.
        ui_.ShowOrderError(selection->SelectedItem().IsNone() ? kGroupEmptySelection : kGroupItemSelected);
        return 1;
    }
    const std::int32_t player = LocalPlayerIndex();
    std::vector<Unit*> units;
    bool dropped = false;
    // Filters one handle into the list: dead units vanish silently, duplicates are passed over,
    // and units the player may not select are noted in dropped, which later picks the message.
    const auto keep = [&](const ObjectHandle handle) {
        Unit* const unit = LiveUnit(handle);
        if (unit == nullptr) return;
        // When adding, a unit can be both selected and already in the group; without this test it
        // would be sent twice and take up two places.
        if (std::find(units.begin(), units.end(), unit) != units.end()) return;
        if (!GameCanSelectUnit(unit->OwnerPlayerIndex(), player)) {
            dropped = true;
            return;
        }
        units.push_back(unit);
    };
    for (const Selection::Entry& entry : selection->Entries()) keep(entry.unit);
    if (addToGroup) {
        for (const ObjectHandle handle : selection->GroupUnits(group)) keep(handle);
    }
    if (units.empty()) {
        ui_.ShowOrderError(dropped ? kGroupNobodyKept : kGroupEmptySelection);
        return 1;
    }
    // Selected units were put in first, so the cut falls on the group's earlier members before it
    // touches the selection.
    if (units.size() > Selection::kMaxUnits) units.resize(Selection::kMaxUnits);
    SendAssignGroup(units, static_cast<std::uint8_t>(group));
    return 1;
}

// The order of the tests sets which meaning of a key wins: Tab, then the menu key, then the group
// digits, and only then the hot keys of the command card and the item slots. Tab is reported as
// used even when there is no other subgroup to go to.
int StandardInputMode::OnKeyDown(const FrameKeyEvent& event) {
    if (!ui_.inputEnabled()) return 0;
    if (event.key == kKeyTab) {
        CycleSubgroup(ui_);
        return 1;
    }
    if (static_cast<std::int32_t>(event.key) == ui_.menuKeys()[0] && ui_.dialogs().inGameMenu() != nullptr) {
        ui_.input().SetInputMode(ui_.dialogs().inGameMenu(), true);
        ui_.dialogs().inGameMenu()->OpenMain();
        return 1;
    }
    const int group = GroupOfKey(event.key);
    if (group >= 0 && !NetIsReplayRecordActive()) {
        const auto number = static_cast<std::uint32_t>(group);
        // With Ctrl and Shift both held, Ctrl wins and the group is replaced, not extended.
        if (CtrlHeld()) return AssignGroup(number, false);
        if (ShiftHeld()) return AssignGroup(number, true);
        // If the group could not be selected, the key is still used up, but it is not remembered
        // as the first press of a double press.
        if (!ui_.input().selectionController().SelectGroup(number)) return 1;
        const float now = ui_.Now();
        if (!ui_.input().IsCurrentInputMode(this)) ui_.input().SetInputMode(this, true);
        ui_.input().commandCard().ResetSubmenus();
        // Pressing '3' at 10.0 s stores group 2; pressing it again at 10.3 s is 0.3 s later, under
        // the limit of 0.5, so the camera jumps. A second press at 10.6 s would only select the
        // group and start the count again.
        if (lastGroupKey_ == group && now - lastGroupKeyTime_ < kGroupDoublePress) {
            const Selection* const selection = LocalSelection();
            const std::span<const ObjectHandle> members =
                selection != nullptr ? selection->GroupUnits(number) : std::span<const ObjectHandle>{};
            if (!members.empty()) {
                // The camera goes to the first member, not to the middle of the group; if that
                // member is dead, it stays where it is.
                if (const Unit* const lead = LiveUnit(members.front())) {
                    const Vector3 at = lead->GetPositionRef()->GetPosition();
                    ui_.view().camera().JumpTo(at.x, at.y);
                }
            }
            // Forgetting the key makes a third quick press count as a first one, so the camera
            // does not jump on each further press.
            lastGroupKey_ = -1;
        } else {
            lastGroupKey_ = group;
            lastGroupKeyTime_ = now;
        }
        return 1;
    }
    // Hot keys work only without Alt and Ctrl, so an order started from a key does not reach
    // ActivateCommand with Ctrl asking for the whole selection.
    if (AltHeld() || CtrlHeld()) return 0;
    OrderId order = 0;
    std::uint32_t flags = 0;
    ObjectHandle argument;
    if (!ui_.input().commandCard().FindHotkeyOrder(event.key, order, flags, argument) &&
        !FindItemSlotHotKey(static_cast<std::int32_t>(event.key), order, flags, argument))
        return 0;
    return ActivateCommand(order, flags, argument, false) ? 1 : 0;
}

// Tries the forms of an order from the most direct to the least: sent at once, sent with its
// argument, placed as a structure, and last aimed or opened as a submenu. The flags may name
// several forms, and a direct form that is refused falls through to the next one. The lead unit
// must be controlled by the local player, or nothing is tried.
bool StandardInputMode::ActivateCommand(const OrderId order, const std::uint32_t targetFlags,
                                        const ObjectHandle& argument, const bool fromInventory) {
    const Selection* const selection = LocalSelection();
    const Unit* const lead = selection != nullptr ? SelectionLeadUnit(*selection) : nullptr;
    if (lead == nullptr || !IsUnitControlledByPlayer(*lead, LocalPlayerIndex())) return false;
    const bool whole = fromInventory || CtrlHeld();
    if ((targetFlags & (tf::kImmediate | tf::kInstant)) != 0 && IssueImmediateOrder(order, targetFlags, whole)) {
        return true;
    }
    if ((targetFlags & (tf::kUnitArgument | tf::kUnitArgumentInstant)) != 0 &&
        IssueUnitArgumentOrder(order, targetFlags, argument, whole)) {
        return true;
    }
    if ((targetFlags & tf::kPlacement) != 0) return BeginPlacement(order, targetFlags, argument);
    // Only the low bits tell what is aimed at; the other flags must be masked off, or no case
    // would match an order that carries one.
    switch (targetFlags & tf::kLowBits) {
        case tf::kPoint:
        case tf::kUnit:
        case tf::kUnitOrPoint:
        case tf::kItem:
            return BeginTargeting(order, targetFlags, argument);
        case tf::kSubmenu:
            return OpenSubmenu(order);
        default:
            return false;
    }
}

bool StandardInputMode::IssueImmediateOrder(const OrderId order, const std::uint32_t targetFlags, bool whole) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr) return false;
    const bool instant = (targetFlags & tf::kInstant) != 0;
    // An instant order is not queued even with Shift held.
    const bool queue = ShiftHeld() && !instant;
    // The button on the card overrides the caller's choice, so the whole parameter counts only for
    // orders that have no button there.
    if (const CommandRecord* const button = ui_.input().commandCard().FindButtonCommand(order))
        whole = button->wholeSelection;
    // This comes after the button's setting so that the exception holds whatever the button says.
    // The check and the command below must use the same value, or units could be ordered that were
    // not asked.
    if (order == interface_orders::kNotSentToWhole) whole = false;
    const OrderCheckStatus status = CheckSelectionImmediate(*selection, order, LocalPlayerIndex(), whole);
    if (status != order_status::kAccepted) {
        ui_.ShowOrderError(status);
        return false;
    }
    const std::uint32_t modifiers =
        (queue ? om::kQueue : 0) | (instant ? om::kInstant : 0) | (whole ? om::kWholeSelection : 0);
    SendImmediateOrder(order, ToCommandFlags(modifiers, targetFlags, OrderForm::kImmediate));
    return true;
}

bool StandardInputMode::IssueUnitArgumentOrder(const OrderId order, const std::uint32_t targetFlags,
                                               const ObjectHandle& unit, bool whole) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr) return false;
    const bool instant = (targetFlags & (tf::kInstant | tf::kUnitArgumentInstant)) != 0;
    const bool queue = ShiftHeld() && !instant;
    if (const CommandRecord* const button = ui_.input().commandCard().FindButtonCommand(order))
        whole = button->wholeSelection;
    // A dead or vanished unit becomes null here and goes on to the check, whose answer decides
    // whether anything is sent.
    Widget* const target = LiveWidget(unit);
    const OrderCheckStatus status = CheckSelectionUnit(*selection, order, LocalPlayerIndex(), target, whole);
    if (status != order_status::kAccepted) {
        ui_.ShowOrderError(status);
        return false;
    }
    const std::uint32_t modifiers =
        (queue ? om::kQueue : 0) | (instant ? om::kInstant : 0) | (whole ? om::kWholeSelection : 0);
    SendTargetOrder(order, target, ToCommandFlags(modifiers, targetFlags, OrderForm::kUnitArgument));
    return true;
}

// Asks whether the selection could give the order at all before the player is made to aim. No
// target is known yet, so the check is the one for immediate orders, and kTargetFlagged is let
// through as well as an acceptance.
bool StandardInputMode::BeginTargeting(const OrderId order, const std::uint32_t targetFlags,
                                       const ObjectHandle& ability) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr) return false;
    const CommandRecord* const button = ui_.input().commandCard().FindButtonCommand(order);
    const bool whole = button != nullptr && button->wholeSelection;
    const OrderCheckStatus status = CheckSelectionImmediate(*selection, order, LocalPlayerIndex(), whole);
    // An inventory answers its item orders only with their targets: aiming with an item begins
    // when a selected unit carries it, and the target's check decides.
    if (status != order_status::kAccepted && status != order_status::kTargetFlagged &&
        !((targetFlags & tf::kLowBits) == tf::kItem && SelectionCarriesItem(*selection, ability))) {
        ui_.ShowOrderError(status);
        return false;
    }
    TargetingMode& aim = ui_.input().targetingMode();
    // Another order aimed while aiming: its own indicator replaces the one shown.
    const bool again = ui_.input().IsCurrentInputMode(&aim);
    // Leave has to run before Init, while the targeting mode still holds the order whose indicator
    // it takes down. The mode is already current, so it is left and entered by hand instead of
    // through SetInputMode.
    if (again) aim.Leave();
    aim.Init(order, targetFlags, ability);
    if (again) return aim.Enter();
    ui_.input().SetInputMode(&aim, true);
    return true;
}

bool StandardInputMode::BeginPlacement(const OrderId order, const std::uint32_t targetFlags,
                                       const ObjectHandle& builder) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr || ui_.IsPlacementModeCurrent()) return false;
    PlacementMode& placement = ui_.input().placementMode();
    // The mode is given its order before it is made current, so that it does not start with the
    // data of an earlier placement.
    placement.Init(order, targetFlags, builder);
    ui_.input().SetInputMode(&placement, true);
    return true;
}

bool StandardInputMode::OpenSubmenu(const OrderId order) {
    ui_.input().commandCard().OpenSubmenu(order);
    ui_.RequestRefresh(0);
    return true;
}

}  // namespace tessera
