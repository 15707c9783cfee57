#pragma once
// "Apts" (below "APas"): a passive that takes its owner's attack launches over. The attack throws
// an "Mpts" (below "B-Ar") in the weapon's place, with the weapon's hit, art and blast; where it
// lands it leaves a "uplg" unit of the thrower's player for the level's duration, whose damaging
// aura hurts in the thrower's name and whose timed life ("Bplg") ends it. A duration of 0 leaves
// nothing, though the missile is still the ability's. Disabled, or failing its availability
// check, the ability leaves the weapon its own missile.
//
// "Mpts" fields, after the arc missile's: lifetime, launcherFlag and ownerPlayer (the thrower's
// player, so that a unit is left for it after the thrower is gone).

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/arc_missiles.h"

namespace tessera {

class Unit;

class AbilityApts : public AgentClass<AbilityApts, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Apts");
    static constexpr const char* kClassName = "Apts";
    static constexpr std::uint32_t kOrderId = 0xD00E2;
    // The last of the launch tiers: the abilities that only follow a launch have seen it.
    static constexpr std::int32_t kLaunchTier = 21;
    // The owner's ability lock, handed to the unit left.
    static constexpr std::uint32_t kOwnerFlagLocked = 0x40000000;
    static constexpr std::int32_t kDurationSlot = 5;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t LaunchTier() const override { return kLaunchTier; }
    // Throws its missile at the target, or at the ground point, in the weapon's place.
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;
};

class MissileMpts : public AgentClass<MissileMpts, ArcMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mpts");
    static constexpr const char* kClassName = "Mpts";
    static constexpr TypeCode kLeftUnitType = CodeFromString("uplg");
    // The creation flag of a unit left by a locked thrower.
    static constexpr std::uint32_t kLockedCreation = 0x10000;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("lifetime", self.lifetime);
        v("launcherFlag", self.launcherFlag);
        v("ownerPlayer", self.ownerPlayer);
    }

    // Leaves its unit where it is, then lands the arc missile's blast.
    void MissileArrive() override;
    // The unit left at (x, y), its aura in the thrower's name; null when none was made.
    Unit* LeaveUnit(Real x, Real y);

    RealMember lifetime;
    std::uint32_t launcherFlag = 0;
    std::int32_t ownerPlayer = 0;
};

}  // namespace tessera
