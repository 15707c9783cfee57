#pragma once
// "Bprg" (below "buff"): the purge's hold on its unit: at first it takes all of the unit's
// movement and attack rate away, then gives both back in equal steps over its time. It is also
// the base of the buffs of other purging spells, which come to it through PurgeApply.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBprg : public AgentClass<BuffBprg, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bprg");
    static constexpr const char* kClassName = "Bprg";
    static constexpr std::uint32_t kMoveTickEvent = 0xD01C1;
    static constexpr std::uint32_t kAttackTickEvent = 0xD01C3;
    // A factor smaller than this in size is taken as nothing left to give back.
    static constexpr Real kLeastFactor = 0.001f;
    // The end's notice to the purged unit names its source: no damage, flags 16.
    static constexpr std::uint32_t kNoticeDamageFlags = 16;
    // The unit flag under which the shown penalties go to the second record.
    static constexpr std::uint32_t kUnitFlagSecondRecord = 0x40000000;

    std::int32_t QueryBuffC() const override { return 0; }

    // On the unit for time + 0.01; the whole movement and attack rate are taken (for a half whose
    // step count is not 0) and given back one step every time / steps.
    virtual void PurgeApply(Unit& target, Real time, Unit* purger, Real moveSteps, Real attackSteps);
    void DeliverEvent(platform::objects::Event& event) override;
    // The timers stop, what is still taken goes back, and a source still there is named to the
    // unit by a damage of 0.
    void OnBuffRemove() override;
    // The penalties still taken, negated (the second record's under flag 0x40000000).
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    // A saved purge goes on where it was: its factors, steps and both timers are kept, so a
    // loaded unit gets back exactly what the buff still holds.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
        v("moveFactor", self.moveFactor);
        v("attackFactor", self.attackFactor);
        v("moveStep", self.moveStep);
        v("attackStep", self.attackStep);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.moveTimer);
        v(self.attackTimer);
    }

    AgentHandleField source;
    // The share of movement and of attack rate taken away now (1 all, 0 none).
    RealMember moveFactor;
    RealMember attackFactor;
    // What each tick gives back.
    RealMember moveStep;
    RealMember attackStep;
    TimerMember moveTimer;
    TimerMember attackTimer;

  private:
    void MoveTick();
    void AttackTick();
};

}  // namespace tessera
