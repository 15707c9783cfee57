/*
 * Turns a player's orders and selection changes into command messages, and carries them out when
 * such a message arrives as an event. The Send functions fill a payload and pass it to
 * SendCommand; on arrival OnCommand leads to HandleSelectionCommand, which finds the player and
 * picks a handler by action id. Order commands check the selected units, build an order for each
 * one chosen and give it out through IssueOrderByFlags. Changes to the selected units go through
 * SelectionEdit, which also tells the units. Agents travel as handles and are resolved on arrival,
 * since one may have gone in the meantime.
 */
#include "sim/units/orders/order_commands.h"

#include <array>
#include <vector>

#include "game/alliance_commands.h"
#include "game/game.h"
#include "game/player.h"
#include "game/player_relations.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_raise.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/visuals/unit_selection_circle.h"

namespace tessera {

namespace {

namespace cf = command_flags;

// The players that issue commands: 0 to 11.
constexpr std::int32_t kCommandPlayers = 12;
// A unit flag that keeps a unit out of a control group's selection.
constexpr std::uint32_t kUnitFlagNotSelectable = 0x10;
// The owner byte of a command without a record.
constexpr std::uint8_t kNoRecordOwner = 0xFF;
constexpr OrderId kUnitRefOrderId = 0xD0009;
// The same value as ValueOrder::kOrderId. The two must change together, because the lead unit is
// checked against this one before the order is made.
constexpr OrderId kValueOrderId = 0xD000A;

// One counter behind a function, shared by Dropped, DroppedSelectionCommands and the reset in
// RegisterSelectionHandlers.
std::uint32_t& DropCount() {
    static std::uint32_t count = 0;
    return count;
}

// Returns 1, as a command that was carried out does, so the count is what tells the two apart.
int Dropped() {
    ++DropCount();
    return 1;
}

// Null both for a handle that names no agent and for an agent of another class, so callers need a
// single null test.
template <typename T>
T* Resolve(const ObjectHandle handle) {
    return dynamic_cast<T*>(ResolveHandle(handle));
}

// The const_cast is needed to call PositionPoint on a const widget; the point is only read. A
// widget without a position point gives (0, 0).
Vector2 PositionOf(const Widget& widget) {
    const MovingPointRef* const point = const_cast<Widget&>(widget).PositionPoint();
    if (point == nullptr) return Vector2{0, 0};
    const Vector3 at = point->GetPosition();
    return Vector2{at.x, at.y};
}

// The handle is looked up and must lead back to this same agent. An agent that is null or no
// longer in the table is sent as kNoHandle, so a message never names whatever else the table holds
// under that handle.
ObjectHandle HandleOf(const Agent* agent) {
    if (agent == nullptr || ResolveHandle(agent->Handle()) != agent) return kNoHandle;
    return agent->Handle();
}

void RefreshSelection(const std::int32_t player) {
    AppendGameEvent(SelectionRefreshDue{player});
}

// Units of one type share a subgroup; subgroups follow their type codes.
std::uint32_t SubgroupKeyOf(const Unit& unit) {
    return unit.typeRecord;
}

// The flags belong to GameAgent, so an agent that is not one counts as not selectable.
bool IsSelectable(const Agent& agent) {
    const auto* const game = dynamic_cast<const GameAgent*>(&agent);
    return game != nullptr && (game->Flags() & kAgentFlagSelectable) != 0;
}

// --- Senders. ---

bool SendOrder(const std::uint8_t action, const OrderPayload& payload) {
    CommandMessage message(action);
    if (auto* const order = message.PayloadAs<OrderPayload>()) *order = payload;
    return SendCommand(message);
}

OrderPayload BaseOrder(const OrderId orderId, const CommandFlags flags, const Real x = 0, const Real y = 0) {
    OrderPayload payload;
    payload.flags = flags;
    payload.orderId = orderId;
    payload.x = x;
    payload.y = y;
    return payload;
}

// The owner is cut to one byte and read back as a signed one, so it must lie between -128 and 127.
// An owner of -1 travels as 0xFF, the same byte that a missing record carries.
TargetRecord RecordBytes(const OrderTarget* record) {
    TargetRecord bytes;
    if (record == nullptr) {
        bytes.byte = kNoRecordOwner;
        return bytes;
    }
    bytes.words[0] = record->id;
    bytes.words[1] = record->bits;
    bytes.words[2] = record->extra;
    bytes.byte = static_cast<std::uint8_t>(record->owner);
    bytes.x = record->x.Value();
    bytes.y = record->y.Value();
    return bytes;
}

// The mode byte has two uses: SendSelectionChange puts a selection mode in it, SendAssignGroup the
// number of a control group.
bool SendSelectionList(const std::uint8_t action, const std::span<Unit* const> units,
                       const std::uint8_t mode) {
    CommandMessage message(action);
    auto* const selection = message.PayloadAs<SelectionPayload>();
    if (selection == nullptr) return false;
    selection->mode = mode;
    std::uint8_t count = 0;
    for (Unit* const unit : units) {
        // Units past kMaxSelectedAgents are left out, and the message still goes with those that
        // fit.
        if (count == kMaxSelectedAgents) break;
        // A unit without a valid handle still takes a slot, as kNoHandle; the receiving loops pass
        // over entries that do not resolve to a unit.
        selection->agents[count++] = HandleOf(unit);
    }
    selection->count = count;
    return SendCommand(message);
}

// --- Order commands. ---

// One order command as the handlers read it.
struct OrderCommand {
    std::uint8_t action = 0;
    OrderId id = 0;
    std::int32_t player = 0;
    CommandFlags flags = 0;
    Real x = 0;
    Real y = 0;
    // Stays null for the two record actions, where the record stands in for the first target.
    Widget* target = nullptr;
    Widget* second = nullptr;
    OrderTarget record;
};

// Points are clamped to the map here, once, so that the checks, the cost and the finished order
// all work from the same coordinates. Targets that no longer resolve are left null for the checks
// to judge.
OrderCommand ReadOrderCommand(const CommandMessage& message, const OrderPayload& payload) {
    OrderCommand c;
    c.action = message.actionId;
    c.id = payload.orderId;
    c.player = message.player;
    c.flags = payload.flags;
    Vector2 point{payload.x, payload.y};
    ClampPointToMap(point);
    c.x = point.x;
    c.y = point.y;
    switch (c.action) {
        case action::kTargetOrder:
            c.target = Resolve<Widget>(payload.target);
            break;
        case action::kTwoTargetOrder:
            c.target = Resolve<Widget>(payload.target);
            c.second = Resolve<Widget>(payload.secondTarget);
            break;
        case action::kRecordTargetOrder:
            // This action has one widget, sent in the payload's target slot, but it serves as the
            // second target because the record is the first. The record itself is read by the next
            // case.
            c.second = Resolve<Widget>(payload.target);
            [[fallthrough]];
        case action::kRecordOrder: {
            const TargetRecord& r = payload.record;
            Vector2 at{r.x, r.y};
            ClampPointToMap(at);
            // The cast through int8_t brings the sign back: byte 3 gives owner 3, byte 0xFF gives
            // owner -1.
            c.record.Set(r.words[0], r.words[1], r.words[2], static_cast<std::int8_t>(r.byte), at.x, at.y);
            break;
        }
        default:
            break;
    }
    return c;
}

// The target or record check first: 0 accepts, exactly 1 refuses (any refusal when choosing one
// unit of a two-target order), anything else falls back to the point check.
bool TargetThenPoint(const OrderCheckStatus first, const bool anyRefusalFallsBack, auto&& pointCheck) {
    if (first == order_status::kAccepted) return true;
    // A status of kTargetRefused ends the matter for an ordinary order. With anyRefusalFallsBack
    // set, the same status goes on to the point check, and the unit may still be accepted for the
    // point.
    if (first == order_status::kTargetRefused && !anyRefusalFallsBack) return false;
    return pointCheck() == order_status::kAccepted;
}

// Tells whether a unit would take the command, using the check that fits its action. The point
// checks are lambdas so that they run only when the target or record check has not settled the
// answer.
bool Accepts(const Unit& unit, const OrderCommand& c, const bool choosingOne) {
    const auto point = [&] { return CheckPointOrder(unit, c.id, c.player, c.x, c.y); };
    const auto pointSecond = [&] {
        return CheckPointSecondTargetOrder(unit, c.id, c.player, c.x, c.y, c.second);
    };
    switch (c.action) {
        case action::kImmediateOrder:
            return CheckOrderWithAbilities(unit, c.id, c.player) == order_status::kAccepted;
        case action::kPointOrder:
            return point() == order_status::kAccepted;
        case action::kTargetOrder:
            return TargetThenPoint(CheckTargetOrder(unit, c.id, c.player, c.target), false, point);
        case action::kTwoTargetOrder:
            // The only case that passes choosingOne on, so picking a single unit is more lenient
            // here than in the other target actions.
            return TargetThenPoint(CheckTwoTargetOrder(unit, c.id, c.player, c.target, c.second), choosingOne,
                                   pointSecond);
        case action::kRecordOrder:
            return TargetThenPoint(CheckRecordOrder(unit, c.id, c.player, c.record), false, point);
        case action::kRecordTargetOrder:
            return TargetThenPoint(CheckRecordSecondTargetOrder(unit, c.id, c.player, c.record, c.second),
                                   false, pointSecond);
        default:
            return false;
    }
}

// Used to rank units when the command goes to only one of them. Record orders are costed at the
// command's own point, not at the record's.
std::uint32_t CostOf(const Unit& unit, const OrderCommand& c) {
    if (c.action == action::kImmediateOrder) return OrderCostNoTarget(unit, c.id);
    Vector2 at{c.x, c.y};
    const bool byTarget = c.action == action::kTargetOrder || c.action == action::kTwoTargetOrder;
    // The target's present position replaces the point in the message, since the widget may have
    // moved after the command was sent. If the target is gone, the sent point stands.
    if (byTarget && c.target != nullptr) at = PositionOf(*c.target);
    return OrderCostAtPoint(unit, c.id, at.x, at.y);
}

// Builds the order class that fits the action; null for an action that is no order. For the target
// actions the widget or the record goes into args, and the move group goes along as the held
// reference.
Order* MakeOrder(const OrderCommand& c, HandleRef* group) {
    OrderTargetArgs args;
    args.x = c.x;
    args.y = c.y;
    args.heldRef = group;
    switch (c.action) {
        case action::kImmediateOrder:
            // The group is not passed on, because a plain Order has no field to hold it.
            return CreateOrder(c.id, c.player);
        case action::kPointOrder:
            return CreatePointOrder(c.id, c.player, c.x, c.y, group);
        case action::kTargetOrder:
            args.target = c.target;
            return CreateTargetOrder(c.id, c.player, args);
        case action::kTwoTargetOrder:
            args.target = c.target;
            return CreateTwoTargetOrder(c.id, c.player, args, c.second);
        case action::kRecordOrder:
            args.record = &c.record;
            return CreateTargetOrder(c.id, c.player, args);
        case action::kRecordTargetOrder:
            args.record = &c.record;
            return CreateTwoTargetOrder(c.id, c.player, args, c.second);
        default:
            return nullptr;
    }
}

// The units are gathered into a list of their own before an order is given, so nothing an order
// sets off in the selection can disturb the walk. Handles that no longer resolve to a unit are
// left out.
std::vector<Unit*> WalkedUnits(const Selection& selection, const bool all) {
    std::vector<Unit*> units;
    selection.ForEachUnit(all, [&](const ObjectHandle handle) {
        if (Unit* const unit = Resolve<Unit>(handle)) units.push_back(unit);
        return true;
    });
    return units;
}

// When no order could be made the unit is passed over, and the handler goes on with the next one.
void GiveOrder(Unit& unit, const OrderCommand& c, HandleRef* group) {
    if (Order* const order = MakeOrder(c, group)) IssueOrderByFlags(unit, *order, c.flags);
}

int HandleOrderCommand(const CommandMessage& message, Player& player) {
    const auto* const payload = message.PayloadAs<OrderPayload>();
    if (payload == nullptr) return Dropped();
    const OrderCommand c = ReadOrderCommand(message, *payload);
    const std::vector<Unit*> units = WalkedUnits(player.GetSelection(), (c.flags & cf::kWholeSelection) != 0);

    // The command goes to the one unit with the lowest cost among those the player controls and
    // that accept it. No move group is made, since a single unit has nobody to share it with. If
    // no unit qualifies, the command ends without an order.
    if ((c.flags & cf::kOneUnit) != 0) {
        Unit* cheapest = nullptr;
        std::uint32_t best = 0;
        for (Unit* const unit : units) {
            if (!IsUnitControlledByPlayer(*unit, c.player) || !Accepts(*unit, c, true)) continue;
            const std::uint32_t cost = CostOf(*unit, c);
            // The null test lets the first unit through, as best starts at 0 and no cost could be
            // below it. The strict compare leaves a tie with the earlier unit: costs of 7, 4 and 4
            // pick the second unit.
            if (cheapest == nullptr || cost < best) {
                cheapest = unit;
                best = cost;
            }
        }
        if (cheapest != nullptr) GiveOrder(*cheapest, c, nullptr);
        return 1;
    }

    // This local reference keeps the group alive while the orders are handed out. If no order has
    // taken a reference by the time the handler returns, the group is released with it.
    platform::objects::RefPtr<MoveGroupRef> group;
    if ((c.flags & cf::kGroupMove) != 0 && c.action != action::kImmediateOrder) {
        group.Reset(new (std::nothrow) MoveGroupRef());
        // Without a group the command still goes through: the reference is dropped and the units
        // get their orders with no held reference.
        if (group && group->Init()) {
            group->SetTarget(Vector2{c.x, c.y}, kRealZero);
            group->SetFlag((c.flags & cf::kGroupFlag) != 0 ? 1 : 0);
            // All walked units join before the first order goes out, and the loop below takes out
            // those that the player does not control or that refuse. Of five units with two
            // refusing, that loop removes two. Checking and joining in one pass would give the
            // first units their orders while the group's list was still incomplete.
            for (Unit* const unit : units) group->AddMember(unit->position);
        } else {
            group.Reset(nullptr);
        }
    }
    for (Unit* const unit : units) {
        if (IsUnitControlledByPlayer(*unit, c.player) && Accepts(*unit, c, false)) {
            GiveOrder(*unit, c, group.Get());
        } else if (group) {
            group->RemoveMember(unit->position);
        }
    }
    return 1;
}

// --- Selection commands. ---

// One command's changes to a player's selection, with the units told as they come and go: their
// circles are shown on this machine when the player is its own or shares its vision with it, and
// the first unit the local player selects answers.
class SelectionEdit {
  public:
    // Both flags are worked out once for the whole command. Without a game the local index is -1,
    // which is none of the command players 0 to 11, so nothing is shown or sounded.
    explicit SelectionEdit(Player& player) : player_(player), selection_(player.GetSelection()) {
        const Game* const game = GetGame();
        const std::int32_t local = game != nullptr ? game->LocalPlayerIndex() : -1;
        local_ = player.Index() == local;
        visuals_ = local_ || (game != nullptr && PlayerShareSetHas(*game, player.Index(), local));
    }

