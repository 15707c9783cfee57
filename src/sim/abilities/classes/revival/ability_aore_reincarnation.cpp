/*
 * Starts a reincarnation for a dying unit in three ways that share MayReincarnate and
 * StartReincarnation. Each RunPhase first tests the unit and its means to pay, then creates the
 * effect that carries the delay, and pays only once that effect exists. AOre and ACrn pay with the
 * unit's pool and a cooldown, AIrc with a charge of the item that carries it.
 */
#include "sim/abilities/classes/revival/ability_aore_reincarnation.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/revival/effect_xore_reincarnation.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// The ground the risen unit must stand on (the summons' kind).
constexpr std::uint8_t kReincarnationPathKind = 2;
constexpr std::int32_t kStatusNotCast = 170;
constexpr std::int32_t kDelaySlot = 1;
// The slots an inventory has.
constexpr std::int32_t kInventorySlots = 6;

}  // namespace

bool MayReincarnate(const Unit& owner) {
    if ((owner.unitFlags & kUnitFlagNoHero) != 0) return false;
    if ((owner.Flags() & kAgentFlagOutOfWorld) != 0) return false;
    // One pending reincarnation blocks another, so a unit with several of these abilities does not
    // start or pay for a second.
    if (HasPendingReincarnation(owner)) return false;
    // Without a path grid there is no ground to test, and the place counts as good.
    if (GetPathGrid() == nullptr) return true;
    const Vector3 at = const_cast<Unit&>(owner).GetPositionRef()->GetPosition();
    return IsPointPathableHigh(Vector2{at.x, at.y}, kReincarnationPathKind, nullptr);
}

bool StartReincarnation(Unit& owner, const Real delay, const TypeCode source) {
    Agent* const made = CreateAgent(EffectXOre::kTypeCode);
    auto* const effect = dynamic_cast<EffectXOre*>(made);
    if (effect == nullptr) {
        // An agent of an unexpected class is removed again rather than left in the world with no
        // owner.
        if (made != nullptr) RemoveAgent(made);
        return false;
    }
    effect->Start(owner, delay, source);
    return true;
}

std::int32_t AbilityAOre::CheckOrderForm(const std::uint32_t /*orderId*/) {
    // Refuses whatever the order, since the ability acts through RunPhase and not by being cast.
    return kStatusNotCast;
}

bool AbilityAOre::CanPayForReincarnation() {
    return disableCount <= 0 && AbilityCostCheck(nullptr) && AbilityHasPool(true) &&
           (flags & kFlagCoolingDown) == 0;
}

void AbilityAOre::BeginReincarnation(Unit& owner) {
    // Leaving here on failure keeps the pool and the cooldown untouched.
    if (!StartReincarnation(owner, LevelValue(kDelaySlot), code)) return;
    UnitSpendPool(owner, static_cast<Real>(LevelCost()));
    const Real cooldownTime = LevelCooldown();
    if (cooldownTime > kRealZero) AbilityStartCooldown(cooldownTime);
    PlayUnitAnimTaskNow(owner);
}

void AbilityAOre::RunPhase() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !CanPayForReincarnation() || !MayReincarnate(*owner)) return;
    BeginReincarnation(*owner);
}

void AbilityACrn::RunPhase() {
    Unit* const owner = OwnerUnitOfAbility();
    // On ground that cannot carry it, or already held, nothing at all happens here.
    if (owner == nullptr || !MayReincarnate(*owner)) return;
    // Unlike AOre, a unit that cannot pay does not simply return: its corpse is removed and it
    // starts to dissolve.
    if (CanPayForReincarnation()) {
        BeginReincarnation(*owner);
        return;
    }
    PlayUnitAnimTaskNow(*owner);
    CreateUnitTask(*owner, kTaskRemoveCorpse);
    CreateUnitTask(*owner, kTaskStartDissolve);
}

Item* AbilityAIrc::CarryingItem() {
    // The remembered item is used while its handle resolves. Otherwise the owner's slots are
    // searched for the item whose ability list holds this very object, and the find is stored for
    // the next call.
    if (auto* const kept = dynamic_cast<Item*>(ResolveHandle(item.Handle()))) return kept;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return nullptr;
    for (std::int32_t slot = 0; slot < kInventorySlots; ++slot) {
        auto* const candidate = dynamic_cast<Item*>(GetUnitItemInSlot(*owner, slot));
        if (candidate == nullptr) continue;
        for (std::int32_t n = 0; n < candidate->abilities.count; ++n) {
            if (ResolveHandle(candidate->abilities[n].Handle()) != this) continue;
            SetToLiveAgent(item, candidate);
            return candidate;
        }
    }
    return nullptr;
}

void AbilityAIrc::RunPhase() {
    Unit* const owner = OwnerUnitOfAbility();
    Item* const carried = CarryingItem();
    // Only a count of exactly 0 refuses for want of charges; the pool and cooldown tests of
    // CanPayForReincarnation are not made for the item form.
    if (owner == nullptr || carried == nullptr || carried->charges == 0 || !MayReincarnate(*owner)) return;
    if (!StartReincarnation(*owner, LevelValue(kDelaySlot), code)) return;
    // Spent after the start succeeded, so a failed start costs no charge.
    ItemUseCharge(*carried);
    PlayUnitAnimTaskNow(*owner);
}

TESSERA_BIND_CLASS(AbilityAOre, "AOre")
TESSERA_BIND_CLASS(AbilityACrn, "ACrn")
TESSERA_BIND_CLASS(AbilityAIrc, "AIrc")

}  // namespace tessera
