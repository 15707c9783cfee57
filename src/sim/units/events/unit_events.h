#pragma once
// Unit events: the notable things that happen to a unit (damage, death, selection, training,
// research, orders, items, ...), posted as event codes 0x80234 to 0x80258 to the unit's own
// listeners with a data agent that carries the particulars, most of them told first to the
// owning player, whose listeners hear the player-side codes 0x80218 to 0x80233.
//
// Every posting asks whether anybody listens before it makes anything: without a listener no data
// agent is made and no handle is taken. Listeners on a unit are agents of the simulation (the
// same on every machine). The interface, which only one machine has, does not listen on units:
// it watches through a UnitEventObserver, which hears every posted event with its values and
// never causes a data agent, so the simulation's handles do not depend on what a panel shows.
//
// A data agent lives while the posting and the message hold it; when no listener took a
// reference of its own, it leaves the world with its handle when the posting ends. A listener
// that keeps one takes over its removal.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/typed_ref.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/events/unit_event_data.h"

namespace tessera {

class Agent;
class Order;
class Player;
class Unit;

namespace unit_event {
inline constexpr std::uint32_t kDamaged = 0x80234;
inline constexpr std::uint32_t kDeath = 0x80235;
inline constexpr std::uint32_t kDecay = 0x80236;
inline constexpr std::uint32_t kPlayerEventA = 0x80237;
inline constexpr std::uint32_t kPlayerEventB = 0x80238;
inline constexpr std::uint32_t kSelected = 0x80239;
inline constexpr std::uint32_t kDeselected = 0x8023A;
inline constexpr std::uint32_t kTargetAcquired = 0x8023C;
inline constexpr std::uint32_t kAttackStart = 0x8023D;
inline constexpr std::uint32_t kAttacked = 0x8023E;
inline constexpr std::uint32_t kRescued = 0x8023F;
inline constexpr std::uint32_t kConstructionCancelled = 0x80240;
inline constexpr std::uint32_t kConstructionFinished = 0x80241;
inline constexpr std::uint32_t kUpgradeStarted = 0x80242;
inline constexpr std::uint32_t kUpgradeFinished = 0x80243;
inline constexpr std::uint32_t kUpgradeCancelled = 0x80244;
inline constexpr std::uint32_t kTrainStarted = 0x80245;
inline constexpr std::uint32_t kTrainCancelled = 0x80246;
inline constexpr std::uint32_t kTrainFinished = 0x80247;
inline constexpr std::uint32_t kResearchStarted = 0x80248;
inline constexpr std::uint32_t kResearchCancelled = 0x80249;
inline constexpr std::uint32_t kResearchFinished = 0x8024A;
inline constexpr std::uint32_t kOrder = 0x8024B;
inline constexpr std::uint32_t kPointOrder = 0x8024C;
inline constexpr std::uint32_t kTargetOrder = 0x8024D;
inline constexpr std::uint32_t kHeroLevel = 0x8024E;
inline constexpr std::uint32_t kHeroSkill = 0x8024F;
inline constexpr std::uint32_t kSimple = 0x80250;
inline constexpr std::uint32_t kReviveStarted = 0x80251;
inline constexpr std::uint32_t kReviveCancelled = 0x80252;
inline constexpr std::uint32_t kReviveFinished = 0x80253;
inline constexpr std::uint32_t kSummoned = 0x80254;
inline constexpr std::uint32_t kItemDropped = 0x80255;
inline constexpr std::uint32_t kItemAcquired = 0x80256;
inline constexpr std::uint32_t kItemUsed = 0x80257;
inline constexpr std::uint32_t kLoaded = 0x80258;

// The player-side codes that these events use.
inline constexpr std::uint32_t kPlayerSelected = 0x80218;
inline constexpr std::uint32_t kPlayerDeselected = 0x80219;
inline constexpr std::uint32_t kPlayerOrder = 0x80226;
inline constexpr std::uint32_t kPlayerPointOrder = 0x80227;
inline constexpr std::uint32_t kPlayerTargetOrder = 0x80228;
inline constexpr std::uint32_t kPlayerLoaded = 0x80233;

// The order id a data agent without an order answers.
inline constexpr std::uint32_t kNoOrderId = 0xD0142;
// The kind byte of the selection command (action 26).
inline constexpr std::uint8_t kSelectionCommandSelected = 1;
inline constexpr std::uint8_t kSelectionCommandDeselected = 2;
inline constexpr std::uint8_t kSelectionCommandAction = 26;
}  // namespace unit_event

// What a unit's listeners (and, for the player-side codes, a player's) receive.
class UnitEventMessage : public platform::objects::Event {
  public:
    UnitEventMessage(std::uint32_t eventCode, Unit& eventUnit, Agent* eventData,
                     const UnitEventFields& values);