    // Removes all units, or all but keep, which is neither removed nor told. The leaving handles
    // are copied first because Selection::Clear changes the entries being walked. The units are
    // told only after they have left.
    void Clear(const ObjectHandle keep = kNoHandle) {
        std::vector<ObjectHandle> leaving;
        for (const Selection::Entry& entry : selection_.Entries()) {
            if (keep.IsNone() || entry.unit != keep) leaving.push_back(entry.unit);
        }
        selection_.Clear(keep);
        for (const ObjectHandle handle : leaving) {
            // A unit that no longer exists still leaves the selection; there is just nobody to
            // tell.
            if (Unit* const unit = Resolve<Unit>(handle)) Tell(*unit, false, true);
        }
    }
    void Add(Unit& unit) {
        // A unit that cannot be selected, is already in, or finds the selection full is passed
        // over without being told, so callers may hand in lists with duplicates.
        if (!IsSelectable(unit) || selection_.Contains(unit.Handle()) ||
            selection_.Count() >= Selection::kMaxUnits)
            return;
        // Told before it joins: the answer tells a new selection from a repeated click.
        Tell(unit, true, true);
        selection_.Add(unit.Handle(), SubgroupKeyOf(unit));
    }
    void Remove(Unit& unit) {
        // The unit is told only if it really was selected, so removing it twice has no second
        // effect.
        if (selection_.Remove(unit.Handle())) Tell(unit, false, true);
    }
    // The unit stays selected and is clicked again: it answers, nothing else changes.
    void ClickAgain(Unit& unit) { Tell(unit, true, false); }

