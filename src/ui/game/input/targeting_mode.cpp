/*
 * Turns clicks, keys and button events into an order on a target while an order is being aimed,
 * and drives the selection box. Init stores the order, its flags and an item, and Enter then shows
 * the cursor, indicator and hint for them. HandleEvent passes picks to Apply or OnGroundClick,
 * where the low bits of the target flags choose between the unit, point and item forms. Each form
 * checks the selection first, then either sends the order and pops the mode, or shows the refusal
 * and goes on aiming.
 */
#include "ui/game/input/targeting_mode.h"

#include "game/selection.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/input_mode_support.h"
#include "ui/game/input/order_confirmations.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/order_target_pick.h"
#include "ui/game/input/order_voices.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/input/selection_controller.h"
#include "ui/game/input/standard_input_mode.h"
#include "ui/game/input/targeting_indicator.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

namespace om = order_modifiers;
namespace tf = target_flags;

// The widget flag-byte bit of a widget an order may aim at.
constexpr std::uint32_t kWidgetTargetable = 0x4;
constexpr std::uint32_t kWidgetSelectable = 0x2;

// Null covers a handle that resolves to nothing, an object that is no widget, and a dead widget.
// Apply looks the handle up again to tell a corpse from the other two.
Widget* LiveWidget(const ObjectHandle handle) {
    auto* const widget = dynamic_cast<Widget*>(ResolveHandle(handle));
    return widget != nullptr && !widget->IsDead() ? widget : nullptr;
}

}  // namespace

// Stores only. It has to run before Enter, which picks the indicator by the order and flags; the
// item matters only to the item form.
void TargetingMode::Init(const OrderId order, const std::uint32_t targetFlags, const ObjectHandle& item) {
    order_ = order;
    targetFlags_ = targetFlags;
    item_ = item;
}

// Without a world view the mode is still entered, just with no cursor, indicator or hint.
bool TargetingMode::Enter() {
    WorldFrame* const view = ui_.view().worldView();
    if (view == nullptr) return true;
    CursorStates& cursor = view->cursorStates();
    // Aiming anew from the aiming keeps the cursor's saved states.
    if (ui_.input().GetStackedInputMode() != this) {
        cursor.Clear();
        // A locked cursor gets the targeting state pushed; otherwise the state is simply set.
        if (cursor.locked()) {
            cursor.Push(true, true, kTargetingCursorState);
        } else {
            cursor.Set(kTargetingCursorState, nullptr);
        }
    }
    view->ClearHover();
    view->SetHoverRefreshDue();
    TargetingIndicator indicator;
    const Selection* const selection = LocalSelection();
    if (selection != nullptr && FindTargetingIndicator(*selection, order_, targetFlags_, indicator)) {
        if ((targetFlags_ & tf::kIndicatorModel) != 0) {
            view->ShowCursorModel(indicator.model.c_str());
        } else {
            // The decal takes a full width while the indicator holds a radius: an area of 300 is
            // drawn 600 across.
            view->ShowCursorDecal(indicator.texture.c_str(), 2.0f * indicator.radius, indicator.colour);
        }
    }
    // Zeroed, so the hint is an empty string should the lookup write nothing. The extra byte holds
    // the terminator after 64 characters.
    char hint[kHintSize + 1] = {};
    GetDefinitionString(kHintString, hint, sizeof hint);
    // The hint line shows at once: no refresh, which would check the aimed order again without
    // its target.
    ui_.SetHintText(hint, kHintColour);
    return true;
}

void TargetingMode::Leave() {
    // Comes before the view test, so the hint goes away even when there is no world view.
    ui_.SetHintText("", kHintColour);
    WorldFrame* const view = ui_.view().worldView();
    if (view == nullptr) return;
    view->ClearHover();
    view->ShowCursorModel(nullptr);
}

// Does nothing unless this mode is the current one, so a pop here cannot remove some other mode.
void TargetingMode::Revalidate() {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr || !ui_.input().IsCurrentInputMode(this)) return;
    const OrderCheckStatus status = CheckSelectionImmediate(*selection, order_, LocalPlayerIndex(), false);
    // The check is made without a target, so the status that flags a target keeps the aiming alive
    // just as an accepted one does.
    if (status != order_status::kAccepted && status != order_status::kTargetFlagged)
        ui_.input().PopInputMode();
}

