#pragma once
// What a unit's hero functions ask of its hero ability ("AHer"): the hero's level, experience and
// attributes live in the ability, which the ability framework owns and installs its access for
// through a port. The defaults keep nothing: until one is installed a hero ability
// reads as having no values, and changes go nowhere.

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/port.h"

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Agent;
class Unit;
struct HeroInitRecord;

struct HeroValues {
    // The level less 1: 0 for a level-1 hero.
    std::int32_t level = 0;
    std::int32_t experience = 0;
    std::array<std::int32_t, 3> base{};
    std::array<Real, 3> gain{};
    // While nonzero the hero gains no experience.
    std::int32_t xpSuspended = 0;
};

class HeroAbilityAccess {
  public:
    virtual ~HeroAbilityAccess() = default;
    // Sets a new hero ability up for its unit from the type's hero record; false when the
    // ability is none this access knows (the unit's set-up then only hangs it under the unit).
    virtual bool SetUp(Agent& /*hero*/, Unit& /*unit*/, const HeroInitRecord& /*record*/) { return false; }
    // The hero's values; false when the ability keeps none.
    virtual bool Read(const Agent& /*hero*/, HeroValues& /*out*/) { return false; }
    // Adds delta to attribute 0, 1 or 2 (flag passed on) and updates the hero.
    virtual void ChangeAttribute(Agent& /*hero*/, int /*attribute*/, std::int32_t /*delta*/,
                                 std::int32_t /*flag*/) {}
    // The hero ability's experience rule.
    virtual void AddExperience(Agent& /*hero*/, std::int32_t /*amount*/, bool /*showEffect*/, bool /*quiet*/,
                               bool /*scaled*/) {}
    virtual void SetXpSuspended(Agent& /*hero*/, std::int32_t /*value*/) {}
    virtual void LearnSkill(Agent& /*hero*/, TypeCode /*skill*/) {}
    // The level (0-based) of an ability of the unit.
    virtual std::int32_t AbilityLevel(const Agent& /*ability*/) { return 0; }
    // What the hero ability adds to the base speed of its unit's move ability when that is set up.
    virtual Real MoveSpeedBonus(const Agent& /*hero*/) { return 0; }
    // The hero's proper name into the buffer; false (an empty text) when it has none.
    virtual bool ProperName(const Agent& /*hero*/, char* buffer, std::size_t size) {
        if (buffer != nullptr && size != 0) buffer[0] = '\0';
        return false;
    }
};

// The ability framework installs its access while a game runs (base/port.h).
using HeroAbilityAccessPort = Port<HeroAbilityAccess>;
inline HeroAbilityAccess& GetHeroAbilityAccess() {
    return HeroAbilityAccessPort::Get();
}

}  // namespace tessera
