#pragma once
// "AEpa" (below "AHRa"): poison arrows. While its automatic use is on, each missile shot of its
// owner's attack at a unit that the use accepts (and pays for) flies as an "Mpoi" with the
// ability's art: it poisons the unit it hits for the level's time (a hero's time for a hero) at
// the level's damage a second (the first value) plus the spell's extra damage, and never slows.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/abilities/ability_ahra_attack_modifier_base.h"
#include "sim/abilities/classes/poison/buff_bpoi_poison.h"

namespace tessera {

class Unit;

class AbilityAEpa : public AgentClass<AbilityAEpa, AbilityAHRa> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEpa");
    static constexpr const char* kClassName = "AEpa";
    static constexpr std::uint32_t kCastOrderId = 0xD011E;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD011F;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD0120;
    // Before the passives that only follow a launch.
    static constexpr std::int32_t kLaunchTier = 20;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    bool AutocastIsBeneficial() const override { return false; }

    std::int32_t LaunchTier() const override { return kLaunchTier; }
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;
    // The poison a shot at the unit carries: the time by the target, the first value a second, no
    // slow.
    PoisonValues PoisonFor(const Unit& target) const;
};

}  // namespace tessera
