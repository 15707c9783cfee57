#pragma once
// "AHhb" (below "AAsm"): a unit spell that heals or harms its target at once, by how the caster's
// player stands towards it and whether it is undead: a living unit of the caster's side is healed
// by the amount (value 1), an undead enemy takes half of it; other targets are refused.

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Agent;
class Unit;

// What the spell does to a target: heal, harm, or nothing (refused).
enum class HealOrHarm : std::int32_t { kHarm = -1, kRefuse = 0, kHeal = 1 };

// The rule for the caster's owner and the target: indexed by 4 x enemy + 2 x the caster's player
// controls it + undead.
using HealOrHarmRules = std::array<HealOrHarm, 8>;
HealOrHarm HealOrHarmFor(const HealOrHarmRules& rules, const Unit& caster, const Unit& target);
// The target check by the rules: a refused target answers `refused`, one to be harmed that cannot
// be 135, one to be healed that is an image 147 and one at full life 26.
std::int32_t HealOrHarmTargetStatus(const HealOrHarmRules& rules, std::int32_t refused, const Unit& caster,
                                    const Unit& unit);

class AbilityAHhb : public AgentClass<AbilityAHhb, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHhb");
    static constexpr const char* kClassName = "AHhb";
    static constexpr std::uint32_t kOrderId = 0xD007C;
    static constexpr std::uint32_t kTargetKinds = 0x2140008;
    static constexpr std::int32_t kStatusRefused = 51;
    static constexpr std::int32_t kStatusUnharmable = 135;
    static constexpr std::int32_t kStatusImage = 147;
    static constexpr std::int32_t kStatusLifeFull = 26;
    static constexpr std::uint32_t kHarmKind = 0x2000;
    static const HealOrHarmRules kRules;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.useTimer);
    }

    // Started by the computer player's use of the spell; saved with it.
    TimerMember useTimer;
};

// "MUdc" (below "B-Mi"): the coil of "AUdc"; its launch value is what it carries: above 0 the hit
// it deals where it lands, below 0 the life it gives.
class MissileMUdc : public AgentClass<MissileMUdc, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MUdc");
    static constexpr const char* kClassName = "MUdc";

    void MissileArrive() override;
};

// "AUdc" (below "AAsm"): the same choice by rules of its own, sent as a coil: an undead unit of the
// caster's side is healed by the amount, a living enemy takes half of it where the coil lands.
class AbilityAUdc : public AgentClass<AbilityAUdc, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUdc");
    static constexpr const char* kClassName = "AUdc";
    static constexpr std::uint32_t kOrderId = 0xD00FE;
    static constexpr std::int32_t kStatusRefused = 52;
    // World units a second; the ability data gives no speed.
    static constexpr Real kCoilSpeed = 900;
    static const HealOrHarmRules kRules;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return AbilityAHhb::kTargetKinds; }
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;
};

}  // namespace tessera
