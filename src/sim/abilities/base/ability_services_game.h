#pragma once
// The ability services a running game installs (the game's hooks, layer_hooks.cpp) where the
// defaults do the least: a data row's values are read from the row, a spell that takes effect shows its
// caster art on its caster and plays its effect sound there, and an ability's effect art shows on the unit it
// is attached to, and its shots fly its own missile art.

#include "sim/abilities/base/ability_services.h"

namespace tessera {

class GameAbilityServices final : public AbilityServices {
  public:
    Real GetRowReal(const AbilityDataRow* row, const char* column) override;
    // Every caster art of the ability's interface record, at the attachment point its caster
    // tags name, then the record's effect sound at the unit. An effect is made whether or not
    // the unit's model has such a point: a machine without models makes the same objects.
    void AttachSecondEffectToUnit(Ability& ability, Unit& unit) override;
    // The effect art of the ability's level at the attachment point its effect tags name. Art
    // whose model is not among the game's data is skipped, so data that names art nobody made
    // costs nothing; every participant has the same data and so makes the same objects. A
    // buff keeps its art until it releases its effects; any other ability's art plays once.
    void AttachAbilityEffectToUnit(Ability& ability, Unit& unit) override;
    void PlayAbilityEffectSound(Ability& ability, Unit& unit) override;
    // The interface record's string for the ability's level (its missile art), "" without one.
    const char* GetAbilityUIString(Ability& ability) override;
};

GameAbilityServices& GetGameAbilityServices();

}  // namespace tessera
