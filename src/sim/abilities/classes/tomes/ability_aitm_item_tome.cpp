/*
 * Gives an item spell that makes one lasting change to its owner. LoadData fixes the amount,
 * CheckUse decides whether the use is allowed, and SpellEffect leads through Use to ApplyTome,
 * which each tome overrides with its own change. Activate and DeliverEvent hand over to the
 * read-at-once functions, which may start the same use without a player's order.
 */
#include "sim/abilities/classes/tomes/ability_aitm_item_tome.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/abilities/classes/tomes/read_at_once.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

namespace {

// Both weapons.
constexpr std::uint32_t kAllWeapons = 0xFFFFFFFFu;
// The current life or mana moves with its maximum.
constexpr std::int32_t kMovesWithMaximum = 2;

}  // namespace

void AbilityAItm::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    amount = RealToInt32(LevelOneReal(row, ItemValueColumns::kAmount));
}

// The tome's refusal comes first, so a hero at the highest level gets that status before the base
// runs its own checks.
std::int32_t AbilityAItm::AbilityCanCastNow() {
    if (const std::int32_t status = CheckUse(GetCastOrderId())) return status;
    return AbilityAAsm::AbilityCanCastNow();
}

std::int32_t AbilityAItm::CheckUse(const std::uint32_t orderId) {
    if (const std::int32_t status = GetAbilityServices().AbilityHandlesOrder(*this, orderId)) return status;
    const Unit* const owner = OwnerUnit(*this);
    // Without an owner there is nobody to refuse, so the answer is 0; Use then does nothing.
    return owner != nullptr ? TomeRefusal(*owner) : 0;
}

void AbilityAItm::Use() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    ApplyTome(*owner);
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
}

std::int32_t ExperienceTomeRefusal(const Unit& owner) {
    return IsHeroAtMaxLevel(owner) ? kStatusHeroAtMaxLevel : 0;
}

// AddHeroExperience takes a gain and not a total, so the experience already held is subtracted. A
// level 3 hero with amount 2 is brought to the threshold of 3 + 2 - 1 = 4.
void AbilityAIlm::ApplyTome(Unit& owner) {
    const std::int32_t target = GetHeroXpThreshold(GetUnitLevel(owner) + amount - 1);
    AddHeroExperience(owner, target - GetHeroExperience(owner), true, false, false);
}

void AbilityAIaa::ApplyTome(Unit& owner) {
    // A unit without an attack ability gains nothing, yet Use still shows the effect on it.
    if (auto* const attack = dynamic_cast<AttackAbility*>(ResolveHandle(owner.attackAbility.Handle())))
        attack->AttackAddBaseDamageDelta(amount, kAllWeapons);
}

void AbilityAImi::ApplyTome(Unit& owner) {
    GetUnitServices().AdjustUnitMaxLife(owner, static_cast<Real>(amount), kMovesWithMaximum);
}

void AbilityAImn::ApplyTome(Unit& owner) {
    AdjustUnitTimedValue(owner, static_cast<Real>(amount), kPoolMovesWithMaximum);
}

// The amount is the gain itself, with no threshold worked out as "AIlm" does.
void AbilityAIem::ApplyTome(Unit& owner) {
    AddHeroExperience(owner, amount, true, false, false);
}

void AbilityAItm::Activate() {
    AbilityAAsm::Activate();
    ReadAtOnceWhenActive(*this);
}

// The timer event of a read at once ends here; every other event must reach the base.
void AbilityAItm::DeliverEvent(platform::objects::Event& event) {
    if (!ReadAtOnceOnEvent(*this, event)) AbilityAAsm::DeliverEvent(event);
}

TESSERA_BIND_CLASS(AbilityAItm, "AItm")
TESSERA_BIND_CLASS(AbilityAIlm, "AIlm")
TESSERA_BIND_CLASS(AbilityAIaa, "AIaa")
TESSERA_BIND_CLASS(AbilityAImi, "AImi")
TESSERA_BIND_CLASS(AbilityAImn, "AImn")
TESSERA_BIND_CLASS(AbilityAIem, "AIem")

}  // namespace tessera