int TargetingMode::HandleEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kWorldObjectClickEvent:
            // The event code alone does not prove the type, so each case casts and leaves the
            // event unused when the cast fails.
            if (const auto* const click = dynamic_cast<const WorldClickEvent*>(&event))
                return Apply(click->agent, click->button, click->ground.x, click->ground.y, true);
            return 0;
        case kWorldGroundPressEvent:
            if (const auto* const press = dynamic_cast<const WorldGroundPressEvent*>(&event))
                return OnGroundClick(press->button, press->ground.x, press->ground.y);
            return 0;
        case kKeyDownEvent: {
            const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event);
            if (key == nullptr) return 0;
            if (key->key == kCancelKey) {
                ui_.input().PopInputMode();
                return 1;
            }
            // Other keys go to the standard mode, so its key handling still works while an order
            // is aimed.
            return ui_.input().standardMode()->OnKeyDown(*key);
        }
        case kCommandButtonEvent: {
            const auto* const button = dynamic_cast<const CommandButtonEvent*>(&event);
            // A right click on a command button is left unused here; it does not end the aiming as
            // it does over the world.
            if (button == nullptr || button->button == kRightMouseButton) return 0;
            if (button->order == interface_orders::kCancel) {
                ui_.input().PopInputMode();
                return 1;
            }
            return ui_.input().standardMode()->ActivateCommand(button->order, button->targetFlags,
                                                               button->argument, false)
                       ? 1
                       : 0;
        }
        case kHeroButtonEvent:
        case kSelectionButtonEvent: {
            // The button's unit is the target, at its own position.
            const auto* const button = dynamic_cast<const ButtonUnitEvent*>(&event);
            if (button == nullptr) return 0;
            // The zeros are placeholders: with withPoint false, Apply takes the position from the
            // unit itself.
            return Apply(button->unit, button->button, 0.0f, 0.0f, false);
        }
        default:
            return HandleCommonInputEvent(ui_, event);
    }
}

// Holds only when the low bits are exactly the unit form. An order that also takes a point gets
// false, and its click goes to the ground under the corpse.
bool TargetingMode::TakesCorpse(const Selection& selection, Widget& corpse) const {
    if ((targetFlags_ & tf::kLowBits) != tf::kUnit) return false;
    // Only the whole-selection answer is needed for the check; the returned modifiers are dropped.
    bool whole = false;
    AimModifiers(selection, whole);
    return CheckSelectionUnit(selection, order_, LocalPlayerIndex(), &corpse, whole) ==
           order_status::kAccepted;
}

// The flag in the result and the whole output agree: callers check the order with one and send it
// with the other, so both cover the same units. With Ctrl held, whole is true even when the card's
// button says otherwise.
std::uint32_t TargetingMode::AimModifiers(const Selection& selection, bool& whole) const {
    std::uint32_t modifiers = GroupMoveModifiers(selection);
    if (ShiftHeld()) modifiers |= om::kQueue;
    // Without a button on the card the order goes to the whole selection.
    const CommandRecord* const card = ui_.input().commandCard().FindButtonCommand(order_);
    whole = CtrlHeld() || card == nullptr || card->wholeSelection;
    if (whole) modifiers |= om::kWholeSelection;
    return modifiers;
}

// Returns 1 for a refusal too, since the click was used up by showing the error; the mode then
// stays. 0 means there is no local selection.
int TargetingMode::SendAtPoint(const float x, const float y, const std::uint32_t modifiers, const bool whole) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr) return 0;
    const OrderCheckStatus status = CheckSelectionPoint(*selection, order_, LocalPlayerIndex(), x, y, whole);
    if (status != order_status::kAccepted) {
        ui_.ShowOrderError(status);
        return 1;
    }
    const CommandFlags flags = ToCommandFlags(modifiers, targetFlags_, OrderForm::kTargeted);
    // A pure point order has its own message. The unit-or-point form travels as a target order
    // with a null target.
    if ((targetFlags_ & tf::kLowBits) == tf::kPoint) {
        SendPointOrder(order_, x, y, flags);
    } else {
        SendTargetOrderAt(order_, x, y, nullptr, flags);
    }
    ConfirmOrder(nullptr, x, y, order_, false);
    ui_.input().PopInputMode();
    return 1;
}

