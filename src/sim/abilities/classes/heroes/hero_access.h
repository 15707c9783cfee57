#pragma once
// The hero ability's side of the units code's hero functions (sim/units/abilities/hero_ability_access.h),
// installed while a game runs.

namespace tessera {

class HeroAbilityAccess;

HeroAbilityAccess& GetHeroAbilityClassAccess();

}  // namespace tessera
