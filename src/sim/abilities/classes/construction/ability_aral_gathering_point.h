#pragma once
// "ARal" (below "AAin"): the gathering point of a unit that sends units out (a structure that
// trains them). Its player sets it with the rally order or a right click: on a unit of the owner's
// player (or the neutral player 15), which it then follows, or on a point of the map. While the
// local player has the owner selected the interface shows it (RallyMarkerShown, RallyMarkerHidden).

#include <cstdint>

#include "base/port.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/object_handle.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/visuals/unit_selection_circle.h"

namespace tessera {

class Unit;

class AbilityARal : public AgentClass<AbilityARal, AbilityAAin>, public SelectionParticipant {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ARal");
    static constexpr const char* kClassName = "ARal";
    static constexpr OrderId kRallyOrder = 0xD000C;
    static constexpr OrderId kSmartOrder = 0xD0003;
    // The order that units sent to the point get.
    static constexpr OrderId kSendOrder = 0xD0002;
    static constexpr std::int32_t kNeutralPlayer = 15;
    // Set in the ability's flag word while a gathering point is kept.
    static constexpr std::uint32_t kFlagGatherSet = 0x80;

    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoPointOrder(OrderId orderId, std::int32_t player, Real x, Real y) override;
    OrderCheckStatus CanDoTargetOrder(OrderId orderId, std::int32_t player, Agent* target) override;
    // A rally order never interrupts what the owner is doing (training goes on).
    std::int32_t TakeOrderWhileBusy(Order& order) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void ShowRallyMarker(bool shown) override;

    // The order's unit target when it may be followed, else its point.
    void SetFromOrder(const Order& order);
    void SetGatherUnit(const Unit& target);
    void SetGatherPoint(Real x, Real y);
    // Only a kept point is cleared: its marker goes.
    void ClearGather();
    bool IsGatherSet() const { return (flags & kFlagGatherSet) != 0; }
    // The point units are sent to: the followed unit's place while it lives, else the stored
    // point. False without a point, for the owner itself and for a followed unit that left play.
    bool GetGatheringPoint(Vector3& out) const;
    // The followed unit, when there is one and it lives.
    Unit* GatherUnit() const;
    // The unit walks to the gathering point (queued behind its orders); nothing without one.
    void SendToGatheringPoint(Unit& unit) const;

    // gatherTarget, gatherX, gatherY, then the four words of the target record.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("gatherTarget", self.gatherTarget);
        v("gatherX", self.gatherX);
        v("gatherY", self.gatherY);
        v("gatherKind", self.gatherKind);
        v("gatherFlags", self.gatherFlags);
        v("gatherWord", self.gatherWord);
        v("gatherPlayer", self.gatherPlayer);
    }

    AgentHandleField gatherTarget;
    RealMember gatherX;
    RealMember gatherY;
    std::uint32_t gatherKind = 0;
    std::uint32_t gatherFlags = 0;
    std::uint32_t gatherWord = 0;
    std::int32_t gatherPlayer = -1;

  private:
    bool Answers(OrderId orderId, std::int32_t player) const;
    // The marker follows the point while the local player has the owner selected.
    void RefreshMarker() const;
    bool markerShown_ = false;
};

// Gives the unit a gathering point ability unless it has one; the queued-production abilities
// call it when they join their unit.
AbilityARal* EnsureRallyAbility(Unit& unit);

}  // namespace tessera
