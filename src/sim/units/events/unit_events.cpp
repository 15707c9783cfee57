/*
 * Turns something that happened to a unit into an event and tells, in a fixed order, a player, the
 * unit's own listeners and the registered observers. The posting functions for single events pick
 * a constant row, fill the fields that event needs and hand both to Post, which passes them on to
 * PostUnitSide. A data agent is made only when somebody will receive it, and it is removed
 * afterwards unless a listener kept it. Selection may first travel as a command and is posted only
 * in its synchronized form. The getters at the end work backwards, resolving the handles stored in
 * a data agent, so they must cope with objects that are gone.
 */
#include "sim/units/events/unit_events.h"

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

namespace ue = unit_event;
using platform::objects::RefPtr;

// Who is told before the unit: nobody, the owner, a player the caller gives, or the owner only
// when it listens for its player-side code (and then with the data agent).
enum class PlayerSide { kNone, kOwner, kGiven, kOwnerWhenListening };

// Describes one event: the code the unit's listeners use, the class of the data agent made for
// them, and which player hears of it. Changing the side also changes whether that player receives
// a data agent.
struct EventRow {
    std::uint32_t code;
    TypeCode dataClass;
    PlayerSide side;
    // The player-side code whose listeners the player tells; 0 when the player keeps the event to
    // itself.
    std::uint32_t playerCode = 0;
};

// Being constexpr, it lets the rows below turn their four-letter class names into type codes at
// compile time.
constexpr EventRow Row(const std::uint32_t code, const char* dataClass, const PlayerSide side,
                       const std::uint32_t playerCode = 0) {
    return EventRow{code, CodeFromString(dataClass), side, playerCode};
}

constexpr EventRow kDamaged = Row(ue::kDamaged, "udad", PlayerSide::kNone);
constexpr EventRow kDeath = Row(ue::kDeath, "uded", PlayerSide::kOwner);
constexpr EventRow kDecay = Row(ue::kDecay, "udcd", PlayerSide::kOwner);
constexpr EventRow kPlayerA = Row(ue::kPlayerEventA, "ueed", PlayerSide::kGiven);
constexpr EventRow kPlayerB = Row(ue::kPlayerEventB, "uhed", PlayerSide::kGiven);
constexpr EventRow kSelected = Row(ue::kSelected, "used", PlayerSide::kGiven, ue::kPlayerSelected);
constexpr EventRow kDeselected = Row(ue::kDeselected, "uddd", PlayerSide::kGiven, ue::kPlayerDeselected);
constexpr EventRow kTargetAcquired = Row(ue::kTargetAcquired, "uaed", PlayerSide::kNone);
constexpr EventRow kAttackStart = Row(ue::kAttackStart, "uird", PlayerSide::kNone);
constexpr EventRow kAttacked = Row(ue::kAttacked, "uatd", PlayerSide::kOwner);
constexpr EventRow kRescued = Row(ue::kRescued, "ursc", PlayerSide::kOwner);
constexpr EventRow kConstructionCancelled = Row(ue::kConstructionCancelled, "uccd", PlayerSide::kOwner);
constexpr EventRow kConstructionFinished = Row(ue::kConstructionFinished, "ucfd", PlayerSide::kOwner);
constexpr EventRow kUpgradeStarted = Row(ue::kUpgradeStarted, "uusd", PlayerSide::kOwner);
// Finished and cancelled upgrades share one data class, as do finished and cancelled research. A
// listener has to tell them apart by the event code, not by the class of the data.
constexpr EventRow kUpgradeFinished = Row(ue::kUpgradeFinished, "uucd", PlayerSide::kOwner);
constexpr EventRow kUpgradeCancelled = Row(ue::kUpgradeCancelled, "uucd", PlayerSide::kOwner);
constexpr EventRow kTrainStarted = Row(ue::kTrainStarted, "utsd", PlayerSide::kOwner);
constexpr EventRow kTrainCancelled = Row(ue::kTrainCancelled, "utcd", PlayerSide::kOwner);
constexpr EventRow kTrainFinished = Row(ue::kTrainFinished, "utfd", PlayerSide::kOwner);
constexpr EventRow kResearchStarted = Row(ue::kResearchStarted, "ursd", PlayerSide::kOwner);
constexpr EventRow kResearchCancelled = Row(ue::kResearchCancelled, "urcd", PlayerSide::kOwner);
constexpr EventRow kResearchFinished = Row(ue::kResearchFinished, "urcd", PlayerSide::kOwner);
// For rows of this side, Post tells no player. PostUnitSide does it instead, because the owner is
// to receive the same data agent as the unit's listeners.
constexpr EventRow kOrder = Row(ue::kOrder, "uoed", PlayerSide::kOwnerWhenListening, ue::kPlayerOrder);
constexpr EventRow kPointOrder =
    Row(ue::kPointOrder, "uped", PlayerSide::kOwnerWhenListening, ue::kPlayerPointOrder);
