/*
 * Changes a unit into a second unit type and back, by a cast, a timer or a notification.
 * SpellEffect picks a direction, a Start method checks it and sets a direction flag, and
 * BeginChange disables the unit's abilities and either starts morphTimer or goes straight to
 * CompleteChange. CompleteChange lifts those disables, takes the hero snapshot, swaps the type and
 * then enters form B or restores form A, which put the snapshot back. The flags word carries the
 * state between these steps, and disables are counted, so a step that adds one needs the matching
 * step that takes it off.
 */
#include "sim/abilities/classes/abilities/ability_amor_morph_base.h"

#include <cstring>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_revival.h"
#include "sim/units/lifecycle/unit_type_change.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Two words of one stored learned skill.
constexpr std::uint32_t kLearnedSkillBytes = 8;

constexpr TypeCode kHeroAbility = CodeFromString("AHer");
constexpr TypeCode kInventoryAbility = CodeFromString("AInv");
constexpr TypeCode kAttackAbility = CodeFromString("Aatk");
constexpr TypeCode kMoveAbility = CodeFromString("Amov");
constexpr TypeCode kKeptTypeBuff = CodeFromString("Bply");
// A unit that changes without waiting (an owner flag), and the flag of an image, which keeps no
// hero state.
constexpr std::uint32_t kUnitFlagChangesAtOnce = 0x10;
constexpr std::uint32_t kUnitFlagImage = 0x40000000;
// The change of type keeps the unit's counts with its owner and takes the new type's model.
constexpr std::uint32_t kSwapOptions = 1314;
// The animation tag of form B.
constexpr std::uint32_t kFormBTag = 11;
constexpr Real kNoTime = 2e-7f;

// Levels are counted from 0 and ClampLevel works on a count from 1, so one is added before the
// clamp and taken off after it: level 0 becomes 1 and then index 0. The clamp keeps the index
// inside the three columns.
const char* LevelColumn(const std::int32_t level, const char* const (&columns)[3]) {
    return columns[ClampLevel(level + 1) - 1];
}

// Gives 0 for a null text and for a length other than four; AbilityLoadData takes a formB of 0 as
// no second form.
TypeCode CodeOfText(const char* text) {
    if (text == nullptr || std::strlen(text) != 4) return 0;
    return CodeFromString(text);
}

Ability* AbilityOf(Agent* agent) {
    return dynamic_cast<Ability*>(agent);
}

}  // namespace

void AbilityAmor::SaveState(MemoryStream& stream) {
    AbilityAAsp::SaveState(stream);
    morphTimer.Save(stream);
    formTimer.Save(stream);
    transitionTimer.Save(stream);
    for (const std::uint32_t word :
         {snapshotExperience, snapshotLevel, snapshotSkillPoints, snapshotProperName, snapshotLifeBase})
        stream.WriteUInt32(word);
    stream.WriteFloat(snapshotLifePerLevel);
    stream.WriteUInt32(snapshotSpeedBase);
    stream.WriteFloat(snapshotMoveSpeedBonus);
    stream.WriteFloat(snapshotAttackRateBonus);
    stream.WriteFloat(snapshotSpeedPerLevel);
    stream.WriteUInt32(snapshotManaBase);
    stream.WriteFloat(snapshotManaPerLevel);
    stream.WriteUInt32(static_cast<std::uint32_t>(snapshotSkills.size()));
    for (const LearnedSkill& skill : snapshotSkills) {
        stream.WriteUInt32(skill.code);
        stream.WriteUInt32(skill.level);
    }
    stream.WriteFloat(snapshotMaxLife);
    stream.WriteFloat(snapshotMaxMana);
}

