/*
 * Raises dead units around the caster. FindRaiseCandidates searches the level's area and keeps the
 * handles of the units that RaiseStatus accepts; RaiseDead takes the first of the sorted list and
 * hands them one by one to RaiseOneUnit, which revives the unit and ends with GiveRaisedBuff.
 * AbilityCanCastNow runs the same search unsorted, so the check before the cast and the cast
 * itself go by the same conditions.
 */
#include "sim/abilities/classes/abilities/ability_auan_raise_dead.h"

#include <algorithm>
#include <array>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/raise/buff_buan_raised_timed_life.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_revival.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

constexpr TypeCode kCorpseMarkerCode = CodeFromString("Agyc");
// A raised unit counts for its owner's supply again, as it did before it died.
constexpr std::uint32_t kRaisedBooking = kReviveUseSupply | kReviveProvideSupply;
// The ground-height selector of the caster's own ground.
constexpr int kCasterGround = -1;

// The top byte of the type code is its first character, and a capital there marks a hero: 0x48
// ('H') is one, 0x68 ('h') is not.
bool IsHeroType(const Unit& unit) {
    const char first = static_cast<char>(unit.typeRecord >> 24);
    return first >= 'A' && first <= 'Z';
}

struct CandidateSearch {
    const AbilityAUan* spell = nullptr;
    std::int32_t casterPlayer = -1;
    bool withDistances = false;
    Vector3 center{};
    std::vector<RaiseCandidate>* found = nullptr;
};

// Called by the unit search for a unit it found. It returns 1 for a refused unit as well as for a
// kept one, so the result tells nothing about the choice.
std::int32_t CollectCandidate(Unit& unit, void* context) {
    auto& search = *static_cast<CandidateSearch*>(context);
    if (search.spell->RaiseStatus(unit) != 0) return 1;
    RaiseCandidate candidate;
    candidate.unit = unit.Handle();
    candidate.typeLevel = GetUnitTypeLevel(static_cast<TypeCode>(unit.typeRecord));
    candidate.casterOwned = unit.OwnerPlayerIndex() == search.casterPlayer;
    // Squared distances order units just as real ones would, so no root is taken: offsets of 3, 4
    // and 0 give 25. Without distances the field stays zero.
    if (search.withDistances) {
        const Vector3 at = unit.GetPositionRef()->GetPosition();
        const Real dx = at.x - search.center.x;
        const Real dy = at.y - search.center.y;
        const Real dz = at.z - search.center.z;
        candidate.squaredDistance = dx * dx + dy * dy + dz * dz;
    }
    search.found->push_back(candidate);
    return 1;
}

}  // namespace

std::int32_t AbilityAUan::RaiseStatus(const Unit& unit) const {
    // Tested before the hero rule, so a hero that was raised before reports 104, not 136.
    if ((unit.unitFlags & kUnitFlagRaisedBefore) != 0) return kStatusRaisedBefore;
    if (IsHeroType(unit)) return kStatusHero;
    return 0;
}

std::vector<RaiseCandidate> AbilityAUan::FindRaiseCandidates(const bool withDistances) {
    std::vector<RaiseCandidate> found;
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return found;
    CandidateSearch search;
    search.spell = this;
    search.casterPlayer = caster->OwnerPlayerIndex();
    search.withDistances = withDistances;
    search.found = &found;
    const Vector3 at = caster->GetPositionRef()->GetPosition();
    search.center = {at.x, at.y, kRealZero};
    // The height serves the distances only; without them the center's z stays zero and
    // CollectCandidate never reads it.
    if (withDistances) search.center.z = GetUnitHeightAt(*caster, at.x, at.y, nullptr, kCasterGround, false);
    // The list is read by position: the radius, x and y must follow kSearchTouchingPoint in this
    // order, and the end word must stay last.
    const std::array<SearchWord, 10> options = {kSearchTouchingPoint,  SearchReal(LevelValue(kAreaSlot)),
                                                SearchReal(at.x),      SearchReal(at.y),
                                                kSearchTargetAllowed,  targetFlags,
                                                SearchPointer(caster), SearchInt(-1),
                                                kSearchRefusingOnly,   kSearchEndOfOptions};
    // The callback writes into the local list through the search's pointer, so both must outlive
    // this call.
    GetUnitServices().FindUnitsWithOptions(&CollectCandidate, &search, options);
    if (!withDistances) return found;
    // Every key but the last may tie; the handle index never does, so the order is total.
    const bool ownFirst = RaisePrefersOwnUnits() != 0;
    // With ownFirst off, a level 5 unit at squared distance 900 comes before a level 3 unit at
    // 100; of two level 5 units the one at 400 beats the one at 900, and on a tie the higher
    // handle index wins.
    std::sort(found.begin(), found.end(), [ownFirst](const RaiseCandidate& a, const RaiseCandidate& b) {
        if (ownFirst && a.casterOwned != b.casterOwned) return a.casterOwned;
        if (a.typeLevel != b.typeLevel) return a.typeLevel > b.typeLevel;
        if (a.squaredDistance != b.squaredDistance) return a.squaredDistance < b.squaredDistance;
        return a.unit.index > b.unit.index;
    });
    return found;
}

