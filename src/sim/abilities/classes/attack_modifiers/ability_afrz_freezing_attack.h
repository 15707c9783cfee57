#pragma once
// "Afrz" (below "APas"): the freezing attack. Each attack its owner launches at a unit the
// ability's targets allow (one whose abilities do not claim the offer kNoOrderId) also sends a
// freezing missile "Mfrz" at it; the attack's own blow or missile goes on as it is. The missile
// freezes the unit it reaches for the level's time ("Bfrz", a stun), or renews the freeze it has,
// also when its source died meanwhile (the freeze then has no source). A frozen building site
// stops building until the freeze ends, unless the site died by then.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class AbilityAfrz : public AgentClass<AbilityAfrz, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afrz");
    static constexpr const char* kClassName = "Afrz";
    static constexpr std::uint32_t kOrderId = 0xD00E3;
    // Asked before every other launch hook; it never takes the launch.
    static constexpr std::int32_t kLaunchTier = 19;
    static constexpr std::int32_t kDurationSlot = 5;
    // How fast the freezing missile flies.
    static constexpr Real kMissileSpeed = 1000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t LaunchTier() const override { return kLaunchTier; }
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;
    // The freezing missile at the unit, when the ability may send one.
    void SendFreeze(Unit& target);
};

class MissileMfrz : public AgentClass<MissileMfrz, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mfrz");
    static constexpr const char* kClassName = "Mfrz";

    void MissileArrive() override;
};

class BuffBfrz : public AgentClass<BuffBfrz, BuffBSTN> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bfrz");
    static constexpr const char* kClassName = "Bfrz";

    // The stun for the time from the source (may be null); a building site's construction pauses.
    void FreezeApply(Unit& target, Unit* source, Real duration);
    // The stun ends; a site still alive builds on.
    void RemoveBuff() override;
};

// The unit's freeze renewed for the time from the source, or a new one put on it.
void FreezeUnit(Unit& target, Unit* source, Real duration);

}  // namespace tessera