void AbilityAmor::LoadState(MemoryStream& stream) {
    AbilityAAsp::LoadState(stream);
    StateLoader load{stream};
    for (TimerMember* timer : {&morphTimer, &formTimer, &transitionTimer}) load(*timer);
    for (std::uint32_t* word :
         {&snapshotExperience, &snapshotLevel, &snapshotSkillPoints, &snapshotProperName, &snapshotLifeBase})
        load(*word);
    load(snapshotLifePerLevel);
    load(snapshotSpeedBase);
    load(snapshotMoveSpeedBonus);
    load(snapshotAttackRateBonus);
    load(snapshotSpeedPerLevel);
    load(snapshotManaBase);
    load(snapshotManaPerLevel);
    if (stream.Failed()) return;
    const std::uint32_t stored = stream.ReadUInt32();
    if (stream.Failed()) return;
    // A list that already has entries sets its own size as the limit, an empty one takes the
    // constant. With 20 bytes left, 20 / 8 allows 2 entries, so a stored count of 3 fails the load
    // before the resize.
    const std::uint32_t bound =
        snapshotSkills.empty() ? kMaxLearnedSkillsOnLoad : static_cast<std::uint32_t>(snapshotSkills.size());
    // The entries must also be there to read: no list is grown from a count the data cannot hold.
    if (stored > bound || stored > stream.Remaining() / kLearnedSkillBytes) {
        stream.MarkFailed();
        return;
    }
    snapshotSkills.resize(stored);
    for (LearnedSkill& skill : snapshotSkills) {
        load(skill.code);
        load(skill.level);
    }
    load(snapshotMaxLife);
    load(snapshotMaxMana);
}

void AbilityAmor::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    // Level value 2 is a set of bits: 2 turns on the early landing animation and 4 the early
    // take-off one, so a value of 6 sets both flags.
    const auto options = static_cast<std::uint32_t>(RealToInt32(LevelValue(2)));
    if ((options & 2) != 0) flags |= kFlagAnimateLandingEarly;
    if ((options & 4) != 0) flags |= kFlagAnimateTakeOffEarly;
    LoadFormTypes(row);
    castTimeMember.SetValue(kRealZero);
    castPoint.SetValue(kRealZero);
    ListenForUnitNotification(unit, kEventForcedBack, this, true);
    ListenForUnitLeavesPlay(unit, this, true);
    // Made in form B: the change into it completes at once, once the ability is on the unit's
    // list (the unit's disables then reach it as they reach its other abilities).
    madeInFormB = unit.typeRecord == formB && formB != 0;
}

void AbilityAmor::OnAdded() {
    AbilityAAsp::OnAdded();
    if (!madeInFormB) return;
    madeInFormB = false;
    if (GetAlternateOrderId() != kOneWayAlternateOrder) flags |= kFlagAlternate;
    // The instant flag makes BeginChange call CompleteChange within StartChangeToFormB, so
    // kFlagFormBApplied can be tested right after the call. The unit was made with type formB, so
    // CompleteChange finds no formA to swap.
    flags |= kFlagInstant;
    StartChangeToFormB();
    // The list then hands the new ability the unit's disables, among them form B's own, which
    // this one is exempt from as it was in the list when they were raised.
    if ((flags & kFlagFormBApplied) != 0) AbilityRemoveDisable(true, 1);
}

void AbilityAmor::LoadFormTypes(const AbilityDataRow& row) {
    const TypeCode a = CodeOfText(row.GetString(LevelColumn(level, ability_columns::kDataA)));
    const TypeCode b = CodeOfText(row.GetString(LevelColumn(level, kFormBColumns)));
    const Unit* const owner = OwnerUnitOfAbility();
    const std::uint32_t current = owner != nullptr ? owner->typeRecord : 0;
    // An owner of a third type keeps that type as its normal form: with a row of X and Y, an owner
    // of type Z gets formA = Z. An owner already of type Y gets X, so that the change back has a
    // type to go to. Without an owner, current is 0 and the row's first form is taken.
    formA = current != a && current != b && current != 0 ? current : a;
    formB = b;
}

void AbilityAmor::SpellEffect() {
    if (GetAlternateOrderId() != kOneWayAlternateOrder && (flags & kFlagAlternate) != 0) {
        StartChangeBack();
    } else {
        StartChangeToFormB();
    }
}

void AbilityAmor::StartChangeToFormB() {
    const Unit* const owner = OwnerUnitOfAbility();
    // A unit in form B (or on its way there) does not enter it twice: its abilities would be held
    // once more than they are given back.
    if (owner == nullptr || IsChanging() || (flags & kFlagFormBApplied) != 0) return;
    if ((owner->unitFlags & kUnitFlagChangesAtOnce) != 0) flags |= kFlagInstant;
    flags |= kFlagToFormB;
    BeginChange();
}

void AbilityAmor::StartChangeBack() {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || IsChanging() || (flags & kFlagFormBApplied) == 0) return;
    // A cast may end form B before its time; the timer is stopped so that it does not ask for a
    // second change back.
    formTimer.Cancel();
    if ((owner->unitFlags & kUnitFlagChangesAtOnce) != 0) flags |= kFlagInstant;
    flags |= kFlagToFormA;
    BeginChange();
}

