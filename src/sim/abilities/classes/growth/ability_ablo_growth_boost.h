#pragma once
// "Ablo" (below "AAat"): a spell, cast by hand or by itself, that gives a fighting unit "Bblo"
// for a time: it moves and attacks faster and its model grows, shrinking back in the last second.
// "Bblo" (below "BSPD") carries the speed changes and the "scal" object of the growth.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class ScaleEffect;
class Unit;

class AbilityAblo : public AgentClass<AbilityAblo, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ablo");
    static constexpr const char* kClassName = "Ablo";
    static constexpr std::uint32_t kCastOrderId = 0xD0085;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD0086;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD0087;
    // A unit without an attack is no target.
    static constexpr std::int32_t kStatusNoAttack = 18;
    // At this share of its life or less a unit is never chosen by itself; below kLowLife only while
    // the caster's mana is full.
    static constexpr Real kLeastLife = 0.1f;
    static constexpr Real kLowLife = 0.5f;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    bool AutocastIsBeneficial() const override { return true; }

    // The level's growth of the model scale.
    Real BoostGrowth() const { return LevelValue(3); }
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;
    // The buff on the target, or the renewal of the one it carries (which keeps its growth).
    void BloCast(Unit& target);
    // A fighting unit with no "Bblo", whose foe is not the caster's ally, with more than a tenth of
    // its life (half of it, unless the caster's mana is full).
    bool IsAutocastTargetAcceptable(Unit& unit) override;
};

class BuffBblo : public AgentClass<BuffBblo, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bblo");
    static constexpr const char* kClassName = "Bblo";
    static constexpr AbilityAnswers<1> kAnswers = {1};
    static constexpr std::uint32_t kShrinkEvent = 0xD01C1;
    // The model is grown.
    static constexpr std::uint32_t kFlagGrown = 0x200;
    // The model starts to shrink this long before the buff ends.
    static constexpr Real kShrinkTime = 1.0f;

    void BloAttach(Unit& target, Real duration, Real move, Real rate, Real growth);
    // The growth while the model is grown, else 0.
    Real BoostGrowthNow() const { return (flags & kFlagGrown) != 0 ? boostGrowth.Value() : kRealZero; }
    // The expiry, and the shrink a second before it (at once for a time of a second or less).
    void BuffSetExpiry(Real time, bool replay) override;
    void OnPaused() override;
    void OnResumed() override;
    void DeliverEvent(platform::objects::Event& event) override;
    void RemoveBuff() override;
    ScaleEffect* Scale() const;
    // The unit's model is as big as the scale effect has grown it.
    bool ModelScaleGrowth(Real& growth) const override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("boostScaleEffect", self.boostScaleEffect);
        v("boostGrowth", self.boostGrowth);
        v("boostShrinkTime", self.boostShrinkTime);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.boostShrinkTimer);
    }

    AgentHandleField boostScaleEffect;
    RealMember boostGrowth;
    RealMember boostShrinkTime;
    // Due when the model starts to shrink (kShrinkEvent to the buff).
    TimerMember boostShrinkTimer;

  private:
    void Shrink();
};

}  // namespace tessera