constexpr EventRow kTargetOrder =
    Row(ue::kTargetOrder, "uotd", PlayerSide::kOwnerWhenListening, ue::kPlayerTargetOrder);
constexpr EventRow kHeroLevel = Row(ue::kHeroLevel, "uedb", PlayerSide::kOwner);
constexpr EventRow kHeroSkill = Row(ue::kHeroSkill, "uehs", PlayerSide::kOwner);
constexpr EventRow kSimple = Row(ue::kSimple, "uedb", PlayerSide::kNone);
constexpr EventRow kReviveStarted = Row(ue::kReviveStarted, "uedb", PlayerSide::kOwner);
constexpr EventRow kReviveCancelled = Row(ue::kReviveCancelled, "uedb", PlayerSide::kOwner);
constexpr EventRow kReviveFinished = Row(ue::kReviveFinished, "uedb", PlayerSide::kOwner);
constexpr EventRow kSummoned = Row(ue::kSummoned, "usud", PlayerSide::kOwner);
constexpr EventRow kItemDropped = Row(ue::kItemDropped, "uite", PlayerSide::kOwner);
constexpr EventRow kItemAcquired = Row(ue::kItemAcquired, "uite", PlayerSide::kOwner);
constexpr EventRow kItemUsed = Row(ue::kItemUsed, "uite", PlayerSide::kOwner);
constexpr EventRow kLoaded = Row(ue::kLoaded, "uitt", PlayerSide::kOwnerWhenListening, ue::kPlayerLoaded);

// The list is created on first use, so observers can register during static initialization in any
// order. It holds plain pointers and owns none of them: an observer must be removed before it is
// destroyed.
std::vector<UnitEventObserver*>& Observers() {
    static std::vector<UnitEventObserver*> observers;
    return observers;
}

UnitEventFields DataOf(const Agent* data) {
    UnitEventFields fields;
    ReadUnitEventData(data, fields);
    return fields;
}

