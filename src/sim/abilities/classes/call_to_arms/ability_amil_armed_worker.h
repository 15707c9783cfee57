#pragma once
// "Amil" (below "Acal"): the worker's side of the call to arms. Sent to a calling building (one
// with "Amic") by the go order, the worker walks into the building's range and takes its armed
// form for a time, carried by the buff "Bmil"; the next arrival, or the end of the buff, turns it
// back, and a worker that was gathering goes back to its site. Its field block has 44 items for
// the whole object.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/call_to_arms/ability_acal_two_order_base.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Order;
class Unit;

class AbilityAmil : public AgentClass<AbilityAmil, AbilityAcal> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amil");
    static constexpr const char* kClassName = "Amil";
    // The order that sends the worker to a calling building, and the task that tells its arrival.
    static constexpr std::uint32_t kGoOrder = 0xD0068;
    static constexpr std::uint32_t kArrivalTask = 0xD0188;

    std::uint32_t GetOrderId() const override { return kGoOrder; }
    std::uint32_t GetSecondOrderId() const override { return 0xD0069; }
    std::uint32_t GetThirdOrderId() const override { return 0xD0067; }

    // Whether the owner's typeRecord equals workerType (armedType); false without a widget owner.
    bool OwnerIsTypeA() const;
    bool OwnerIsTypeB() const;
    // The class's order routine with the argument 0 (two operations run it).
    void RunOrderRoutine();

    // The go order on a live building whose call to arms is not held; 170 for anything else.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    bool UsesOrder(OrderId orderId) const override { return orderId == kGoOrder; }
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    // The two forms come from the row's first two data texts; a unit made in its armed form takes
    // its buff once the ability is on its list.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnAdded() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // The go order at the building; without one, at the nearest calling building of the worker's
    // player that a straight line reaches (nothing when there is none).
    void SendToBuilding(Unit* building);
    Unit* FindNearestBuilding() const;
    // Whether a straight line on the path grid takes the worker to the building (its own
    // footprint aside); distance: how far it runs.
    bool StraightPathReaches(const Unit& building, Real* distance) const;
    // An armed worker turns back; any other takes its armed form for `time` seconds.
    void Transform(Unit& worker, Real time);
    // What the buff does as it starts and ends.
    void ToArmedForm();
    void ToWorkerForm();
    // Whether the worker's current order is the go order at a building.
    static bool IsGoingToBuilding(const Unit& worker);
    // A worker that had a site goes back to gathering there.
    static void ResumeGathering(Unit& worker);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("workerType", self.workerType);
        v("armedType", self.armedType);
    }

    std::uint32_t workerType = 0;
    std::uint32_t armedType = 0;

  private:
    void GoToBuilding(Unit& building);
    void ArriveAtBuilding(Unit& building);
    // Lets the move and attack abilities (and this one) through the unit-wide disable, or not.
    void ChangeArmedAbilities(Unit& owner, bool enable);
    // Set between the data load and the ability's joining the list.
    bool madeArmed = false;
};

// The range of a calling building's call (its "Amic"'s cast range); zero without one.
Real CallRange(const Unit& building);
// Whether the unit carries an "Amic" that is not held.
bool IsCallingBuilding(const Unit& unit);

}  // namespace tessera
