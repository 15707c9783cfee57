#pragma once
// "Abar" (below "AAms"): a targeted spell, cast by hand, that puts the timed armor buff "Bbar" on a
// unit, or renews the one the unit already carries.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_aams_ready_watch_spell_base.h"

namespace tessera {

class Unit;

class AbilityAbar : public AgentClass<AbilityAbar, AbilityAAms> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abar");
    static constexpr const char* kClassName = "Abar";
    static constexpr AbilityAnswers<5> kAnswers = {1, 0xD00A8, 0xD00A9, 0xD00A7, 8};
    // The cast order. The ready-watching base has no scan of its own, so the spell offers no
    // autocast switch (0xD00A8, 0xD00A9) that would do nothing.
    static constexpr std::uint32_t kCastOrderId = 0xD00A7;
    // The answer for a unit that carries the buff already.
    static constexpr std::int32_t kStatusAlreadyCarried = 170;

    std::uint32_t GetOrderId() const override { return kCastOrderId; }
    // A unit that carries "Bbar" is no new target.
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The owner type's search range; the cast range instead when it is the smaller and the owner
    // cannot move; the search range when the cast range is the larger.
    Real AbarGetReach() const;
    void SpellEffect() override;
    // The level's time on the unit's buff: renewed when it carries one (never a second), else a new
    // one with the level's armor.
    void AbarApply(Unit& unit);
};

}  // namespace tessera