// Every other ability of the unit is disabled while the change runs, and this one is blocked.
void AbilityAmor::BeginChange() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    AbilityAddBlock();
    ChangeAbilityDisableCount(*owner, 0, false, true);
    // The unit-wide call above counts for this ability too; its share is taken off at once, which
    // leaves it held by the block alone.
    AbilityRemoveDisable(false, 1);
    if ((flags & kFlagInstant) != 0) {
        flags &= ~kFlagInstant;
        CompleteChange();
        return;
    }
    // With a level value of 2 and a bonus of 0.5 the change takes 2.5, and a landing of 1 makes it
    // 3.5. A take-off adds nothing.
    Real time = LevelValue(5) + durationBonus.Value();
    if ((flags & kFlagLanding) != 0) time += LevelValue(3);
    morphTimer.Start(time, kEventMorphDone, this, false, false);
}

// Ends the change whether the timer fired or a caller cuts the wait short, which is why the timer
// is cancelled here. The IsChanging test makes a second call do nothing.
void AbilityAmor::CompleteChange() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !IsChanging()) return;
    morphTimer.Cancel();
    // The reverse of BeginChange: this ability takes back the disable it was spared before the
    // unit-wide one is lifted, so its count ends where it began.
    AbilityAddDisable(false, 1);
    ChangeAbilityDisableCount(*owner, 0, false, false);
    AbilityRemoveBlock();
    // Must come before SwapType: the state is read while the unit still has its old type, and
    // EnterFormB or RestoreFormA writes it back under the new one.
    TakeHeroSnapshot(*owner);
    if ((flags & kFlagToFormB) != 0) {
        // The type is swapped for a living unit that still has the expected type. The form's flags
        // and disables change in either case, so they follow the direction flag even if the unit
        // has died or its type was changed meanwhile.
        if (owner->typeRecord == formA && !owner->IsDead()) SwapType(*owner, formA, formB);
        EnterFormB(*owner);
        flags &= ~kFlagToFormB;
    } else if ((flags & kFlagToFormA) != 0) {
        if (owner->typeRecord == formB && !owner->IsDead()) SwapType(*owner, formB, formA);
        RestoreFormA(*owner);
        flags &= ~kFlagToFormA;
    }
    // These two also count as a change in progress; left set, they would make both Start methods
    // refuse.
    flags &= ~(kFlagTakeOff | kFlagLanding);
}

void AbilityAmor::SwapType(Unit& owner, const TypeCode from, const TypeCode to) {
    // Read for the old type before the change and for the new type after it; the difference goes
    // to the maximum life. Values of 500 and 700 add 200, and the way back takes the 200 off.
    const Real lifeBefore = ApplyUnitValueFactor(&owner, from);
    ChangeUnitType(owner, to, kSwapOptions, false, false, 0, true);
    const Real lifeAfter = ApplyUnitValueFactor(&owner, to);
    if (lifeAfter != lifeBefore) AdjustUnitMaxLife(owner, lifeAfter - lifeBefore, 1);
    // The pool moves by the forms' difference and keeps its share, so that a change and the change
    // back leave it as it was, a hero's and a pool bonus included.
    const Real manaChange = GetUnitTypeMaxMana(to) - GetUnitTypeMaxMana(from);
    if (manaChange != kRealZero) AdjustUnitTimedValue(owner, manaChange, kPoolKeepsFraction);
}

// The abilities that stay usable in form B: this one, the move and attack, the hero skills and
// the inventory; the unit-wide disable of kind 1 takes the others.
void AbilityAmor::ChangeKeptAbilities(Unit& owner, const bool enable) {
    // Entering form B takes one disable off these abilities ahead of the unit-wide one that
    // EnterFormB adds next, so the two cancel. Leaving puts it back after the unit-wide one is
    // lifted.
    ChangeOneAbilityDisable(UnitMoveAbility(owner), true, !enable);
    ChangeOneAbilityDisable(UnitAttackAbility(owner), true, !enable);
    for (const TypeCode code : {kHeroAbility, kInventoryAbility})
        ChangeOneAbilityDisable(owner, {.code = code, .withItems = false}, true, !enable);
}