    std::int32_t referenceCount = 1;
    // The data agent, kept only when it is event data ("wscd"); null on the player side of an
    // event that makes none.
    TypedRef<kEventDataRootCode> data;
    Unit* unit;
    UnitEventFields fields;
};

// Delivers the message for the code (holding the data when it is event data) to the unit's
// listeners of the code.
void PostUnitEventMessage(Unit& unit, std::uint32_t code, Agent* data);

// A view of this machine that watches unit events (the interface). It hears every posted event
// after the simulation has, and may not change the simulation.
class UnitEventObserver {
  public:
    virtual void OnUnitEvent(Unit& unit, std::uint32_t code, const UnitEventFields& fields) = 0;

  protected:
    ~UnitEventObserver() = default;
};
void AddUnitEventObserver(UnitEventObserver* observer);
void RemoveUnitEventObserver(UnitEventObserver* observer);
void ClearUnitEventObservers();

// --- The posting operations, one per event ---
void PostUnitDamagedEvent(Unit& unit, Real amount);
void PostUnitDeathEvent(Unit& unit, Agent* killer);
void PostUnitDecayEvent(Unit& unit);
// The player's own handle is its index here: players are no agents.
void PostUnitPlayerEventA(Unit& unit, Player* player);
void PostUnitPlayerEventB(Unit& unit, Player* player);
void PostUnitTargetAcquiredEvent(Unit& unit, Agent* target);
void PostUnitAttackStartEvent(Unit& unit, Agent* target);
void PostUnitAttackedEvent(Unit& unit, Agent* attacker);
void PostUnitRescuedEvent(Unit& unit, Agent* rescuer);
void PostConstructionCancelledEvent(Unit& unit);
void PostConstructionFinishedEvent(Unit& unit);
void PostUpgradeStartedEvent(Unit& unit, TypeCode unitType);
void PostUpgradeFinishedEvent(Unit& unit, TypeCode unitType);
void PostUpgradeCancelledEvent(Unit& unit, TypeCode unitType);
void PostTrainStartedEvent(Unit& unit, TypeCode unitType);
void PostTrainCancelledEvent(Unit& unit, TypeCode unitType);
void PostTrainFinishedEvent(Unit& unit, Agent* trained);
void PostResearchStartedEvent(Unit& unit, TypeCode research);
void PostResearchCancelledEvent(Unit& unit, TypeCode research);
void PostResearchFinishedEvent(Unit& unit, TypeCode research);
void PostUnitOrderEvent(Unit& unit, Order& order);
void PostUnitPointOrderEvent(Unit& unit, Order& order);
void PostUnitTargetOrderEvent(Unit& unit, Order& order);
void PostHeroLevelEvent(Unit& unit);
void PostHeroSkillEvent(Unit& unit, TypeCode skill, std::int32_t level);
void PostUnitSimpleEvent(Unit& unit);
void PostReviveStartedEvent(Unit& unit);
void PostReviveCancelledEvent(Unit& unit);
void PostReviveFinishedEvent(Unit& unit);
void PostUsudEvent(Unit& unit, Agent* created);
void PostItemDroppedEvent(Unit& unit, Agent* item);
void PostItemAcquiredEvent(Unit& unit, Agent* item);
void PostItemUsedEvent(Unit& unit, Agent* item);
void PostUnitLoadedEvent(Unit& unit, Agent* transport);
// The order event of the order's class: the target-order class posts the target-order event
// while its target resolves to a live agent and the point-order event otherwise, the point-order
// class the point-order event, any other order the order event.
void PostOrderEventOfClass(Unit& unit, Order& order);

// --- Readers of the data ---
// The unit the event is about, when it resolves to a live unit.
Unit* GetEventUnit(const Agent* data);
// The order of an order event, or null when it has gone.
Order* GetEventOrder(const Agent* data);
std::uint32_t GetEventOrderId(const Agent* data);
Real GetEventOrderPointX(const Agent* data);
Real GetEventOrderPointY(const Agent* data);
Agent* GetEventOrderTarget(const Agent* data);
Unit* GetEventOrderTargetUnit(const Agent* data);
// The player of the two player events, or null.
Player* GetEventPlayer(const Agent* data);

}  // namespace tessera