  private:
    // At most one unit per command answers with a sound. When the local player adds three units,
    // the first is told with sound true and the other two with false. A unit that leaves never
    // uses up the answer, because sound needs selected to be true.
    void Tell(Unit& unit, const bool selected, const bool notify) {
        const bool sound = selected && local_ && !answered_;
        if (sound) answered_ = true;
        SetUnitSelected(unit, selected, sound, visuals_, notify, player_.Index());
    }

    Player& player_;
    Selection& selection_;
    bool local_ = false;
    bool visuals_ = false;
    bool answered_ = false;
};

int HandleSelectionChange(const CommandMessage& message, Player& player) {
    const auto* const payload = message.PayloadAs<SelectionPayload>();
    if (payload == nullptr) return Dropped();
    const std::uint8_t mode = payload->mode;
    // The mode is checked before the selection is touched, so a dropped command leaves it as it
    // was.
    if (mode != selection_mode::kAdd && mode != selection_mode::kRemove && mode != selection_mode::kReplace)
        return Dropped();
    Selection& selection = player.GetSelection();
    SelectionEdit edit(player);
    // The count comes from the message and is capped here, which keeps the loop below inside the
    // agents array.
    std::uint32_t count = payload->count < kMaxSelectedAgents ? payload->count : kMaxSelectedAgents;
    if (mode == selection_mode::kAdd) {
        // An add is cut to the free places: with two free and five agents listed, the loop sees
        // the first two. The unsigned subtraction relies on the count never passing kMaxUnits, a
        // limit that SelectionEdit::Add keeps.
        const std::uint32_t room = Selection::kMaxUnits - selection.Count();
        if (count > room) count = room;
    }
    if (mode == selection_mode::kReplace) {
        // Replacing with an empty list is how a player deselects everything.
        if (count == 0) {
            edit.Clear();
            RefreshSelection(player.Index());
            return 1;
        }
        const ObjectHandle first = selection.FirstUnit();
        // Choosing just the unit that already leads the selection keeps it in place. The others
        // leave, and it is told as clicked again instead of being deselected and selected anew.
        if (count == 1 && !first.IsNone() && payload->agents[0] == first) {
            edit.Clear(first);
            if (Unit* const kept = Resolve<Unit>(first)) edit.ClickAgain(*kept);
            RefreshSelection(player.Index());
            return 1;
        }
        // Every old unit leaves here and is told so, even one that the new list names and the loop
        // below adds again.
        edit.Clear();
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        Unit* const unit = Resolve<Unit>(payload->agents[i]);
        if (unit == nullptr) continue;
        if (mode == selection_mode::kRemove) {
            edit.Remove(*unit);
        } else {
            edit.Add(*unit);
        }
    }
    RefreshSelection(player.Index());
    return 1;
}

// The mode byte holds the control group's number here. Only the stored group is set; the current
// selection stays as it is, so no refresh is raised.
int HandleAssignGroup(const CommandMessage& message, Player& player) {
    const auto* const payload = message.PayloadAs<SelectionPayload>();
    if (payload == nullptr || payload->mode >= Selection::kControlGroupCount) return Dropped();
    std::vector<ObjectHandle> units;
    for (std::uint32_t i = 0; i < payload->count && i < kMaxSelectedAgents; ++i) {
        if (const Unit* const unit = Resolve<Unit>(payload->agents[i])) units.push_back(unit->Handle());
    }
    player.GetSelection().SetGroup(payload->mode, units);
    return 1;
}

// Failing any of these tests costs a unit its place in the group for good, since HandleSelectGroup
// removes it there instead of skipping it once.
bool MayStayInGroup(const Unit& unit) {
    return !WidgetStateTest(unit) && (unit.Flags() & kAgentFlagOutOfWorld) == 0 &&
           (unit.unitFlags & kUnitFlagNotSelectable) == 0;
}

int HandleSelectGroup(const CommandMessage& message, Player& player) {
    const auto* const payload = message.PayloadAs<ControlGroupPayload>();
    if (payload == nullptr) return Dropped();
    const std::uint8_t mode = payload->mode;
    if ((mode != selection_mode::kAdd && mode != selection_mode::kReplace) ||
        payload->number >= Selection::kControlGroupCount) {
        return Dropped();
    }
    Selection& selection = player.GetSelection();
    const std::span<const ObjectHandle> group = selection.GroupUnits(payload->number);
    // Copied because RemoveFromGroup in the loop changes the group that the span looks into.
    const std::vector<ObjectHandle> members(group.begin(), group.end());
    std::vector<Unit*> result;
    for (const ObjectHandle handle : members) {
        Unit* const unit = Resolve<Unit>(handle);
        if (unit == nullptr || !MayStayInGroup(*unit)) {
            selection.RemoveFromGroup(payload->number, handle);
            continue;
        }
        result.push_back(unit);
    }
    // A replace has the full room, because the old units leave before the new ones come in.
    const std::uint32_t room =
        mode == selection_mode::kAdd ? Selection::kMaxUnits - selection.Count() : Selection::kMaxUnits;
    SelectionEdit edit(player);
    // With no usable member left, a replace clears the selection. An add with no members goes on
    // and ends with only the refresh.
    if (mode == selection_mode::kReplace && result.empty()) {
        edit.Clear();
        RefreshSelection(player.Index());
        return 1;
    }
    if (result.size() > room) result.resize(room);
    if (mode == selection_mode::kReplace) {
        const ObjectHandle first = selection.FirstUnit();
        const Game* const game = GetGame();
        // The single member stays selected only when it already leads the selection and its owner
        // is friendly to the player. In other cases the whole selection is cleared and the members
        // join anew.
        const bool keepFirst = result.size() == 1 && result[0]->Handle() == first && game != nullptr &&
                               PlayersFriendly(*game, result[0]->OwnerPlayerIndex(), player.Index());
        edit.Clear(keepFirst ? first : kNoHandle);
        if (keepFirst) edit.ClickAgain(*result[0]);
    }
    // A unit kept above is already in the selection, so Add passes over it and it is told only
    // once.
    for (Unit* const unit : result) edit.Add(*unit);
    RefreshSelection(player.Index());
    return 1;
}

int HandleChooseSubgroup(const CommandMessage& message, Player& player) {
    const auto* const payload = message.PayloadAs<BytePayload>();
    if (payload == nullptr) return Dropped();
    Selection& selection = player.GetSelection();
    // A value below kMaxUnits picks that subgroup; any other steps to the next. SendNextSubgroup
    // depends on this, so kNextSubgroup must not fall below kMaxUnits.
    if (payload->value < Selection::kMaxUnits) {
        selection.SetActiveSubgroup(payload->value);
    } else {
        selection.NextSubgroup();
    }
    RefreshSelection(player.Index());
    return 1;
}

// Tells the unit itself and leaves the player's Selection alone. The value 1 means selected, and
// any other value means deselected.
int HandleSelectedNotice(const CommandMessage& message, const Player& player) {
    const auto* const payload = message.PayloadAs<ByteAgentPayload>();
    if (payload == nullptr) return Dropped();
    Unit* const unit = Resolve<Unit>(payload->agent);
    // A unit that is gone gives 0 and is not counted as a dropped command.
    if (unit == nullptr) return 0;
    if (payload->value == 1) {
        unit->OnSelectedByPlayer(player.Index(), true);
    } else {
        unit->OnDeselectedByPlayer(player.Index(), true);
    }
    return 1;
}

int HandleItemSelection(const CommandMessage& message, Player& player) {
    const auto* const payload = message.PayloadAs<ByteAgentPayload>();
    if (payload == nullptr) return Dropped();
    Agent* const item = ResolveHandle(payload->agent);
    // An agent that is gone or is no item ends the command without adding to the drop count.
    if (item == nullptr || !IsA(item->GetTypeCode(), kItemCode)) return 1;
    Selection& selection = player.GetSelection();
    // Only selecting asks for the selectable flag, so an item that has lost the flag can still be
    // deselected.
    if (payload->value == kItemSelect && IsSelectable(*item)) selection.SelectItem(item->Handle());
    if (payload->value == kItemDeselect) selection.DeselectItem(item->Handle());
    const Game* const game = GetGame();
    // Refreshed only when the player is the local one, whereas the unit selection handlers raise
    // their refresh for any player.
    if (game != nullptr && game->LocalPlayerIndex() == player.Index()) RefreshSelection(player.Index());
    return 1;
}

// Actions 28 and 29: the selection's lead unit alone, when it takes the order.
int HandleLeadUnitOrder(const Player& player, const OrderId orderId, auto&& makeOrder) {
    Unit* const lead = Resolve<Unit>(player.GetSelection().FirstUnit());
    if (lead == nullptr || CheckOrderWithAbilities(*lead, orderId, player.Index()) != order_status::kAccepted)
        return 1;
    // makeOrder runs only after the lead unit has accepted, so a refusal leaves no unused order
    // behind.
    if (Order* const order = makeOrder()) QueueUnitOrder(*lead, order, true, true);
    return 1;
}

int OnCommand(std::int32_t /*argument*/, platform::objects::Event* event) {
    // An event that is no command message gives 0; otherwise the result is the handler's.
    const CommandMessage* const message = AsCommandMessage(event);
    if (message == nullptr) return 0;
    return HandleSelectionCommand(*message);
}

// The action ids bound to OnCommand. Each needs its case in HandleSelectionCommand as well, or the
// command is counted as dropped when it arrives.
constexpr std::uint8_t kHandledActions[] = {22, 23, 24, 25, 26, 27, 16, 17, 18, 19, 20, 21, 28, 29};
// The game state's own commands, which start and stop with the orders.
constexpr std::uint8_t kAllianceActions[] = {action::kPlayerRelations, action::kPlayerAmounts};

}  // namespace

bool SendImmediateOrder(const OrderId orderId, const CommandFlags flags) {
    return SendOrder(action::kImmediateOrder, BaseOrder(orderId, flags));
}

bool SendPointOrder(const OrderId orderId, const Real x, const Real y, const CommandFlags flags) {
    return SendOrder(action::kPointOrder, BaseOrder(orderId, flags, x, y));
}

// The target's position goes along with its handle, which gives the receiver a point to fall back
// on when the target check neither accepts nor refuses outright. A null target sends the point (0,
// 0).
bool SendTargetOrder(const OrderId orderId, const Widget* target, const CommandFlags flags) {
    const Vector2 at = target != nullptr ? PositionOf(*target) : Vector2{0, 0};
    return SendTargetOrderAt(orderId, at.x, at.y, target, flags);
}

bool SendTargetOrderAt(const OrderId orderId, const Real x, const Real y, const Widget* target,
                       const CommandFlags flags) {
    OrderPayload payload = BaseOrder(orderId, flags, x, y);
    payload.target = HandleOf(target);
    return SendOrder(action::kTargetOrder, payload);
}

bool SendTwoTargetOrder(const OrderId orderId, const Real x, const Real y, const Widget* first,
                        const Widget* second, const CommandFlags flags) {
    OrderPayload payload = BaseOrder(orderId, flags, x, y);
    payload.target = HandleOf(first);
    payload.secondTarget = HandleOf(second);
    return SendOrder(action::kTwoTargetOrder, payload);
}

bool SendRecordOrder(const OrderId orderId, const Real x, const Real y, const OrderTarget* record,
                     const CommandFlags flags) {
    OrderPayload payload = BaseOrder(orderId, flags, x, y);
    payload.record = RecordBytes(record);
    return SendOrder(action::kRecordOrder, payload);
}

// The record's own point also serves as the order's point.
bool SendRecordOrderAtRecord(const OrderId orderId, const OrderTarget& record, const CommandFlags flags) {
    return SendRecordOrder(orderId, record.x.Value(), record.y.Value(), &record, flags);
}

bool SendRecordTwoTargetOrder(const OrderId orderId, const Real x, const Real y, const OrderTarget* record,
                              const Widget* second, const CommandFlags flags) {
    OrderPayload payload = BaseOrder(orderId, flags, x, y);
    payload.record = RecordBytes(record);
    // The second widget goes into the target slot, where ReadOrderCommand looks for it under this
    // action; secondTarget is read for kTwoTargetOrder only.
    payload.target = HandleOf(second);
    return SendOrder(action::kRecordTargetOrder, payload);
}

bool SendSelectionChange(const std::span<Unit* const> units, const std::uint8_t mode) {
    return SendSelectionList(action::kSelectionFirst, units, mode);
}

bool SendSelectOneUnit(Unit& unit, const std::uint8_t mode) {
    Unit* const units[] = {&unit};
    return SendSelectionChange(units, mode);
}

// Sends the units themselves, not a request to store the current selection, so the group can
// differ from what is selected.
bool SendAssignGroup(const std::span<Unit* const> units, const std::uint8_t number) {
    return SendSelectionList(action::kSelectionSecond, units, number);
}

bool SendSelectGroup(const std::uint8_t number, const bool add) {
    CommandMessage message(action::kControlGroup);
    if (auto* const payload = message.PayloadAs<ControlGroupPayload>())
        *payload = ControlGroupPayload{add ? selection_mode::kAdd : selection_mode::kReplace, number};
    return SendCommand(message);
}

bool SendChooseSubgroup(const std::uint8_t subgroup) {
    CommandMessage message(action::kControlGroupNumber);
    if (auto* const payload = message.PayloadAs<BytePayload>()) payload->value = subgroup;
    return SendCommand(message);
}

bool SendNextSubgroup() {
    return SendChooseSubgroup(kNextSubgroup);
}

bool SendUnitSelectedNotice(const Unit& unit, const std::uint8_t kind) {
    CommandMessage message(action::kUnitSelectedNotice);
    if (auto* const payload = message.PayloadAs<ByteAgentPayload>())
        *payload = ByteAgentPayload{kind, HandleOf(&unit)};
    return SendCommand(message);
}

bool SendItemSelection(const Agent& item, const std::uint8_t kind) {
    CommandMessage message(action::kItemSelection);
    if (auto* const payload = message.PayloadAs<ByteAgentPayload>())
        *payload = ByteAgentPayload{kind, HandleOf(&item)};
    return SendCommand(message);
}

// A null unit is sent as kNoHandle, and the order is then made without a named unit.
bool SendUnitRefOrder(const Unit* unit) {
    CommandMessage message(action::kUnitRefOrder);
    if (auto* const payload = message.PayloadAs<AgentPayload>()) payload->agent = HandleOf(unit);
    return SendCommand(message);
}

bool SendValueOrder(const std::uint8_t first, const std::uint32_t second) {
    CommandMessage message(action::kValueOrder);
    if (auto* const payload = message.PayloadAs<FlagsWordPayload>())
        *payload = FlagsWordPayload{first, second};
    return SendCommand(message);
}

int HandleSelectionCommand(const CommandMessage& command) {
    Game* const game = GetGame();
    // The player index is tested before it is used, so a message with player 12 or above is
    // dropped without asking the game for that player.
    Player* const player =
        game != nullptr && command.player < kCommandPlayers ? game->GetPlayer(command.player) : nullptr;
    if (player == nullptr) return Dropped();
    switch (command.actionId) {
        case action::kImmediateOrder:
        case action::kPointOrder:
        case action::kTargetOrder:
        case action::kTwoTargetOrder:
        case action::kRecordOrder:
        case action::kRecordTargetOrder:
            return HandleOrderCommand(command, *player);
        case action::kSelectionFirst:
            return HandleSelectionChange(command, *player);
        case action::kSelectionSecond:
            return HandleAssignGroup(command, *player);
        case action::kControlGroup:
            return HandleSelectGroup(command, *player);
        case action::kControlGroupNumber:
            return HandleChooseSubgroup(command, *player);
        case action::kUnitSelectedNotice:
            return HandleSelectedNotice(command, *player);
        case action::kItemSelection:
            return HandleItemSelection(command, *player);
        case action::kUnitRefOrder: {
            const auto* const payload = command.PayloadAs<AgentPayload>();
            if (payload == nullptr) return Dropped();
            // May be null when the unit has gone. That does not stop the order, since the check in
            // HandleLeadUnitOrder is about the lead unit and not about this one.
            const Agent* const named = Resolve<Unit>(payload->agent);
            return HandleLeadUnitOrder(*player, kUnitRefOrderId,
                                       [&] { return CreateUnitRefOrder(player->Index(), named); });
        }
        case action::kValueOrder: {
            const auto* const payload = command.PayloadAs<FlagsWordPayload>();
            if (payload == nullptr) return Dropped();
            return HandleLeadUnitOrder(*player, kValueOrderId, [&] {
                return CreateValueOrder(player->Index(), payload->flags, payload->word);
            });
        }
        default:
            return Dropped();
    }
}

void IssueOrderByFlags(Unit& unit, Order& order, const CommandFlags flags) {
    // Kept across the hand-over, which may destroy the order.
    HeldRef groupRef;
    HeldRef secondRef;
    // Both casts succeed for a target order, because TargetOrder derives from PointOrder; a plain
    // Order leaves both references empty.
    if (auto* const point = dynamic_cast<PointOrder*>(&order)) groupRef = point->heldRef;
    if (auto* const target = dynamic_cast<TargetOrder*>(&order)) secondRef = target->heldRef2;
    const auto* const group = dynamic_cast<const MoveGroupRef*>(groupRef.Get());
    // Set before the order is handed over, so the unit already names its group while the order is
    // being taken up. An order with no group, or with a closed one, clears the handle left by an
    // earlier order.
    unit.moveGroup = group != nullptr && !group->IsClosed() ? group->Handle() : kNoHandle;

    // The flags are tried in this order, so kQueue wins when kOutsideQueue is set too, and
    // kInterrupt matters only when neither is.
    if ((flags & cf::kQueue) != 0) {
        IssueUnitOrderNow(unit, &order);
    } else if ((flags & cf::kOutsideQueue) != 0) {
        ExecuteOrderInstantly(unit, &order);
    } else {
        QueueUnitOrder(unit, &order, (flags & cf::kInterrupt) == 0, true);
    }

    for (const HeldRef* ref : {&secondRef, &groupRef}) {
        auto* const held = dynamic_cast<MoveGroupRef*>(ref->Get());
        if (held != nullptr && held->Group() != nullptr && !held->HasMember(unit.position))
            held->RemoveMember(unit.position);
    }
}

std::uint32_t DroppedSelectionCommands() {
    return DropCount();
}

void RegisterSelectionHandlers(const CommandHandlerRegistrar& registrar) {
    // Both drop counts start from zero with each registration, so they cover only the commands
    // received since then.
    DropCount() = 0;
    ResetDroppedAllianceCommands();
    for (const std::uint8_t id : kHandledActions) registrar.Register(id, OnCommand, 0, kGameRecord);
    for (const std::uint8_t id : kAllianceActions) registrar.Register(id, OnAllianceCommand, 0, kGameRecord);
}

// Goes through the same two lists with the same handlers as the registration, so an id added to
// either list is covered on both sides.
void UnregisterSelectionHandlers(const CommandHandlerRegistrar& registrar) {
    for (const std::uint8_t id : kHandledActions) registrar.Unregister(id, OnCommand, kGameRecord);
    for (const std::uint8_t id : kAllianceActions) registrar.Unregister(id, OnAllianceCommand, kGameRecord);
}

}  // namespace tessera