void AbilityAmor::EnterFormB(Unit& owner) {
    AbilityRemoveDisable(true, 1);
    ChangeKeptAbilities(owner, true);
    ApplyFormEnables(owner, true);
    ChangeAbilityDisableCount(owner, 1, false, true);
    flags |= kFlagFormBApplied;
    RestoreHeroSnapshot(owner);
    flags |= kFlagAlternate;
    SetPlayingForm(owner, true);
    OnEnterFormB();
    if ((owner.unitFlags & kUnitFlagImage) != 0) return;
    const Real time = LevelValue(6);
    // A form B without a time lasts until the next cast.
    if (RealAbs(time) >= kNoTime) formTimer.Start(time, kEventFormEnds, this, false, false);
}

// Undoes EnterFormB with the disables in the opposite order. OnLeaveFormB runs while
// kFlagFormBApplied is still set.
void AbilityAmor::RestoreFormA(Unit& owner) {
    RestoreHeroSnapshot(owner);
    OnLeaveFormB();
    flags &= ~(kFlagFormBApplied | kFlagAlternate);
    ChangeAbilityDisableCount(owner, 1, false, false);
    ApplyFormEnables(owner, false);
    ChangeKeptAbilities(owner, false);
    AbilityAddDisable(true, 1);
    SetPlayingForm(owner, false);
}

void AbilityAmor::SetPlayingForm(Unit& owner, const bool formBNow) {
    if (owner.IsDead()) return;
    if (formBNow) {
        AddUnitAnimTag(owner, kFormBTag);
    } else {
        RemoveUnitAnimTag(owner, kFormBTag);
    }
}

// The answer depends on the current type, so it can differ before and after a swap. If form B is
// no hero type, nothing is restored on entering it and nothing is taken on leaving it; the
// snapshot taken in form A stays in the fields until RestoreFormA puts it back.
bool AbilityAmor::KeepsHeroState(const Unit& owner) const {
    return FindAbility(owner, kHeroAbility, false, false, true, false) != nullptr &&
           IsHeroTypeCode(static_cast<TypeCode>(owner.typeRecord)) && (owner.unitFlags & kUnitFlagImage) == 0;
}

void AbilityAmor::TakeHeroSnapshot(Unit& owner) {
    if (!KeepsHeroState(owner)) return;
    const auto* const hero =
        dynamic_cast<const AbilityAHer*>(FindAbility(owner, kHeroAbility, false, false, true, false));
    if (hero == nullptr) return;
    HeroSnapshot taken;
    hero->HeroExport(taken);
    snapshotExperience = static_cast<std::uint32_t>(taken.experience);
    snapshotLevel = static_cast<std::uint32_t>(taken.level);
    snapshotSkillPoints = static_cast<std::uint32_t>(taken.skillPoints);
    snapshotProperName = taken.properName;
    snapshotLifeBase = static_cast<std::uint32_t>(taken.lifeBase);
    snapshotLifePerLevel = taken.lifePerLevel;
    snapshotSpeedBase = static_cast<std::uint32_t>(taken.speedBase);
    snapshotMoveSpeedBonus = taken.moveSpeedBonus;
    snapshotAttackRateBonus = taken.attackRateBonus;
    snapshotSpeedPerLevel = taken.speedPerLevel;
    snapshotManaBase = static_cast<std::uint32_t>(taken.manaBase);
    snapshotManaPerLevel = taken.manaPerLevel;
    snapshotMaxLife = taken.maxLife;
    snapshotMaxMana = taken.maxMana;
    snapshotSkills.clear();
    for (std::int32_t i = 0; i < taken.skillCount && i < HeroSnapshot::kMaxSkills; ++i) {
        snapshotSkills.push_back({static_cast<std::uint32_t>(taken.skills[i].code),
                                  static_cast<std::uint32_t>(taken.skills[i].level)});
    }
}

