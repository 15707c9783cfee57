#pragma once
// "Aroo" (below "AAbt"): a building that can pull up its roots and walk, and put them down again
// at a chosen point. Rooted, its move ability is held off; each change takes its own time, after
// which the building is rooted or free to walk. Its two weapons follow one mask for each state.
// It starts rooted, without a change.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAroo : public AgentClass<AbilityAroo, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aroo");
    static constexpr const char* kClassName = "Aroo";

    // Root at a point, uproot where it stands.
    static constexpr OrderId kOrderRoot = 0xD00C5;
    static constexpr OrderId kOrderUproot = 0xD00C6;
    // The arrival task at the root point, and the ends of the two changes.
    static constexpr std::uint32_t kTaskArrived = 0xD018F;
    static constexpr std::uint32_t kEventRooted = 0xD01E3;
    static constexpr std::uint32_t kEventUprooted = 0xD01E4;
    // The owner's unit flag while its roots are down.
    static constexpr std::uint32_t kUnitFlagRooted = 0x8000000;
    // Ability flags: a change is under way; the move ability is stopped through its stop counter
    // rather than disabled.
    static constexpr std::uint32_t kFlagChanging = 0x4;
    static constexpr std::uint32_t kFlagStopMove = 0x100;
    // How near the building must stand to the root point to root there.
    static constexpr Real kRootSlack = 16.0f;

    // The masks and times from the row's first level (data A and B, the two durations, data C
    // for the way movement is held), then rooted where it stands.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The set-up with those values: attached to the unit (when it is not yet) and rooted.
    void InitRooting(Unit& unit, std::uint32_t rootedMask, std::uint32_t uprootedMask, Real rootSeconds,
                     Real uprootSeconds, bool stopMove);
    void OnRemoval() override;

    // Uproot: accepted only while rooted. Root at a point: only while uprooted. Both are refused
    // while a change is under way.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t /*orderId*/, Agent* /*target*/) override {
        return kStatusRefused;
    }
    bool UsesOrder(OrderId orderId) const override {
        return orderId == kOrderRoot || orderId == kOrderUproot;
    }
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    // The button offered: uproot while rooted, root while not.
    std::uint32_t GetOrderId() const override { return IsRooted() ? kOrderUproot : kOrderRoot; }

    // The masks that upgrades set; the weapons follow at once for the present state.
    void SetRootedWeaponMask(std::uint32_t mask);
    void SetUprootedWeaponMask(std::uint32_t mask);

    bool IsRooted() const;
    bool IsChanging() const { return (flags & kFlagChanging) != 0; }
    // Neither button is offered while the owner trains a unit or researches.
    bool OffersButton() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("rootedWeaponMask", self.rootedWeaponMask);
        v("uprootedWeaponMask", self.uprootedWeaponMask);
        v("rootTime", self.rootTime);
        v("uprootTime", self.uprootTime);
        v("homeX", self.homeX);
        v("homeY", self.homeY);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.stateTimer);
        v(self.computerTimer);
    }

    std::uint32_t rootedWeaponMask = 0;
    std::uint32_t uprootedWeaponMask = 0;
    RealMember rootTime;
    RealMember uprootTime;
    // The point a computer player brings the building back to.
    RealMember homeX;
    RealMember homeY;
    TimerMember stateTimer;
    TimerMember computerTimer;

  private:
    void StartRooting();
    void FinishRooting();
    void StartUprooting();
    void FinishUprooting();
    void HoldMovement(bool hold);
    void ApplyWeapons();
    void ListenOnOwner(Unit& owner, bool on);
};

}  // namespace tessera
