#pragma once
// "ANin" (below "AAsm") and "AUin" (below "ANin"): a spell cast on a point that summons a unit of
// the level's type there for the caster's player; the unit's buff "BNin" strikes the ground
// around it after a delay and may give it a limited life.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;
struct SummonRecord;

// The summon of a record: the unit, facing as the caster does, its "BNin" and the announcement;
// null when no unit could be made. The channelled summoning's spawner makes its units so too.
Unit* ANinSummon(Unit* caster, std::int32_t player, Real x, Real y, const SummonRecord& record);

class AbilityANin : public AgentClass<AbilityANin, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANin");
    static constexpr const char* kClassName = "ANin";
    static constexpr std::uint32_t kOrderId = 0xD0108;
    static constexpr std::uint32_t kTargetKinds = 0x1100004;
    static constexpr std::int32_t kStatusUnpathable = 75;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The targeted base's checks, then 75 where the point cannot carry a unit.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // ANinCast: the record of the level from the data row, then the summon at the target point.
    void SpellEffect() override;
    // ANinStop: the reference goes with the buttons.
    void OnDisabled() override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.heldRef);
    }

    // Kept and saved; nothing of this class sets it.
    platform::objects::RefPtr<ListenerRef> heldRef;
};

class AbilityAUin : public AgentClass<AbilityAUin, AbilityANin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUin");
    static constexpr const char* kClassName = "AUin";
    static constexpr std::uint32_t kOrderId = 0xD0100;

    std::uint32_t GetOrderId() const override { return kOrderId; }
};

}  // namespace tessera
