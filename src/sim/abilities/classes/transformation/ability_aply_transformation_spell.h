#pragma once
// "Aply" (below "AAsm"): a targeted spell that turns a unit into a sheep for the level's time:
// "nshe", or "nshf" for a unit whose type's two flag words both hold the flying bit. A unit that
// is already one only has its time renewed; a unit of the relics above the spell's level limit is
// refused; a summoned unit, or one whose abilities are locked, dies instead, and one that takes no
// harm is left alone. A devourer lets out what it swallowed.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAply : public AgentClass<AbilityAply, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aply");
    static constexpr const char* kClassName = "Aply";
    static constexpr std::uint32_t kOrderId = 0xD006A;
    static constexpr std::uint32_t kTargetKinds = 0x100008;
    static constexpr TypeCode kGroundForm = CodeFromString("nshe");
    static constexpr TypeCode kFlyingForm = CodeFromString("nshf");
    static constexpr std::uint32_t kTypeFlagFlying = 4;
    static constexpr std::int32_t kDurationSlot = 5;
    // Units of the relics' race above the level of the first data value are refused.
    static constexpr std::int32_t kLevelLimitedRace = 8;
    static constexpr std::int32_t kHighestLevelSlot = 1;
    static constexpr std::int32_t kStatusLevelTooHigh = 48;
    // The classification bit of summoned units.
    static constexpr std::uint32_t kSummonedClass = 0x4;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;
    // The form of the target's type.
    static TypeCode FormFor(TypeCode type);
};

}  // namespace tessera
