#pragma once
// What the properties pages ask of an object type: its life and mana at a hero level, its hero
// skills and the levels they allow, the game's hero level cap. Read from the object data tables;
// a type the tables do not know answers zero.

#include <cstdint>
#include <vector>

#include "base/type_code.h"

namespace tessera::placed_type_facts {

std::int32_t MaxHitPoints(TypeCode code, std::int32_t level);
std::int32_t MaxMana(TypeCode code, std::int32_t level);
// The mana a placed unit of the type starts with.
std::int32_t DefaultMana(TypeCode code);
std::int32_t MaxHeroLevel();
bool IsHero(TypeCode code);
// A hero's skills first, then the type's own abilities, without empty entries.
std::vector<TypeCode> AbilitiesOf(TypeCode code);
bool IsHeroAbility(TypeCode ability);
std::int32_t LevelCount(TypeCode ability);
std::int32_t RequiredLevel(TypeCode ability);
// The ability can be switched on and off (it has the texts of both commands).
bool HasOnOffCommand(TypeCode ability);
// Button column plus three times the row.
std::int32_t ButtonOrder(TypeCode ability);
bool CanCarryDrops(TypeCode code);

}  // namespace tessera::placed_type_facts
