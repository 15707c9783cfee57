/*
 * Works the roar in two passes: SpellEffect collects the handles of the units its search finds
 * around the caster, then RoarAt handles them one by one. RoarAt either renews the buff a unit
 * carries or builds and attaches a new one.
 */
#include "sim/abilities/classes/abilities/ability_aroa_damage_roar.h"

#include <array>
#include <vector>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/buffs/buff_broa_roar_damage.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"

namespace tessera {
namespace {

// The level values the roar reads: its share of the weapons' damage, its duration, its radius.
constexpr std::int32_t kShareValue = 1;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kRadiusValue = 7;

std::int32_t CollectUnit(Unit& unit, void* found) {
    static_cast<std::vector<ObjectHandle>*>(found)->push_back(unit.Handle());
    return 1;
}

}  // namespace

void AbilityAroa::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const Vector3 at = caster->GetPositionRef()->GetPosition();
    // The units are taken first: a buff's arrival may change what the walk holds.
    std::vector<ObjectHandle> found;
    // A flat word list: each option is followed by its operands, here radius, x and y, then flags,
    // caster and player index. That makes 4 + 4 words and the end word, 9 in all, so the array
    // size must follow any change.
    const std::array<SearchWord, 9> options = {kSearchTouchingPoint,  SearchReal(LevelValue(kRadiusValue)),
                                               SearchReal(at.x),      SearchReal(at.y),
                                               kSearchTargetAllowed,  targetFlags,
                                               SearchPointer(caster), SearchInt(caster->OwnerPlayerIndex()),
                                               kSearchEndOfOptions};
    FindUnits(&CollectUnit, &found, options);
    for (const ObjectHandle handle : found) {
        // Resolved only now, so a unit that an earlier RoarAt made unavailable is skipped.
        if (Unit* const unit = AsUnit(ResolveHandle(handle))) RoarAt(*unit);
    }
}

void AbilityAroa::RoarAt(Unit& unit) {
    if (UnitAttackAbility(unit) == nullptr) return;
    if (GetUnitServices().DispatchToAbilities(unit, GetCastOrderId(), this) != 0) return;
    // A level value of 30 with a bonus of 5 gives 35, for a new buff and a renewal alike.
    const Real lifetime = LevelValue(kDurationValue) + durationBonus.Value();
    if (auto* const carried =
            dynamic_cast<BuffBroa*>(FindAbility(unit, BuffBroa::kTypeCode, false, false, true, true))) {
        // Only the lifetime is passed on; the share given at attachment is not sent again.
        carried->BinfRenew(lifetime);
        return;
    }
    auto* const buff = dynamic_cast<BuffBroa*>(CreateAgent(BuffBroa::kTypeCode));
    if (buff == nullptr) return;
    // Attached first, so the buff has its lifetime and share before the unit's list announces it.
    buff->BinfAttach(unit, lifetime, LevelValue(kShareValue), kRealZero);
    AddAbilityAndNotify(unit, *buff);
}

TESSERA_BIND_CLASS(AbilityAroa, "Aroa")

}  // namespace tessera