std::int32_t AbilityAUan::AbilityCanCastNow() {
    if (const std::int32_t status = AbilityAAsm::AbilityCanCastNow()) return status;
    // Only whether the list is empty matters, so the search skips the distances and the sort.
    return FindRaiseCandidates(false).empty() ? MaskTypeStatus(targetFlags) : 0;
}

void AbilityAUan::RaiseDead() {
    const auto most = static_cast<std::int32_t>(LevelValue(kDataASlot));
    if (OwnerUnitOfAbility() == nullptr) return;
    const std::vector<RaiseCandidate> candidates = FindRaiseCandidates(true);
    // The test for a positive number comes before the cast to an unsigned type, where -1 would
    // turn into a huge count. A limit of 6 with 4 candidates raises 4.
    const std::size_t count = most > 0 ? std::min(candidates.size(), static_cast<std::size_t>(most)) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        // An earlier raise may have ended a later candidate.
        auto* const unit = dynamic_cast<Unit*>(ResolveHandle(candidates[i].unit));
        if (unit != nullptr) RaiseOneUnit(*unit);
    }
}

void AbilityAUan::RaiseOneUnit(Unit& unit) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    // The corpse marker goes before the unit is placed and revived; a unit without one is raised
    // all the same.
    if (UnitOwnedAgent* const marker = FindAbility(unit, kCorpseMarkerCode)) RemoveAbility(unit, marker);
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    Real x = at.x;
    Real y = at.y;
    PlaceUnitAtPoint(unit, x, y, 1, true, -1);
    const bool forCaster = RaiseForCaster() != 0;
    std::int32_t owner = unit.OwnerPlayerIndex();
    if (forCaster) {
        // The flag is set before the revival, so ReviveUnit already sees a unit marked as raised
        // for the caster.
        unit.unitFlags |= kUnitFlagRaisedForCaster;
        owner = caster->OwnerPlayerIndex();
    }
    // A corpse holds no life: a life of 0 revives at the maximum either way; only the whole
    // raise fills the mana too.
    const Real mana = forCaster ? unit.mana.GetValue() : unit.mana.GetMaximum();
    // A unit of player 3 with 40 of 200 mana, raised by player 1, comes back to player 1 with 40
    // mana if RaiseForCaster is nonzero, else to player 3 with 200.
    ReviveUnit(unit, owner, kRealZero, mana, kRaisedBooking);
    AbilityServices& services = GetAbilityServices();
    services.AttachAbilityEffectToUnit(*this, unit);
    // Read again because the placement and the revival may have moved the unit from where its
    // corpse lay.
    const Vector3 now = unit.GetPositionRef()->GetPosition();
    services.CreateAbilityEffectAt(*this, now.x, now.y, now.z);
    GiveRaisedBuff(unit);
}

void AbilityAUan::GiveRaisedBuff(Unit& unit) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    Agent* const made = CreateAgent(kRaisedBuffCode);
    auto* const buff = dynamic_cast<BuffBUan*>(made);
    if (buff == nullptr) {
        // An agent of another class than the buff is removed, as nothing else would own it.
        if (made != nullptr) RemoveAgent(made);
        return;
    }
    // A level duration of 40 with a bonus of 5 gives 45. The buff gets its unit and time before it
    // joins the ability list.
    buff->AttachRaised(unit, LevelValue(kDurationSlot) + durationBonus.Value());
    GetUnitServices().AddAbilityAndNotify(unit, *buff);
    GetUnitServices().PostUsudEvent(*caster, unit);
}

void AbilityAUan::OnDisabled() {
    AbilityAAsm::OnDisabled();
    // Cancelled after the base class has done its own reset, so a disabled spell leaves no
    // raiseTimer running.
    raiseTimer.Cancel();
}

TESSERA_BIND_CLASS(AbilityAUan, "AUan")

}  // namespace tessera
