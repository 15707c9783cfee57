/*
 * Runs a chain of strikes that spreads from one unit to the next, one bolt at a time. The cast
 * resets the chain's state and launches the first bolt; when a bolt lands it calls Next, which
 * searches around the unit just hit and launches another through Strike. The jump count, damage
 * factor, struck list and bolt list belong to the ability, so they describe one chain at a time.
 * The block taken at the start of the cast is given back where the chain stops, either here or in
 * the bolt's own hit.
 */
#include "sim/abilities/classes/strikes/ability_aocl_chain_bolt_spell.h"

#include <array>
#include <vector>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/strikes/effect_xocl_chain_bolt.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

namespace {

// The jumps' target classes: the spell's, without the relation bits, with 0x10000 always and the
// enemy bit when the chain began on an enemy.
constexpr std::uint32_t kRelationBits = 0xF000;
constexpr std::uint32_t kJumpAlways = 0x10000;
constexpr std::uint32_t kJumpEnemies = 0x8000;

std::int32_t CollectUnit(Unit& unit, void* context) {
    static_cast<std::vector<ObjectHandle>*>(context)->push_back(unit.Handle());
    return 1;
}

}  // namespace

void AbilityAOcl::ReleaseBolts() {
    for (std::int32_t i = 0; i < kMostStruck; ++i) {
        // A bolt that has already removed itself no longer resolves, so only its slot is cleared.
        if (auto* const bolt = dynamic_cast<TimedObjectXOcl*>(ResolveHandle(bolts[i].Handle())))
            bolt->BoltRelease();
        bolts[i].Set(nullptr, 0);
    }
}

void AbilityAOcl::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (caster == nullptr || target == nullptr) return;
    AbilityAddBlock();
    jumpCount = 0;
    damageFactor.SetValue(1.0f);
    // Bolts of the previous cast must go before the new chain starts: a pending hit would call
    // Next and continue from the new chain's count and lists.
    ReleaseBolts();
    for (std::int32_t i = 0; i < kMostStruck; ++i) struck[i].Set(nullptr, 0);
    // The target counts as friendly only when it is an ally and the second relation test is false;
    // every other combination makes this an enemy chain.
    const bool enemy = !(IsUnitAllyOf(*target, *caster) && !UnitOwnerHasRelationB(*target, *caster));
    flags = enemy ? flags | kFlagEnemyChain : flags & ~kFlagEnemyChain;
    Strike(*caster, *target);
}

void AbilityAOcl::Strike(Unit& from, Unit& to) {
    // The damage is taken before the factor drops, so the first target gets the full value. With a
    // base of 100 and a reduction of 0.25 the strikes deal 100, 75 and 56.25.
    const Real damage = LevelValue(1) * damageFactor.Value();
    damageFactor.SetValue(damageFactor.Value() * (1.0f - LevelValue(3)));
    // The 17th target cannot be recorded: a chain strikes 16 at most.
    if (jumpCount >= kMostStruck) {
        AbilityRemoveBlock();
        return;
    }
    // The target is recorded at launch, not at impact, so the count already includes it when its
    // bolt lands and asks for the next jump.
    const std::int32_t slot = jumpCount++;
    SetToLiveAgent(struck[slot], &to);
    Unit* const caster = OwnerUnitOfAbility();
    auto* const bolt = dynamic_cast<TimedObjectXOcl*>(CreateAgent(TimedObjectXOcl::kTypeCode));
    if (caster == nullptr || bolt == nullptr) {
        AbilityRemoveBlock();
        return;
    }
    bolt->BoltLaunch(from, to, damage, *caster, *this, kHitDelay, kRemovalDelay);
    SetToLiveAgent(bolts[slot], bolt);
}

bool AbilityAOcl::WasStruck(const Unit& unit) const {
    for (std::int32_t i = 0; i < jumpCount && i < kMostStruck; ++i) {
        // Compares live objects, so a recorded unit that no longer exists matches nothing.
        if (ResolveHandle(struck[i].Handle()) == &unit) return true;
    }
    return false;
}

void AbilityAOcl::Next(Unit& struckUnit) {
    Unit* const caster = OwnerUnitOfAbility();
    Unit* best = nullptr;
    // The count includes the first target. With a level value of 4, the fourth bolt finds 4 < 4
    // false and the chain ends.
    if (caster != nullptr && jumpCount < static_cast<std::int32_t>(LevelValue(2))) {
        // Target flags of 0x9001 become 0x10001 here, and 0x18001 once the chain is marked as an
        // enemy one.
        std::uint32_t mask = (targetFlags & ~kRelationBits) | kJumpAlways;
        if ((flags & kFlagEnemyChain) != 0) mask |= kJumpEnemies;
        const Vector3 at = struckUnit.GetPositionRef()->GetPosition();
        // The search is centred on the unit just struck, not on the caster, so a chain can travel
        // well beyond its first target.
        const std::array<SearchWord, 9> options = {
            kSearchTouchingPoint,  SearchReal(LevelValue(7)),
            SearchReal(at.x),      SearchReal(at.y),
            kSearchTargetAllowed,  mask,
            SearchPointer(caster), SearchInt(caster->OwnerPlayerIndex()),
            kSearchEndOfOptions};
        // Handles are collected first and resolved one by one below, so a unit that disappears
        // while earlier candidates are being tested is skipped instead of being reached through a
        // stale pointer.
        std::vector<ObjectHandle> found;
        FindUnits(&CollectUnit, &found, options);
        Real bestDistance = 0;
        for (const ObjectHandle handle : found) {
            auto* const unit = dynamic_cast<Unit*>(ResolveHandle(handle));
            if (unit == nullptr || unit == &struckUnit || WasStruck(*unit)) continue;
            if (!GameRelationQuery(*caster, *unit, 0, 4)) continue;
            // A nonzero answer from the candidate's own abilities takes it out of the choice.
            if (GetUnitServices().DispatchToAbilities(*unit, GetOrderId(), this) != 0) continue;
            const Real distance = struckUnit.position.GetDistanceToPoint(
                unit->GetPositionRef()->GetPosition().x, unit->GetPositionRef()->GetPosition().y);
            // An earlier candidate keeps its place on equal distance.
            if (best == nullptr || distance < bestDistance) {
                best = unit;
                bestDistance = distance;
            }
        }
    }
    // The chain holds the spell's block from its start to its end, once.
    if (best != nullptr) {
        Strike(struckUnit, *best);
        return;
    }
    AbilityRemoveBlock();
}

TESSERA_BIND_CLASS(AbilityAOcl, "AOcl")

}  // namespace tessera
