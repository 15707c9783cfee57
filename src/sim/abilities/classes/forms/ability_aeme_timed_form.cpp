#include "sim/abilities/classes/forms/ability_aeme_timed_form.h"

#include <iterator>

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/forms/buff_beme_timed_form.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {

namespace {

constexpr std::int32_t kLifeBonusSlot = 4;
constexpr std::int32_t kFormTimeSlot = 6;
// The flag of an image, which takes no timed buff, and the mode that raises life with a rise of
// the maximum only.
constexpr std::uint32_t kUnitFlagImage = 0x40000000;
constexpr std::int32_t kLifeWithRiseOnly = 3;

Ability* FoundAbility(const Unit& unit, const TypeCode code) {
    return dynamic_cast<Ability*>(FindAbility(unit, code, false, false, true, false));
}

bool IsFormBAbility(const TypeCode code) {
    for (const TypeCode formB : AbilityAEme::kFormBAbilities) {
        if (code == formB) return true;
    }
    return false;
}

}  // namespace

void AbilityAEme::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAmor::AbilityLoadData(unit, row);
    holdsPending = true;
}

void AbilityAEme::OnAdded() {
    // A unit made in the alternate form enters it here: the three are then given the enabling of
    // that form by ApplyFormEnables, from the hold they take first.
    if (holdsPending) {
        holdsPending = false;
        if (Unit* const owner = OwnerUnitOfAbility()) HoldFormBAbilities(*owner, true);
    }
    AbilityAmor::OnAdded();
}

void AbilityAEme::OnRemoval() {
    // The normal form's hold goes with the morph; the alternate form's enabling is gone already
    // or goes with the change back the removal runs.
    if (Unit* const owner = OwnerUnitOfAbility(); owner != nullptr && (flags & kFlagFormBApplied) == 0)
        HoldFormBAbilities(*owner, false);
    AbilityAmor::OnRemoval();
}

void AbilityAEme::HoldFormBAbilities(Unit& owner, const bool hold) {
    for (const TypeCode code : kFormBAbilities) {
        Ability* const ability = FoundAbility(owner, code);
        if (ability == nullptr) continue;
        if (hold) {
            ability->AbilityAddDisable(true, 1);
        } else {
            ability->AbilityRemoveDisable(true, 1);
        }
    }
}

void AbilityAEme::OnEnterFormB() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const Real time = (owner->unitFlags & kUnitFlagImage) != 0 ? kRealZero : LevelValue(kFormTimeSlot);
    if (time > kRealZero) {
        if (auto* const buff = dynamic_cast<BuffBEme*>(CreateAgent(BuffBEme::kTypeCode))) {
            buff->BuffAttachTo(*owner, time);
            AddAbilityAndNotify(*owner, *buff);
            // The form's own disable of the other abilities reached the buff as it joined.
            if (Ability* const shown = FoundAbility(*owner, BuffBEme::kTypeCode))
                shown->AbilityRemoveDisable(true, 1);
        }
    }
    lifeBonus.SetValue(LevelValue(kLifeBonusSlot));
    AdjustUnitMaxLife(*owner, lifeBonus.Value(), kLifeWithRiseOnly);
}

void AbilityAEme::OnLeaveFormB() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (auto* const buff = FindAbility(*owner, BuffBEme::kTypeCode, false, false, true, false))
        RemoveAbility(*owner, buff);
    AdjustUnitMaxLife(*owner, -lifeBonus.Value(), kLifeWithRiseOnly);
}

// Entering, the three leave the normal form's hold and are let through the form's disable of
// the unit's abilities, and the morph itself is held; leaving, the reverse.
void AbilityAEme::ApplyFormEnables(Unit& owner, const bool on) {
    if (on) {
        HoldFormBAbilities(owner, false);
        for (const TypeCode code : kFormBAbilities) {
            if (Ability* const ability = FoundAbility(owner, code)) ability->AbilityRemoveDisable(true, 1);
        }
        AbilityAddDisable(false, 1);
        return;
    }
    AbilityRemoveDisable(false, 1);
    for (auto code = std::rbegin(kFormBAbilities); code != std::rend(kFormBAbilities); ++code) {
        if (Ability* const ability = FoundAbility(owner, *code)) ability->AbilityAddDisable(true, 1);
    }
    HoldFormBAbilities(owner, true);
}

void AbilityAEme::OnAbilityAdded(const Agent& added) {
    AbilityAmor::OnAbilityAdded(added);
    const auto* const ability = dynamic_cast<const Ability*>(&added);
    if (ability == nullptr || (ability->flags & kAbilityFlagItem) != 0) return;
    if (!IsFormBAbility(added.GetTypeCode())) return;
    // One that joins in the normal form is held as the others are, so that its count comes out
    // even when the form is entered and left.
    if ((flags & kFlagFormBApplied) != 0) {
        const_cast<Ability*>(ability)->AbilityRemoveDisable(true, 1);
    } else if (!holdsPending) {
        const_cast<Ability*>(ability)->AbilityAddDisable(true, 1);
    }
}

TESSERA_BIND_CLASS(AbilityAEme, "AEme")

}  // namespace tessera
