#include "sim/abilities/classes/abilities/ability_aeat_eat_widget.h"

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// The disable kind the channel holds the owner's abilities with.
constexpr std::int32_t kHoldKind = 0;

Real LevelOneCell(const AbilityDataRow& row, const char* const (&columns)[3]) {
    return GetAbilityServices().GetRowReal(&row, PickLevelValue(1, columns));
}

}  // namespace

void AbilityAeat::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    // Read from level 1 only: a later level changes none of them.
    eatValue.SetValue(LevelOneCell(row, ability_columns::kDataA));
    eatCastPoint.SetValue(LevelOneCell(row, ability_columns::kDataB));
    eatChannelTime.SetValue(LevelOneCell(row, ability_columns::kDataC));
    SetCastDelays();
}

void AbilityAeat::SetCastDelays() {
    castPoint.SetValue(eatCastPoint.Value());
    castBackswing.SetValue(eatChannelTime.Value());
}

bool AbilityAeat::AbilityCostCheck(bool* const showAnyway) {
    const bool affordable = AbilityAAsm::AbilityCostCheck(showAnyway);
    SetCastDelays();
    return affordable;
}

void AbilityAeat::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const target = dynamic_cast<Widget*>(CastTarget());
    if (owner == nullptr || target == nullptr) return;
    const platform::objects::RefPtr<Agent> keep(target);
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
    target->SetLife(kRealZero);
    if (IsEating()) return;
    flags |= kFlagEating;
    AbilityAddBlock();
    // Lowered first, so that the hold of every ability leaves this one where it was.
    AbilityRemoveDisable(false, 1);
    ChangeAbilityDisableCount(*owner, kHoldKind, false, true);
}

void AbilityAeat::OnCastInterrupted() {
    AbilityAAsm::OnCastInterrupted();
    Unit* const owner = OwnerUnitOfAbility();
    // Cleared here, so that a second end of the same channel lets nothing go twice.
    if (IsEating() && owner != nullptr) {
        flags &= ~kFlagEating;
        ChangeAbilityDisableCount(*owner, kHoldKind, false, false);
        AbilityAddDisable(false, 1);
        AbilityRemoveBlock();
    }
    GetAbilityServices().AbilityRelease(*this);
}

void AbilityAeat::AbilityCastEnded(const bool reachedEnd) {
    if (reachedEnd) {
        if (Unit* const owner = OwnerUnitOfAbility()) owner->AddLife(eatValue.Value());
    }
    AbilityAAsm::AbilityCastEnded(reachedEnd);
}

TESSERA_BIND_CLASS(AbilityAeat, "Aeat")

}  // namespace tessera