// Without a running game there is no player, and the callers then go on with the unit's side
// alone.
Player* PlayerOfIndex(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

// Lets callers pass a null agent, such as the killer in a death without one; the event then
// carries kNoHandle.
ObjectHandle HandleOf(const Agent* agent) {
    return agent != nullptr ? agent->Handle() : kNoHandle;
}

// The player's operation for the event: its listeners of the player-side code hear it.
void TellPlayer(Player& player, const std::uint32_t playerCode, Unit& unit, Agent* data,
                const UnitEventFields& fields) {
    if (playerCode == 0 || !player.Listeners().Has(playerCode)) return;
    // The message lives on this stack frame, so a listener may use it only during the call and has
    // to copy what it wants to keep.
    UnitEventMessage message(playerCode, unit, data, fields);
    player.Listeners().Notify(playerCode, message);
}

// Observers are called in the order they registered. One that is removed by another during the
// round is still called from the copy, so it has to stay alive until the round ends; one added
// during the round first hears the next event.
void TellObservers(Unit& unit, const std::uint32_t code, const UnitEventFields& fields) {
    // A copy: an observer may remove itself.
    const std::vector<UnitEventObserver*> observers = Observers();
    for (UnitEventObserver* const observer : observers) observer->OnUnitEvent(unit, code, fields);
}

// A unit's own events reach the listeners of its table.
void Deliver(Unit& unit, const std::uint32_t code, Agent* data, const UnitEventFields& fields) {
    UnitEventMessage message(code, unit, data, fields);
    unit.NotifyListeners(code, message);
}

// The data agent leaves with its handle unless a listener kept a reference besides its link's and
// the posting's.
void FinishData(RefPtr<Agent>& data) {
    constexpr std::int32_t kLinkAndPosting = 2;
    // The count is taken while the posting still holds its own reference. With no other holder it
    // is 2 and the agent is removed; a listener that kept one makes it 3, and the agent stays for
    // that listener.
    if (data && data->RefCount() <= kLinkAndPosting) RemoveAgent(data.Get());
    data.Reset();
}

// The unit side of an event: steps 2 to 8, after any unconditional player call.
void PostUnitSide(Unit& unit, const EventRow& row, const UnitEventFields& fields) {
    // The owner is looked up only for rows that tell it when it listens. For the other sides it
    // stays null, since Post has already dealt with their player and would otherwise be repeated
    // here.
    Player* const owner =
        row.side == PlayerSide::kOwnerWhenListening ? PlayerOfIndex(unit.ownerIndex) : nullptr;
    const bool ownerListens = owner != nullptr && owner->Listeners().Has(row.playerCode);
    // Asked before the owner is told, so a listener that the owner's listeners add to a unit
    // without any does not hear the current event.
    const bool unitListens = unit.HasListeners(row.code);
    if (unitListens || ownerListens) {
        // Creating an agent for each event nobody hears would be wasted work, so both listener
        // checks come first. Owner and unit share the one agent, the owner hearing first.
        RefPtr<Agent> data(CreateUnitEventData(row.dataClass, fields));
        if (ownerListens) TellPlayer(*owner, row.playerCode, unit, data.Get(), fields);
        if (unitListens) Deliver(unit, row.code, data.Get(), fields);
        FinishData(data);
    }
    // Observers hear the event even when nobody listens. They come last and receive only the
    // fields, as the posting has let go of the data agent by then.
    TellObservers(unit, row.code, fields);
}

void Post(Unit& unit, const EventRow& row, UnitEventFields fields, Player* given = nullptr) {
    // The fields are taken by value so that the unit's handle can be added here; callers need not
    // set it.
    fields.unit = unit.Handle();
    // For example, a selection tells the player the caller gave, a death looks up the owner by the
    // unit's owner index, and an order leaves this null because its owner is told later, if it
    // listens.
    Player* const told = row.side == PlayerSide::kOwner   ? PlayerOfIndex(unit.ownerIndex)
                         : row.side == PlayerSide::kGiven ? given
                                                          : nullptr;
    // No data agent exists yet at this point, so this player's listeners get null data and have to
    // read the fields.
    if (told != nullptr) TellPlayer(*told, row.playerCode, unit, nullptr, fields);
    PostUnitSide(unit, row, fields);
}

UnitEventFields Other(const Agent* other) {
    UnitEventFields fields;
    fields.other = HandleOf(other);
    return fields;
}

// Type codes travel as a plain number, not as a handle, so they stay readable whatever happens to
// the objects involved.
UnitEventFields Value(const std::uint32_t value) {
    UnitEventFields fields;
    fields.value = value;
    return fields;
}

UnitEventFields OrderFields(const Order& order) {
    UnitEventFields fields;
    // Only the handle is stored. Data that outlives the order then yields no order in
    // GetEventOrder.
    fields.third = order.Handle();
    return fields;
}

// The player events name their player by index; none when no player is given.
UnitEventFields PlayerFields(const Player* player) {
    UnitEventFields fields;
    // This is not a handle to be resolved: its index part holds the player's index. Player 3 is
    // stored as {3, 0}, and GetEventPlayer reads the 3 back.
    if (player != nullptr) fields.other = ObjectHandle{player->Index(), 0};
    return fields;
}

// Selection by a player: synchronized, the player hears it and the event is posted; otherwise a
// selection command goes out when anybody listens, and every machine posts when it comes back.
void SelectionEvent(Unit& unit, const EventRow& row, const std::uint8_t kind, const std::int32_t playerIndex,
                    const bool synchronized) {
    Player* const player = PlayerOfIndex(playerIndex);
    // Posting directly is right only when each machine makes this call at the same point of the
    // game. A local click has to go out as a command first.
    if (synchronized) {
        Post(unit, row, UnitEventFields{}, player);
        return;
    }
    // Nothing is sent when neither the unit nor the player has a listener for this. Registered
    // observers do not count here, so they alone do not cause a command.
    if (!unit.HasListeners(row.code) && (player == nullptr || !player->Listeners().Has(row.playerCode)))
        return;
    CommandMessage command(ue::kSelectionCommandAction);
    // The payload holds the kind of selection and the unit's handle, but not the player's index.
    if (auto* const payload = command.PayloadAs<ByteAgentPayload>())
        *payload = ByteAgentPayload{kind, unit.Handle()};
    SendCommand(command);
}

}  // namespace

// The unit is kept as a plain pointer and the fields as a copy, so a message is meant to last only
// for the delivery it was built for.
UnitEventMessage::UnitEventMessage(const std::uint32_t eventCode, Unit& eventUnit, Agent* eventData,
                                   const UnitEventFields& values)
    : Event(eventCode, 0), unit(&eventUnit), fields(values) {
    data.Assign(eventData);
}

