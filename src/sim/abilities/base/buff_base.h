#pragma once
// The bases of effects attached to units: "ABon" (AbilityABon, below Ability) and "buff" (Buff,
// below "ABon"). The field block of every buff is the ability base's, then bonusWord and
// buffValue (44 items); the state a buff saves besides its field block is GameAgent's, then
// effectRefs (the count, then each entry's agent link index and serial, or (-1, -1)), then
// buffTimer's own record.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/typed_ref_array.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/effect_objects.h"

namespace tessera {

class AbilityABon : public AgentClass<AbilityABon, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABon");
    static constexpr const char* kClassName = "ABon";
    using EffectRef = TypedRef<EffectObject::kTypeCode>;

    std::int32_t ForwardKindTest(std::uint32_t kind) const override { return AbilityIsKind(kind); }
    std::int32_t QueryHolder() const override { return 1; }

    // GameAgent's state, then effectRefs.
    // Entries are resolved at once; one that no longer names an effect object is left empty. A
    // stored list longer than kMaxRefArrayOnLoad (or than the current list, when there is
    // one) fails the load.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.effectRefs);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("bonusWord", self.bonusWord);
    }

    std::uint32_t bonusWord = 0;
    // The effect objects this bonus keeps alive.
    TypedRefArray<EffectObject::kTypeCode> effectRefs;
};

class Buff : public AgentClass<Buff, AbilityABon> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("buff");
    static constexpr const char* kClassName = "buff";

    std::int32_t QueryBuffA() const override { return 1; }
    std::int32_t QueryBuffB() const override { return 1; }
    std::int32_t QueryBuffC() const override { return 0; }
    // The buff base's apply with the value (BuffApplyValue).
    void ApplyBuffValue(Real value) override;
    // The buff's apply operation: attaches it to the unit for the duration.
    virtual void ApplyToUnit(Agent& unit, Real duration);
    // The buff's normal removal.
    virtual void RemoveBuff();

    // ABon's state, then buffTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.buffTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buffValue", self.buffValue);
    }

    LongTimerMember buffTimer;
    RealMember buffValue;
};

}  // namespace tessera
