#include "sim/abilities/autouse/item_use_triggers.h"

#include <algorithm>
#include <array>

#include "sim/abilities/autouse/computer_unit_facts.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/healing/item_heals.h"
#include "sim/abilities/classes/items/ability_aipm_item_invulnerability.h"
#include "sim/abilities/classes/items/ability_aire_item_restore.h"
#include "sim/abilities/classes/summons/ability_aifg_summon_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

constexpr Real kAmountSlack = 0.001f;
// The stone skin waits for a hit that finds its carrier this low.
constexpr Real kNearlyDead = 100;
// The sentinel is called once the carrier is this low.
constexpr Real kCallSentinelLife = 250;
// The carrier is already out of harm's way (its hide count is raised).
constexpr std::uint32_t kStatusHidden = 0x8;
// Owner indexes from here on are the neutral players.
constexpr std::int32_t kFirstNeutralOwner = 12;
// A caster hero worth an answer: this much mana and a level above this.
constexpr Real kCasterMana = 50;
constexpr std::int32_t kCasterLevel = 2;
// What keeps spells off a caster: shells, forms, shields and walks (exactly these), and immunity.
constexpr std::array<TypeCode, 4> kSpellProofBuffs = {CodeFromString("Bams"), CodeFromString("BHav"),
                                                      CodeFromString("BHds"), CodeFromString("BOwk")};
constexpr TypeCode kSpellImmunity = CodeFromString("Amim");

bool MissingAtLeast(const Unit& owner, const Real amount) {
    return owner.GetLifeMaximum() - owner.GetLife() >= amount - kAmountSlack;
}

bool EnemySource(const Unit& owner, const Unit* const source) {
    return source != nullptr && !IsUnitAllyOf(owner, *source);
}

bool BadlyHurt(const Unit& owner) {
    const Real maximum = owner.GetLifeMaximum();
    const Real ratio = maximum == kRealZero ? kRealZero : owner.GetLife() / maximum;
    return ratio < kLowLifeRatio || owner.GetLife() < kLowLife;
}

// An enemy that does not see through the carrier's cover leaves it badly hurt.
bool HurtUnseen(const Unit& owner, const Unit* const source) {
    if (source == nullptr || (owner.unitFlags & Unit::kFlagFaded) != 0) return false;
    const Real fade = owner.fadeValue.GetValue();
    if (fade > kAmountSlack || fade < -kAmountSlack) return false;
    return BadlyHurt(owner) && !IsUnitAllyOf(owner, *source) &&
           !IsUnitDetectedByPlayer(owner, source->ownerIndex);
}

Real MoveSpeed(const Unit& unit) {
    const auto* const move = dynamic_cast<const AbilityAmov*>(UnitMoveAbility(unit));
    return move != nullptr ? move->GetMoveSpeed() : kRealZero;
}

// A faster enemy that the carrier's weapons cannot reach.
bool Outpaced(const Unit& owner, Unit* const source) {
    if (!EnemySource(owner, source)) return false;
    auto* const attack = dynamic_cast<Ability*>(UnitAttackAbility(owner));
    if (attack != nullptr &&
        attack->CanDoTargetOrder(move_plan::kEngageMove, owner.ownerIndex, source) == order_status::kAccepted)
        return false;
    if (dynamic_cast<const AbilityAmov*>(UnitMoveAbility(owner)) == nullptr ||
        dynamic_cast<const AbilityAmov*>(UnitMoveAbility(*source)) == nullptr)
        return false;
    return MoveSpeed(owner) < MoveSpeed(*source);
}

// A player's unit attacks one of the carrier's friends.
bool FriendAttackedByPlayer(const Unit& owner, const Unit* const attacker, const Unit& victim) {
    return attacker != nullptr && attacker->ownerIndex < kFirstNeutralOwner && &victim != &owner &&
           !IsUnitAllyOf(victim, *attacker);
}

bool SpellProof(const Unit& unit) {
    const bool shielded = std::any_of(
        kSpellProofBuffs.begin(), kSpellProofBuffs.end(),
        [&](const TypeCode code) { return FindAbility(unit, code, false, false, true, false) != nullptr; });
    return shielded || FindAbility(unit, kSpellImmunity, true, false, true, true) != nullptr;
}

// An enemy caster hero that spells can reach attacks one of the carrier's friends.
bool CasterHeroAtFriend(const Unit& owner, const Unit* const attacker, const Unit& victim) {
    if (attacker == nullptr || !IsUnitHero(*attacker)) return false;
    if (attacker->mana.GetValue() < kCasterMana || GetUnitLevel(*attacker) <= kCasterLevel) return false;
    return UnitOwnerHasRelationC(owner, victim.ownerIndex) && IsUnitEnemyOf(owner, *attacker) &&
           !SpellProof(*attacker);
}

}  // namespace

bool ItemUseWanted(const Ability& item, const Unit& owner, Unit* const attacker, const Unit& victim) {
    const TypeCode code = item.GetTypeCode();
    // The attacks the carrier hears of.
    if (code == AbilityAIha::kTypeCode) return FriendAttackedByPlayer(owner, attacker, victim);
    if (code == AbilityAIfh::kTypeCode) return CasterHeroAtFriend(owner, attacker, victim);
    // The hits on the carrier.
    if (&victim != &owner) return false;
    if (code == AbilityAIhe::kTypeCode)
        return MissingAtLeast(owner, static_cast<const AbilityAIhe&>(item).healAmount.Value());
    if (code == AbilityAIre::kTypeCode)
        return MissingAtLeast(owner, static_cast<const AbilityAIre&>(item).lifeAmount.Value());
    if (code == AbilityAIpm::kTypeCode)
        return (owner.statusWord & kStatusHidden) == 0 && !(owner.GetLife() > kNearlyDead) &&
               EnemySource(owner, attacker);
    if (code == AbilityAIfs::kTypeCode) return HurtUnseen(owner, attacker);
    // Whoever hit: only the carrier's life counts.
    if (code == AbilityAIfr::kTypeCode) return !(owner.GetLife() > kCallSentinelLife);
    if (code == AbilityAIfd::kTypeCode) return Outpaced(owner, attacker);
    return false;
}

bool ItemUseHeardAttacker(Ability& item, Unit& owner, Unit* const attacker, const Unit& victim) {
    constexpr std::array<TypeCode, 8> kItemSpells = {
        AbilityAIhe::kTypeCode, AbilityAIre::kTypeCode, AbilityAIpm::kTypeCode, AbilityAIfs::kTypeCode,
        AbilityAIfr::kTypeCode, AbilityAIfd::kTypeCode, AbilityAIha::kTypeCode, AbilityAIfh::kTypeCode};
    if (std::find(kItemSpells.begin(), kItemSpells.end(), item.GetTypeCode()) == kItemSpells.end())
        return false;
    // All of them are item spells (below "AAsm").
    auto& spell = static_cast<AbilityAAsp&>(item);
    if (spell.AbilityCanCastNow() != 0 || !ItemUseWanted(item, owner, attacker, victim)) return true;
    if (Order* const use = CreateOrder(spell.GetCastOrderId(), owner.ownerIndex))
        ExecuteOrderInstantly(owner, use);
    return true;
}

}  // namespace tessera
