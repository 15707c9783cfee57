#pragma once
// The ability services a running game installs (InstallAbilityFramework) where the defaults do the
// least: a data row's values are read from the row, and a spell that takes effect shows its
// caster art on its caster and plays its effect sound there.

#include "sim/abilities/base/ability_services.h"

namespace tessera {

class GameAbilityServices final : public AbilityServices {
  public:
    Real GetRowReal(const AbilityDataRow* row, const char* column) override;
    // Every caster art of the ability's interface record, at the attachment point its caster
    // tags name, then the record's effect sound at the unit. An effect is made whether or not
    // the unit's model has such a point: a machine without models makes the same objects.
    void AttachSecondEffectToUnit(Ability& ability, Unit& unit) override;
    void PlayAbilityEffectSound(Ability& ability, Unit& unit) override;
};

GameAbilityServices& GetGameAbilityServices();

}  // namespace tessera
