#pragma once
// "AHmt" (below "AAsm"): moves its caster, and the units of its player around it, to a friendly
// target unit when the targeted cast ends: each keeps its place relative to the caster. A point
// stands for the nearest unit within 1000 that it may be cast at. A cast called off, or a target
// gone by then, moves nobody.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAHmt : public AgentClass<AbilityAHmt, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHmt");
    static constexpr const char* kClassName = "AHmt";
    static constexpr std::uint32_t kOrderId = 0xD007D;
    static constexpr std::uint32_t kTargetKinds = 0x210000C;
    // A move is under way: the cast's end moves the group.
    static constexpr std::uint32_t kFlagMoving = 0x80000;
    // The refusals of a target: a caster that cannot move, a target not of the caster's side.
    static constexpr std::int32_t kStatusCasterCannotMove = 155;
    static constexpr std::int32_t kStatusNotFriendly = 98;
    // No unit near the target point that it may be cast at.
    static constexpr std::int32_t kStatusNoTarget = 84;
    // While the move is under way the caster's abilities hear each second that its cast goes on.
    static constexpr std::uint32_t kEventNotice = 0xD01C1;
    static constexpr Real kNoticeInterval = 1.0f;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The spell base's data load; the cast lasts the level-1 dataB after the effect.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The spell base's point check, then the nearest unit to the point must pass the unit check.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // The target (or the nearest unit to the target point) becomes the destination.
    void SpellEffect() override;
    // A cast that reached its end moves the group to the destination.
    void AbilityCastEnded(bool reachedEnd) override;
    void OnCastInterrupted() override;
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // How many units go besides the caster: the integer part of dataA, less one.
    std::int32_t CompanionCount() const;
    void EndTransport();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("destinationUnit", self.destinationUnit);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.noticeTimer);
    }

    AgentHandleField destinationUnit;
    // Repeating, kEventNotice to the ability, from the effect to the end of the move.
    TimerMember noticeTimer;

  private:
    void MoveGroup(Unit& caster, const Unit& destination);
};

}  // namespace tessera
