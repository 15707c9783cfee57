#pragma once
// The base of the spells cast on a point of the ground that let the caster's player detect every
// unit within the class's radius of it for the level's duration, the spell's extra duration
// added (a reveal effect "Xbdt" stands there meanwhile).

#include <cstdint>

#include "base/real.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/effects/effect_xbdt_point_reveal.h"

namespace tessera {

template <typename Derived>
class PointRevealSpell : public AgentClass<Derived, AbilityAAsm> {
  public:
    // A point of the ground.
    static constexpr std::uint32_t kTargetKinds = 0x100004;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    Real RevealDuration() const { return this->LevelValue(5) + this->durationBonus.Value(); }
    // The reveal effect at the cast's point, for the owner's player.
    void SpellEffect() override {
        CreateRevealEffect(this->targetX.Value(), this->targetY.Value(), this->OwnerPlayerIndex(),
                           static_cast<const Derived&>(*this).RevealRadius(), RevealDuration());
    }
};

}  // namespace tessera