// Tries the pick in a fixed order: ghost, live widget, corpse. The result says whether the click
// was used, so a refused target also gives 1.
int TargetingMode::Apply(const ObjectHandle& agent, const std::uint32_t button, float x, float y,
                         const bool withPoint) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr || SelectionActiveUnit(*selection) == nullptr) return 0;
    // Tested before the target is resolved, so a right click cancels whatever lies under it.
    if (button == kRightMouseButton) {
        ui_.input().PopInputMode();
        return 1;
    }
    if (button != kLeftMouseButton) return 0;
    if (const WidgetGhost* const ghost = PickedGhost(agent)) return ApplyOnGhost(*selection, *ghost);
    Widget* widget = LiveWidget(agent);
    // A click on a corpse counts on the ground beneath it, so that a spell aimed near one finds it;
    // an order aimed at units alone takes the corpse itself when it accepts it (a hold that lifts
    // the dead).
    if (widget == nullptr && withPoint) {
        // Stays null when the handle names no widget at all; the test below then leaves the click
        // unused.
        auto* const corpse = dynamic_cast<Widget*>(ResolveHandle(agent));
        if (corpse != nullptr && !TakesCorpse(*selection, *corpse)) return OnGroundClick(button, x, y);
        widget = corpse;
    }
    // Either bit is enough; only a widget with neither is passed over.
    if (widget == nullptr || (widget->Flags() & (kWidgetTargetable | kWidgetSelectable)) == 0) return 0;
    if (!withPoint) {
        if (const MovingPointRef* const at = widget->PositionPoint()) {
            x = at->GetPosition().x;
            y = at->GetPosition().y;
        }
    }
    bool whole = false;
    const std::uint32_t modifiers = AimModifiers(*selection, whole);
    const std::uint32_t low = targetFlags_ & tf::kLowBits;
    // The unit is tried first for both forms; the point is a fallback of the second one.
    if (low == tf::kUnit || low == tf::kUnitOrPoint) {
        const OrderCheckStatus status = CheckSelectionUnit(*selection, order_, LocalPlayerIndex(), widget, whole);
        if (status == order_status::kAccepted) {
            SendTargetOrderAt(order_, x, y, widget, ToCommandFlags(modifiers, targetFlags_, OrderForm::kTargeted));
            ConfirmOrder(widget, x, y, order_, IsAttackOrder(order_));
            ui_.input().PopInputMode();
            return 1;
        }
        // Only the kNobody status lets a unit-or-point order fall through to the ground. Any other
        // refusal is shown, so that an order refused on this unit does not quietly become one on
        // the ground.
        if (low == tf::kUnit || status != order_status::kNobody) {
            ui_.ShowOrderError(status);
            return 1;
        }
        // The fallback aims at the unit, not at the spot clicked: a click at (100, 100) on a unit
        // standing at (120, 90) sends the order to (120, 90).
        if (const MovingPointRef* const at = widget->PositionPoint()) {
            x = at->GetPosition().x;
            y = at->GetPosition().y;
        }
        return SendAtPoint(x, y, modifiers, whole);
    }
    if (low == tf::kPoint) return SendAtPoint(x, y, modifiers, whole);
    if (low == tf::kItem) return SendWithItem(widget, nullptr, x, y, modifiers, whole);
    return 0;
}

// Tries the item on the ghost or widget first, then on the bare point. With both null, as from a
// ground click, only the point is tried.
int TargetingMode::SendWithItem(Widget* const target, const WidgetGhost* const ghost, const float x,
                                const float y, const std::uint32_t modifiers, const bool whole) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr) return 0;
    // The item is kept as a handle and resolved again at each click, because it may die or vanish
    // while the player is aiming.
    Widget* const item = LiveWidget(item_);
    // The item has gone since the aiming began: nothing left to aim with.
    if (item == nullptr) {
        ui_.input().PopInputMode();
        return 1;
    }
    const std::int32_t player = LocalPlayerIndex();
    const CommandFlags flags = ToCommandFlags(modifiers, targetFlags_, OrderForm::kTargeted);
    // Shared ending of the accepted paths: confirm while the mode still stands, then pop.
    const auto sent = [&](Widget* const confirmed) {
        ConfirmOrder(confirmed, x, y, order_, false);
        ui_.input().PopInputMode();
        return 1;
    };
    if (ghost != nullptr) {
        // A ghost is checked and sent as a record, because there is no widget to pass as the
        // target.
        const OrderTarget record = OrderTarget::FromPick(*ghost);
        if (CheckSelectionRecordWithItem(*selection, order_, player, record, item, whole) ==
            order_status::kAccepted) {
            SendRecordTwoTargetOrder(order_, x, y, &record, item, flags);
            return sent(nullptr);
        }
    } else if (target != nullptr && CheckSelectionUnitWithItem(*selection, order_, player, target, item,
                                                               whole) == order_status::kAccepted) {
        SendTwoTargetOrder(order_, x, y, target, item, flags);
        return sent(target);
    }
    // Refused on the target: the item at the target's point, if the units take that.
    const OrderCheckStatus status =
        CheckSelectionPointWithItem(*selection, order_, player, x, y, item, whole);
    // The status shown is the one for the point; the earlier refusal on the target is not
    // reported.
    if (status != order_status::kAccepted) {
        ui_.ShowOrderError(status);
        return 1;
    }
    SendTwoTargetOrder(order_, x, y, nullptr, item, flags);
    return sent(nullptr);
}

