/*
 * Takes a unit from the moment it is killed to the removal of its corpse. KillUnit marks the unit
 * dead and pushes the sequence on its task stack, with PushUnitDecayTasks supplying the corpse
 * part; a stack runs from the top, so the steps are pushed in reverse. When the tasks run,
 * RunDeathRoutine carries out their routines, among them AwardKill for the killer's side and the
 * timed waits. The steps share their state through unitFlags, which also stop a second kill or a
 * second decay.
 */
#include "sim/units/unit_death.h"

#include <cstdio>
#include <vector>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "sim/units/ability_list.h"
#include "sim/units/combat_names.h"
#include "sim/units/damage_rules.h"
#include "sim/units/hero_functions.h"
#include "sim/units/order_queue.h"
#include "sim/units/task_creation.h"
#include "sim/units/task_stack.h"
#include "sim/units/unit.h"
#include "sim/units/unit_events.h"
#include "sim/units/unit_notifications.h"
#include "sim/units/unit_queries.h"
#include "sim/units/unit_search.h"
#include "sim/units/unit_type_cache.h"
#include "sim/units/unit_visuals.h"

namespace tessera {

namespace {

constexpr std::uint32_t kDecayAnimTag = 27;
constexpr std::uint32_t kDeathAnimationKind = 4;
constexpr std::uint32_t kUnitFlagsClearedLeavingPlay = 0x4000 | 0x8000;

bool Has(const Unit& unit, std::uint32_t flag) {
    return (unit.unitFlags & flag) != 0;
}

// A type code beginning with an upper-case letter; flag 0x40000000 is not asked here.
bool HasHeroTypeCode(const Unit& unit) {
    // The top byte of the code is its first letter, so "Hpal" gives 'H' and passes, while "hfoo"
    // gives 'h' and does not.
    const char first = static_cast<char>(unit.typeRecord >> 24);
    return first >= 'A' && first <= 'Z';
}

Real ReadConstant(const char* key) {
    return GetGameConstReal(combat_names::kCombatSection, key);
}

Unit* AsUnit(Agent* agent) {
    return agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(agent) : nullptr;
}

// Waits the delay, the task finishing after it.
void Wait(Unit& unit, Real delay) {
    // Has to be off while the timer runs, or the task on top could finish before the delay is
    // over.
    unit.unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    StartUnitTaskTimer(unit, delay);
}

// The killer's heroes near the dead unit that may still gain levels.
std::vector<Unit*> HeroesSharingKill(const Unit& unit, const Unit& killer) {
    std::vector<Unit*> heroes;
    // A flat list of words: an option that takes a value is followed directly by it, and the end
    // mark must stay last.
    const SearchWord options[] = {
        kSearchRelationC,
        SearchInt(killer.OwnerPlayerIndex()),
        kSearchIncludeFlag10,
        kSearchHeroesOnly,
        kSearchWithinRadiusOfRef,
        SearchReal(ReadConstant(combat_names::kHeroExperienceRangeKey)),
        SearchPointer(unit.GetPositionRef()),
        kSearchEndOfOptions,
    };
    FindUnits(
        [](Unit& hero, void* context) -> std::int32_t {
            // Heroes at the level cap are dropped before the caller counts them, so they do not
            // shrink the others' share: of two heroes nearby, one of them capped, the other gets
            // everything.
            if (!IsHeroAtMaxLevel(hero)) static_cast<std::vector<Unit*>*>(context)->push_back(&hero);
            return 1;
        },
        &heroes, options);
    return heroes;
}

}  // namespace

Real DecayWait(const Real wait) {
    return IsGameSettingSet(kSettingFastDecay) ? wait / Real(16) : wait;
}

void KillUnit(Unit& unit) {
    if (Has(unit, kUnitFlagTakesNoDamage)) return;
    // Set before any other call, so that a KillUnit reached again from the event or the
    // notification below returns at the guard.
    unit.unitFlags |= kUnitFlagTakesNoDamage | Unit::kFlagDead;
    unit.SetLife(Real(0));
    FireUnitEventD01A4(unit);
    NotifyUnitLeavesPlay(unit);
    ClearUnitOrders(unit);
    // keep is true because the orders are already cleared and nothing may run until the death
    // tasks lie on top. The order of running is then the animation, kTaskStandingA,
    // kTaskStandingB, kTaskAwardKill and the corpse tasks.
    PushUnitDecayTasks(unit, true, true);
    CreateUnitTask(unit, kTaskAwardKill);
    CreateUnitTask(unit, kTaskStandingB);
    CreateUnitTask(unit, kTaskStandingA);
    CreateUnitAnimTask(unit, kDeathAnimationKind);
    RunUnitTasks(unit);
}

void PushUnitDecayTasks(Unit& unit, const bool keep, const bool withWait) {
    if (Has(unit, kUnitFlagDecayStage1 | kUnitFlagDecayStage2) || AnyAbilityHasPendingWork(unit)) return;
    if (!keep) ClearUnitOrders(unit);
    CreateUnitTask(unit, kTaskRemoveCorpse);
    // kUnitFlagIgnoresArmor is enough by itself. The lethal mark counts unless stage 1 is skipped
    // or the unit has a hero code without kUnitFlagNoHero, so a marked "hfoo" leaves no corpse and
    // a marked "Hpal" keeps one.
    const bool leavesNoCorpse = (Has(unit, kUnitFlagLethalMark) && !Has(unit, kUnitFlagSkipsDecayStage1) &&
                                 !(HasHeroTypeCode(unit) && !Has(unit, kUnitFlagNoHero))) ||
                                Has(unit, kUnitFlagIgnoresArmor);
    // The bit 0x10 is also kUnitFlagCarried, so a unit that dies while attached to a carrier takes
    // this branch.
    if (Has(unit, kUnitFlagNoCorpse)) {
        RunAbilityPhases(unit);
        CreateUnitTask(unit, kTaskEndDying);
        CreateUnitTask(unit, kTaskWaitNone);
    } else if (leavesNoCorpse) {
        CreateUnitTask(unit, kTaskDeathEffect);
        RunAbilityPhases(unit);
        CreateUnitTask(unit, kTaskEndDying);
        CreateUnitTask(unit, kTaskWaitNone);
    } else {
        if (Has(unit, kUnitFlagCorpseDecays)) {
            // Stage 2 is pushed first, so that stage 1 lies above it and runs earlier.
            CreateUnitTask(unit, kTaskDecayStage2);
            if (!Has(unit, kUnitFlagSkipsDecayStage1)) CreateUnitTask(unit, kTaskDecayStage1);
        }
        RunAbilityPhases(unit);
        CreateUnitTask(unit, kTaskEndDying);
        if (withWait) CreateUnitTask(unit, kTaskWaitCorpse);
    }
    if (!keep) RunUnitTasks(unit);
}

std::int32_t KillExperienceShare(const std::int32_t experience, const std::int32_t count) {
    return count > 0 ? experience / count : 0;
}

std::int32_t AwardKillBounty(Unit& unit, const Unit& killer) {
    const Player* const owner = GetOwnerPlayer(unit);
    if (owner == nullptr || owner->Stat(kStatBountySwitch) == 0) return 0;
    const std::int32_t bounty = RollUnitBounty(unit);
    if (bounty == 0) return 0;
    // Without a player behind the killer nobody is paid, but the rolled amount is still returned.
    if (Player* const gainer = GetOwnerPlayer(killer)) gainer->AddResource(kStatGold, bounty);
    return bounty;
}

std::size_t FormatBountyText(const std::int32_t bounty, char* buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    const int written = std::snprintf(buffer, size, "+%d", bounty);
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // snprintf answers the length of the uncut text, 11 for "+2147483647", so a cut is reported as
    // size - 1 instead.
    return static_cast<std::size_t>(written) < size ? static_cast<std::size_t>(written) : size - 1;
}

void AwardKill(Unit& unit) {
    Unit* const killer = AsUnit(GetUnitKiller(unit));
    if (killer != nullptr && IsUnitEnemyOf(*killer, unit) && !Has(unit, kUnitFlagNoHero)) {
        AwardKillBounty(unit, *killer);
        if (!IsUnitAllyOf(*killer, unit)) {
            const std::vector<Unit*> heroes = HeroesSharingKill(unit, *killer);
            const std::int32_t share =
                KillExperienceShare(GetUnitKillExperience(unit), static_cast<std::int32_t>(heroes.size()));
            if (share != 0) {
                for (Unit* const hero : heroes) AddHeroExperience(*hero, share, true, false, true);
            }
        }
    }
    // Stands outside the conditions, so that a death without a killer is announced too.
    RemoveUnitFromPlay(unit, true);
}

void RemoveUnitFromPlay(Unit& unit, const bool announce) {
    unit.unitFlags &= ~kUnitFlagsClearedLeavingPlay;
    if (announce) PostUnitDeathEvent(unit, GetUnitKiller(unit));
}

bool RunDeathRoutine(Unit& unit, const UnitRoutine routine) {
    switch (routine) {
        case UnitRoutine::kKillUnit:
            KillUnit(unit);
            return true;
        case UnitRoutine::kAwardKill:
            AwardKill(unit);
            return true;
        case UnitRoutine::kEndDying:
            // kUnitFlagTakesNoDamage stays set, so KillUnit goes on refusing the corpse.
            unit.unitFlags &= ~Unit::kFlagDead;
            return true;
        case UnitRoutine::kWaitCorpse: {
            const UnitTypeRecord* const type = FindUnitTypeRecord(unit.typeRecord);
            // corpseTime does not pass through DecayWait, so the fast-decay setting leaves this
            // wait as it is.
            Wait(unit, type != nullptr ? type->corpseTime : Real(0));
            return true;
        }
        case UnitRoutine::kWaitNone:
            Wait(unit, Real(0));
            return true;
        case UnitRoutine::kDecayStage1:
            if (!Has(unit, kUnitFlagCorpseDecays)) return true;
            AddUnitAnimTag(unit, kDecayAnimTag);
            PostUnitDecayEvent(unit);
            unit.unitFlags |= kUnitFlagDecayStage1;
            Wait(unit, DecayWait(ReadConstant(combat_names::kDecayTime1Key)));
            return true;
        case UnitRoutine::kDecayStage2:
            if (!Has(unit, kUnitFlagCorpseDecays)) return true;
            RemoveUnitAnimTag(unit, kDecayAnimTag);
            unit.unitFlags = (unit.unitFlags & ~kUnitFlagDecayStage1) | kUnitFlagDecayStage2;
            Wait(unit, DecayWait(ReadConstant(IsUnitStructure(unit) ? combat_names::kDecayTime2StructureKey
                                                                    : combat_names::kDecayTime2Key)));
            return true;
        case UnitRoutine::kRemoveCorpse:
            RemoveAllAbilities(unit);
            unit.LinkOperation();
            return true;
        default:
            return false;
    }
}

}  // namespace tessera
