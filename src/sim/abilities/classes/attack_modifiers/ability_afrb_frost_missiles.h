#pragma once
// "Afrb" (below "abil"): frost shells and frost splash missiles. A shot of its owner's artillery
// ("B-Ar" shells) or splash weapon ("B-Ms" missiles) at a widget flies as the frost form of the
// weapon's missile: "Rfrb" or "Mfrb", which land as their bases do and then slow every unit of
// the ability's targets that the blast reached by frost ("Bfro", renewed on a unit that has it)
// for the level's time, fixed at the launch (a hero's time when the shot was aimed at a hero).
// A unit whose abilities claim the offer kNoOrderId is spared; with its source gone, only the
// "Mfrb"'s own target is still slowed. A shot at the ground, a disabled ability or one whose cost
// check fails leaves the weapon's own missile.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/arc_missiles.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class AbilityAfrb : public AgentClass<AbilityAfrb, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afrb");
    static constexpr const char* kClassName = "Afrb";
    // After every other launch hook.
    static constexpr std::int32_t kLaunchTier = 21;

    std::int32_t LaunchTier() const override { return kLaunchTier; }
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;
    // The slow's time on the unit a shot is aimed at.
    Real FrostTimeFor(const Agent* target) const;
};

// The frost fields both missiles add, and their step on what the blast reached.
struct FrostCarried {
    template <typename Self, typename Visitor>
    static void Fields(Self& self, Visitor& v) {
        v("frostTargetFlags", self.frostTargetFlags);
        v("frostDuration", self.frostDuration);
        v("frostOrderId", self.frostOrderId);
        v("frostAbility", self.frostAbility);
    }

    std::uint32_t frostTargetFlags = 0;
    RealMember frostDuration;
    std::uint32_t frostOrderId = 0;
    AgentHandleField frostAbility;
};

class MissileRfrb : public AgentClass<MissileRfrb, ArcMissile>, public FrostCarried {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Rfrb");
    static constexpr const char* kClassName = "Rfrb";
    // The attacker was under the ability lock at the launch.
    static constexpr std::uint32_t kFlagLockedSource = 0x8;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        FrostCarried::Fields(self, v);
    }
    void MissileArrive() override;
};

class MissileMfrb : public AgentClass<MissileMfrb, SplashMissile>, public FrostCarried {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mfrb");
    static constexpr const char* kClassName = "Mfrb";
    static constexpr std::uint32_t kFlagLockedSource = 0x4;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        FrostCarried::Fields(self, v);
    }
    void MissileArrive() override;
};

}  // namespace tessera