// The counterpart of Apply for a ghost, with the ghost's own point standing in for the click in
// every form.
int TargetingMode::ApplyOnGhost(const Selection& selection, const WidgetGhost& ghost) {
    bool whole = false;
    const std::uint32_t modifiers = AimModifiers(selection, whole);
    const std::uint32_t low = targetFlags_ & tf::kLowBits;
    const Vector3 at = ghost.Point();
    if (low == tf::kPoint) return SendAtPoint(at.x, at.y, modifiers, whole);
    if (low == tf::kItem) return SendWithItem(nullptr, &ghost, at.x, at.y, modifiers, whole);
    if (low != tf::kUnit && low != tf::kUnitOrPoint) return 0;
    const OrderTarget record = OrderTarget::FromPick(ghost);
    const OrderCheckStatus status =
        CheckSelectionRecord(selection, order_, LocalPlayerIndex(), record, whole);
    if (status == order_status::kAccepted) {
        // This call takes the modifiers and target flags separately, so they are not turned into
        // command flags first.
        SendOrderOnRecord(order_, record, modifiers, targetFlags_);
        ui_.input().PopInputMode();
        return 1;
    }
    // Same rule as for a live unit: only kNobody on a unit-or-point order goes on to the point.
    if (low == tf::kUnit || status != order_status::kNobody) {
        ui_.ShowOrderError(status);
        return 1;
    }
    return SendAtPoint(at.x, at.y, modifiers, whole);
}

// The right button is tested before the selection, so it cancels even when nothing is selected.
int TargetingMode::OnGroundClick(const std::uint32_t button, const float x, const float y) {
    if (button == kRightMouseButton) {
        ui_.input().PopInputMode();
        return 1;
    }
    if (button != kLeftMouseButton) return 0;
    const Selection* const selection = LocalSelection();
    if (selection == nullptr || SelectionActiveUnit(*selection) == nullptr) return 0;
    bool whole = false;
    const std::uint32_t modifiers = AimModifiers(*selection, whole);
    const std::uint32_t low = targetFlags_ & tf::kLowBits;
    if (low == tf::kPoint || low == tf::kUnitOrPoint) return SendAtPoint(x, y, modifiers, whole);
    if (low == tf::kItem) return SendWithItem(nullptr, nullptr, x, y, modifiers, whole);
    if (low == tf::kUnit) {
        // Ground is no target for a unit order. The check with a null target is run only to get
        // the status to show; nothing is sent, and the aiming goes on.
        ui_.ShowOrderError(CheckSelectionUnit(*selection, order_, LocalPlayerIndex(), nullptr, whole));
        return 1;
    }
    return 0;
}

// The box follows the mouse without using up the move event, while the release and the cancel key
// both end the drag and pop the mode.
int DragSelectMode::HandleEvent(platform::objects::Event& event) {
    SelectionController& controller = ui_.input().selectionController();
    switch (event.code) {
        case kMouseMoveEvent:
            controller.Update();
            return 0;
        case kMouseUpEvent:
            // Must come before the pop: Leave ends the drag with false, and if that came first the
            // box would be dropped instead of selected.
            controller.EndDrag(true);
            ui_.input().PopInputMode();
            return 1;
        case kKeyDownEvent: {
            const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event);
            if (key == nullptr || key->key != kCancelKey) return 0;
            controller.EndDrag(false);
            ui_.input().PopInputMode();
            return 1;
        }
        default:
            return 0;
    }
}

// Covers an exit by any other way. It also follows the endings above, so EndDrag has to accept a
// drag that is already over.
void DragSelectMode::Leave() {
    ui_.input().selectionController().EndDrag(false);
}

}  // namespace tessera