void AbilityAmor::RestoreHeroSnapshot(Unit& owner) {
    if (!KeepsHeroState(owner)) return;
    auto* const hero =
        dynamic_cast<AbilityAHer*>(FindAbility(owner, kHeroAbility, false, false, true, false));
    if (hero == nullptr) return;
    HeroSnapshot kept;
    kept.experience = static_cast<std::int32_t>(snapshotExperience);
    kept.level = static_cast<std::int32_t>(snapshotLevel);
    kept.skillPoints = static_cast<std::int32_t>(snapshotSkillPoints);
    kept.properName = snapshotProperName;
    kept.lifeBase = static_cast<std::int32_t>(snapshotLifeBase);
    kept.lifePerLevel = snapshotLifePerLevel;
    kept.speedBase = static_cast<std::int32_t>(snapshotSpeedBase);
    kept.moveSpeedBonus = snapshotMoveSpeedBonus;
    kept.attackRateBonus = snapshotAttackRateBonus;
    kept.speedPerLevel = snapshotSpeedPerLevel;
    kept.manaBase = static_cast<std::int32_t>(snapshotManaBase);
    kept.manaPerLevel = snapshotManaPerLevel;
    kept.maxLife = snapshotMaxLife;
    kept.maxMana = snapshotMaxMana;
    kept.skillCount = 0;
    for (const LearnedSkill& skill : snapshotSkills) {
        // A loaded list may be longer than the snapshot's array; entries past kMaxSkills are
        // dropped.
        if (kept.skillCount >= HeroSnapshot::kMaxSkills) break;
        kept.skills[kept.skillCount++] = {static_cast<TypeCode>(skill.code),
                                          static_cast<std::int32_t>(skill.level)};
    }
    hero->HeroImport(kept);
}

std::int32_t AbilityAmor::CheckOrderForm(const std::uint32_t orderId) {
    for (const std::uint32_t refused : kOrdersRefusedWhileChanging) {
        if (orderId != refused) continue;
        const Unit* const owner = OwnerUnitOfAbility();
        if (owner != nullptr && !owner->IsDead() && IsChanging() && disableCount <= 0 &&
            AbilityCostCheck(nullptr))
            return kStatusChanging;
        return 0;
    }
    return AbilityAAsp::CheckOrderForm(orderId);
}

void AbilityAmor::OnOwnerLeftPlay() {
    formTimer.Cancel();
    morphTimer.Cancel();
}

void AbilityAmor::OnOwnerForcedBack() {
    // A change under way is finished first. For a living unit on its way to form B, the test below
    // then finds that type and changes straight back; if it was on its way to form A, the test
    // fails and no second change starts.
    if (IsChanging()) CompleteChange();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr && owner->typeRecord == formB) {
        flags |= kFlagInstant;
        StartChangeBack();
        // StartChangeBack may return before BeginChange uses up the flag; left set, it would make
        // a later change instant.
        flags &= ~kFlagInstant;
    }
    flags &= ~kFlagAlternate;
    if (owner != nullptr) RemoveUnitAnimTag(*owner, kFormBTag);
}

void AbilityAmor::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventUnitLeavesPlay:
            OnOwnerLeftPlay();
            return;
        case kEventForcedBack:
            OnOwnerForcedBack();
            return;
        case kEventMorphDone:
            CompleteChange();
            return;
        case kEventFormEnds:
            StartChangeBack();
            return;
        case kEventTakeOffDone:
            flags &= ~kFlagTakeOff;
            return;
        case kEventLandingDone:
            flags &= ~kFlagLanding;
            return;
        default:
            AbilityAAsp::DeliverEvent(event);
    }
}

void AbilityAmor::OnRemoval() {
    morphTimer.Cancel();
    formTimer.Cancel();
    transitionTimer.Cancel();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        ListenForUnitNotification(*owner, kEventForcedBack, this, false);
        ListenForUnitLeavesPlay(*owner, this, false);
    }
    AbilityAAsp::OnRemoval();
}

void AbilityAmor::OnAbilityAdded(const Agent& added) {
    AbilityAAsp::OnAbilityAdded(added);
    // During the swap to form B the flag is not yet set, and ChangeKeptAbilities treats the new
    // abilities afterwards. During the swap back it is still set, so a new attack or move is
    // exempted here, and RestoreFormA can then add that disable back as it does for abilities that
    // were there before.
    if ((flags & kFlagFormBApplied) == 0 || &added == this) return;
    const TypeCode code = added.GetTypeCode();
    if (!IsA(code, kAttackAbility) && !IsA(code, kMoveAbility) && !IsA(code, kKeptTypeBuff)) return;
    if (Ability* const ability = AbilityOf(const_cast<Agent*>(&added)))
        ability->AbilityRemoveDisable(true, 1);
}

TESSERA_BIND_CLASS(AbilityAmor, "Amor")

}  // namespace tessera