// Sends data that already exists to the unit's listeners only: no player and no observer is told.
// The fields are read back from the agent, which stays the caller's to remove.
void PostUnitEventMessage(Unit& unit, const std::uint32_t code, Agent* data) {
    Deliver(unit, code, data, DataOf(data));
}

// Null and an observer that is already registered are ignored, so nobody hears one event twice.
void AddUnitEventObserver(UnitEventObserver* observer) {
    std::vector<UnitEventObserver*>& observers = Observers();
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

// Removing an observer that was never registered changes nothing.
void RemoveUnitEventObserver(UnitEventObserver* observer) {
    std::vector<UnitEventObserver*>& observers = Observers();
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

// Only the pointers are dropped; the observers themselves are left alone.
void ClearUnitEventObservers() {
    Observers().clear();
}

void PostUnitDamagedEvent(Unit& unit, const Real amount) {
    UnitEventFields fields;
    fields.amount = amount;
    Post(unit, kDamaged, fields);
}

void PostUnitDeathEvent(Unit& unit, Agent* killer) {
    Post(unit, kDeath, Other(killer));
}

void PostUnitDecayEvent(Unit& unit) {
    Post(unit, kDecay, {});
}

void PostUnitPlayerEventA(Unit& unit, Player* player) {
    // The player is passed twice: in the fields, for whoever reads the event, and as the player to
    // be told.
    Post(unit, kPlayerA, PlayerFields(player), player);
}

void PostUnitPlayerEventB(Unit& unit, Player* player) {
    Post(unit, kPlayerB, PlayerFields(player), player);
}

void PostUnitTargetAcquiredEvent(Unit& unit, Agent* target) {
    Post(unit, kTargetAcquired, Other(target));
}

void PostUnitAttackStartEvent(Unit& unit, Agent* target) {
    Post(unit, kAttackStart, Other(target));
}

void PostUnitAttackedEvent(Unit& unit, Agent* attacker) {
    Post(unit, kAttacked, Other(attacker));
}

void PostUnitRescuedEvent(Unit& unit, Agent* rescuer) {
    Post(unit, kRescued, Other(rescuer));
}

void PostConstructionCancelledEvent(Unit& unit) {
    Post(unit, kConstructionCancelled, {});
}

void PostConstructionFinishedEvent(Unit& unit) {
    Post(unit, kConstructionFinished, {});
}

void PostUpgradeStartedEvent(Unit& unit, const TypeCode unitType) {
    Post(unit, kUpgradeStarted, Value(unitType));
}

void PostUpgradeFinishedEvent(Unit& unit, const TypeCode unitType) {
    Post(unit, kUpgradeFinished, Value(unitType));
}

void PostUpgradeCancelledEvent(Unit& unit, const TypeCode unitType) {
    Post(unit, kUpgradeCancelled, Value(unitType));
}

void PostTrainStartedEvent(Unit& unit, const TypeCode unitType) {
    Post(unit, kTrainStarted, Value(unitType));
}

void PostTrainCancelledEvent(Unit& unit, const TypeCode unitType) {
    Post(unit, kTrainCancelled, Value(unitType));
}

// Unlike the started and cancelled events, which carry a type code, this one carries the trained
// agent itself.
void PostTrainFinishedEvent(Unit& unit, Agent* trained) {
    Post(unit, kTrainFinished, Other(trained));
}

void PostResearchStartedEvent(Unit& unit, const TypeCode research) {
    Post(unit, kResearchStarted, Value(research));
}

void PostResearchCancelledEvent(Unit& unit, const TypeCode research) {
    Post(unit, kResearchCancelled, Value(research));
}

void PostResearchFinishedEvent(Unit& unit, const TypeCode research) {
    Post(unit, kResearchFinished, Value(research));
}

void PostUnitOrderEvent(Unit& unit, Order& order) {
    Post(unit, kOrder, OrderFields(order));
}

void PostUnitPointOrderEvent(Unit& unit, Order& order) {
    Post(unit, kPointOrder, OrderFields(order));
}

void PostUnitTargetOrderEvent(Unit& unit, Order& order) {
    Post(unit, kTargetOrder, OrderFields(order));
}

void PostHeroLevelEvent(Unit& unit) {
    Post(unit, kHeroLevel, {});
}

void PostHeroSkillEvent(Unit& unit, const TypeCode skill, const std::int32_t level) {
    UnitEventFields fields = Value(skill);
    // The field is unsigned, so a negative level would wrap: -1 would arrive as 4294967295.
    fields.level = static_cast<std::uint32_t>(level);
    Post(unit, kHeroSkill, fields);
}

void PostUnitSimpleEvent(Unit& unit) {
    Post(unit, kSimple, {});
}

void PostReviveStartedEvent(Unit& unit) {
    Post(unit, kReviveStarted, {});
}

void PostReviveCancelledEvent(Unit& unit) {
    Post(unit, kReviveCancelled, {});
}

void PostReviveFinishedEvent(Unit& unit) {
    Post(unit, kReviveFinished, {});
}

void PostUsudEvent(Unit& unit, Agent* created) {
    Post(unit, kSummoned, Other(created));
}

void PostItemDroppedEvent(Unit& unit, Agent* item) {
    Post(unit, kItemDropped, Other(item));
}

void PostItemAcquiredEvent(Unit& unit, Agent* item) {
    Post(unit, kItemAcquired, Other(item));
}

void PostItemUsedEvent(Unit& unit, Agent* item) {
    Post(unit, kItemUsed, Other(item));
}

void PostUnitLoadedEvent(Unit& unit, Agent* transport) {
    Post(unit, kLoaded, Other(transport));
}

// Picks the event by the order's exact type code, so an order of a further class posts nothing.
void PostOrderEventOfClass(Unit& unit, Order& order) {
    const TypeCode code = order.GetTypeCode();
    if (code == Order::kTypeCode) {
        PostUnitOrderEvent(unit, order);
    } else if (code == PointOrder::kTypeCode) {
        PostUnitPointOrderEvent(unit, order);
    } else if (code == TargetOrder::kTypeCode) {
        // The cast relies on the type code just compared. A target order whose target no longer
        // resolves is posted as a point order, so listeners of the target event can count on a
        // target that existed at posting.
        const bool resolves =
            ResolveHandle(static_cast<const TargetOrder&>(order).target.Handle()) != nullptr;
        resolves ? PostUnitTargetOrderEvent(unit, order) : PostUnitPointOrderEvent(unit, order);
    }
}

void Unit::OnSelectedByPlayer(const std::int32_t player, const bool synchronized) {
    SelectionEvent(*this, kSelected, ue::kSelectionCommandSelected, player, synchronized);
}

void Unit::OnDeselectedByPlayer(const std::int32_t player, const bool synchronized) {
    SelectionEvent(*this, kDeselected, ue::kSelectionCommandDeselected, player, synchronized);
}

Unit* GetEventUnit(const Agent* data) {
    // The result is null both when the unit is gone and when the handle leads to something that is
    // not a unit.
    return dynamic_cast<Unit*>(ResolveHandle(DataOf(data).unit));
}

Order* GetEventOrder(const Agent* data) {
    return dynamic_cast<Order*>(ResolveHandle(DataOf(data).third));
}

std::uint32_t GetEventOrderId(const Agent* data) {
    const Order* const order = GetEventOrder(data);
    return order != nullptr ? order->orderId : ue::kNoOrderId;
}

Real GetEventOrderPointX(const Agent* data) {
    const auto* const order = dynamic_cast<const PointOrder*>(GetEventOrder(data));
    // 0 is also a valid coordinate, so a caller that must tell a missing point from one at 0 has
    // to check the order first. The same holds for y.
    return order != nullptr ? order->x.Value() : Real{0};
}

Real GetEventOrderPointY(const Agent* data) {
    const auto* const order = dynamic_cast<const PointOrder*>(GetEventOrder(data));
    return order != nullptr ? order->y.Value() : Real{0};
}

Agent* GetEventOrderTarget(const Agent* data) {
    const auto* const order = dynamic_cast<const TargetOrder*>(GetEventOrder(data));
    // Null covers three cases: no order, an order without a target, and a target that no longer
    // resolves.
    return order != nullptr ? ResolveHandle(order->target.Handle()) : nullptr;
}

Unit* GetEventOrderTargetUnit(const Agent* data) {
    return dynamic_cast<Unit*>(GetEventOrderTarget(data));
}

Player* GetEventPlayer(const Agent* data) {
    const UnitEventFields fields = DataOf(data);
    // Use this only on data of the player events. Elsewhere the same field holds an agent's
    // handle, whose index would be mistaken for a player's.
    return fields.other.IsNone() ? nullptr : PlayerOfIndex(fields.other.index);
}

}  // namespace tessera
