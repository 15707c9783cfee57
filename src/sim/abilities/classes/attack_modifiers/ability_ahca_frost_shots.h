#pragma once
// "AHca" (below "AHRa"): while its automatic use is on, each missile shot of its owner's attack
// at a unit is fired as an "Mfro" that slows the unit it hits ("Bfro") for the level's time (a
// hero's time for a hero), each shot paying the level's mana.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/abilities/ability_ahra_attack_modifier_base.h"

namespace tessera {

class Unit;

class AbilityAHca : public AgentClass<AbilityAHca, AbilityAHRa> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHca");
    static constexpr const char* kClassName = "AHca";
    static constexpr std::uint32_t kCastOrderId = 0xD0113;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD0114;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD0115;
    // Before the passives that only follow a launch, after the second missiles.
    static constexpr std::int32_t kLaunchTier = 20;
    // The owner's ability lock: its shots still slow, by nothing.
    static constexpr std::uint32_t kOwnerFlagLocked = 0x40000000;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    bool AutocastIsBeneficial() const override { return false; }

    std::int32_t LaunchTier() const override { return kLaunchTier; }
    // A missile shot at a unit, when the automatic use takes it: an "Mfro" in the weapon's place.
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;
    // The slow's time on the unit: the level's time (and the bonus), a hero's time for a hero.
    Real BuffTimeFor(const Unit& target) const;
};

}  // namespace tessera
