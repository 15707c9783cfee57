#pragma once
// "BNin" (below "BTLF"): the buff of a unit that a summon with impact made. After the record's
// delay it strikes the ground around its unit (destructables there are destroyed, units the
// target flags allow are hurt and stunned); with a life time the unit ends when its time runs
// out.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;
struct SummonRecord;

class BuffBNin : public AgentClass<BuffBNin, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BNin");
    static constexpr const char* kClassName = "BNin";
    static constexpr std::uint32_t kImpactEvent = 0xD01C1;
    // The order id the hit units' abilities are asked about: one that answers takes the hit.
    static constexpr std::uint32_t kImpactOrderId = 0xD0108;
    static constexpr std::uint32_t kDamageKind = 0x20000;
    static constexpr std::uint32_t kDamageFlags = 0x40;
    static constexpr std::uint32_t kDamageFlagTaken = 0x10;
    // A buff without a life limit, and one whose impact has happened.
    static constexpr std::uint32_t kFlagUntimed = 0x200;
    static constexpr std::uint32_t kFlagImpactDone = 0x100;

    // A life of the record's life time (none for 0), the record's values, the caster, and the
    // impact timer for the record's delay.
    void BNinAttach(Unit& unit, const SummonRecord& record, const Unit* caster);
    // The strike around the unit (BNinImpact).
    void BNinImpact();
    // The impact; at the expiry the unit ends with its life; others as a buff's.
    void DeliverEvent(platform::objects::Event& event) override;
    // A summon that stays has no bar in the unit panel.
    void OnBuffRemove() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("targetFlags", self.targetFlags);
        v("impactRadius", self.impactRadius);
        v("impactDamage", self.impactDamage);
        v("stunTime", self.stunTime);
        v("heroStunTime", self.heroStunTime);
        v("keptValues[0]", self.keptValues[0]);
        v("keptValues[1]", self.keptValues[1]);
        v("keptValues[2]", self.keptValues[2]);
        v("caster", self.caster);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.impactTimer);
    }

    std::uint32_t targetFlags = 0;
    RealMember impactRadius;
    RealMember impactDamage;
    RealMember stunTime;
    RealMember heroStunTime;
    RealMember keptValues[3];
    AgentHandleField caster;
    TimerMember impactTimer;
};

}  // namespace tessera
