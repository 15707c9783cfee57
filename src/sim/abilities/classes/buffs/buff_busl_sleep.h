#pragma once
// "BUsl" (below "buff"): the sleep buff of "AUsl": it takes its unit out of action for a time (all
// its abilities but its illusions, its detection and its hero skills are disabled) and ends early
// when the unit takes a real hit it can react to. On waking the unit is told who put it to sleep.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

struct DamageInfo;
class Unit;

// Sleep: any real hit wakes the owner.
class BuffBUsl : public AgentClass<BuffBUsl, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUsl");
    static constexpr const char* kClassName = "BUsl";
    static constexpr AbilityAnswers<2> kAnswers = {1, 1};

    // The buff base's apply with the value, then source names the source's link when that link
    // is live, else (-1, -1); source's extra word is kept either way.
    void ApplyWithSource(Real value, Agent* sourceAgent);
    // Asleep for the duration: every ability of the unit disabled but the three that stay usable.
    void SleepAttach(Unit& unit, Real duration, Unit* sleeper);
    // Asleep again for the new duration, by the new source.
    void SleepRenew(Real duration, Unit* sleeper);
    // The abilities come back and the source is credited with a harmless hit.
    void RemoveBuff() override;
    // A hit of non-zero amount ends the buff's time at once, unless the owner cannot react or
    // the sleep's short stun ("BUst") still lasts.
    void OnDamage(const DamageInfo& damage);
    std::int32_t DamageHandlerTier() const override { return 1; }
    void HandleDamage(DamageInfo& info) override { OnDamage(info); }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
    }

    AgentHandleField source;
};

}  // namespace tessera
