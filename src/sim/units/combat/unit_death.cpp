/*
 * Takes a unit from its last life to the removal of its corpse. KillUnit marks the unit, clears
 * its orders and stacks tasks; as these run, RunDeathRoutine carries out their steps: the award,
 * the corpse wait, the decay and the removal. The stack runs the task created last first, so the
 * pushing functions read backwards. AwardKill, a cancelled construction and the out-of-play
 * routine meet in RemoveUnitFromPlay, which undoes what the unit holds in the world and with its
 * owner. Progress is kept in the unit's flags, which later steps ask again.
 */
#include "sim/units/combat/unit_death.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "base/vector3.h"
#include "game/computer_players.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_sounds.h"
#include "game/simulation_events_texts.h"
#include "game/simulation_events_unit_display.h"
#include "object/classes/visible_model.h"
#include "object/object_creation.h"
#include "object/watcher_ref.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/combat_names.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_decals.h"
#include "sim/units/visuals/unit_selection_circle.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/widget_effects.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {

namespace {

constexpr std::uint32_t kDecayAnimTag = 27;
constexpr std::uint32_t kLeavingPlayAnimTag = 26;
constexpr std::uint32_t kDeathAnimationKind = 4;
constexpr std::uint32_t kUnitFlagsClearedLeavingPlay = 0x4000 | 0x8000;
constexpr std::uint32_t kAgentFlagNoBountyText = 0x1;
constexpr TypeCode kDissolveCode = CodeFromString("Xdis");
// The state hook's number for a unit leaving play.
constexpr std::int32_t kStateLeavingPlay = 3;
// Count flags: what creation booked with the owner (unit_creation.h).
constexpr std::uint32_t kBookedFinished = 0x8;
constexpr std::uint32_t kBookedUnfinished = 0x10;
constexpr std::uint32_t kBookedSupplyProvided = 0x800;
constexpr std::uint32_t kBookedSupplyUsed = 0x200;

UnitDeathModel& Model() {
    return UnitDeathModelPort::Get();
}

// A hero with hero status: an upper-case type code and no flag 0x40000000.
bool IsCountedHero(const Unit& unit);

// Whether an effect of the ability framework holds the unit for its revival.
bool HeldForRevival(const Unit& unit) {
    return UnitAbilityPort::Get().ReviveHeld(unit);
}

// The unit's own display and world operations around leaving play.
void LeavePlayVisibly(Unit& unit) {
    // KillUnit tests this flag first, so a unit that has begun to leave play, by death or
    // otherwise, cannot be killed again while the flag stands.
    unit.unitFlags |= kUnitFlagTakesNoDamage;
    AppendGameEvent(UnitDisplayChanged{unit.Handle(), false});
}

void UpdateHeroBar(Unit& unit, const std::int32_t mode) {
    NotifyUnitInterface(unit, UnitShownPart::kHeroBar, mode);
}

bool Has(const Unit& unit, std::uint32_t flag) {
    return (unit.unitFlags & flag) != 0;
}

// A type code beginning with an upper-case letter; flag 0x40000000 is not asked here.
bool HasHeroTypeCode(const Unit& unit) {
    // The first letter sits in the top byte: 0x48616263 ('Habc') gives 'H' and passes, 0x68616263
    // ('habc') gives 'h' and does not.
    const char first = static_cast<char>(unit.typeRecord >> 24);
    return first >= 'A' && first <= 'Z';
}

Real ReadConstant(const char* key) {
    return GetGameConstReal(combat_names::kCombatSection, key);
}

// Waits the delay, the task finishing after it (the animation of that length stretched over it).
void Wait(Unit& unit, Real delay, Real length = kNoTaskLength) {
    // Clearing the flag keeps the running task on the stack; left set, the task could finish
    // before its timer had run out.
    unit.unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    StartUnitTaskTimer(unit, delay, length);
}

bool IsCountedHero(const Unit& unit) {
    return HasHeroTypeCode(unit) && !Has(unit, kUnitFlagNoHero);
}

// The death effect: a point effect of the model on the ground at the point, in the handle
// table's second array (the game's handles stay as they are).
void PlayDeathEffect(const char* model, const Vector3& point) {
    CreatePointEffectOnGroundB(point.x, point.y, model, 0);
}

// The first death-effect model of the unit's type; null when it has none.
const char* DeathEffectModel(const Unit& unit) {
    const TypeUIRecord* const ui = GetTypeUIRecord(static_cast<TypeCode>(unit.typeRecord));
    if (ui == nullptr || ui->specialArt.empty() || ui->specialArt.front() == nullptr) return nullptr;
    // An empty first name counts as no model too, so the caller gets either null or a name with
    // text in it and needs only one test.
    return ui->specialArt.front()[0] != '\0' ? ui->specialArt.front() : nullptr;
}

}  // namespace

BountyTextStyle ReadBountyTextStyle() {
    BountyTextStyle style;
    style.paramA = ReadConstant(combat_names::kBountyTextParamAKey);
    const ConstVector vector =
        GetGameConstVector(combat_names::kCombatSection, combat_names::kBountyTextVectorKey);
    style.vector[0] = vector.x;
    style.vector[1] = vector.y;
    style.vector[2] = vector.z;
    style.paramC = ReadConstant(combat_names::kBountyTextParamCKey);
    style.color = GetGameConstColor(combat_names::kCombatSection, combat_names::kBountyTextColorKey);
    style.paramE = ReadConstant(combat_names::kBountyTextParamEKey);
    return style;
}

namespace {

// The owner counts, supply and peaks that creation booked go back.
void TakeBackBookings(Unit& unit) {
    // The count flags decide what is undone. A finished unit comes off one type count and an
    // unfinished one off the other, not both. The supply steps stand outside the owner test
    // because they work from the player index and not from the player object.
    Player* const owner = GetOwnerPlayer(unit);
    const TypeCode code = static_cast<TypeCode>(unit.typeRecord);
    if (owner != nullptr) {
        if ((unit.countFlags & kBookedFinished) != 0) {
            owner->RemoveTypeCount1(code);
            unit.countFlags &= ~kCountFinished;
        } else if ((unit.countFlags & kBookedUnfinished) != 0) {
            owner->RemoveTypeCount2(code);
            unit.countFlags &= ~kCountUnfinished;
        }
    }
    if ((unit.countFlags & kBookedSupplyProvided) != 0) {
        // Supply is given back by adding the negated amount: a type that provides 10 adds -10 to
        // the owner's total.
        AddTypeSupply(unit.ownerIndex, kStatSupplyProvided, -GetUnitTypeStat4Value(code));
        unit.countFlags &= ~kCountSupplyProvided;
    }
    if ((unit.countFlags & kBookedSupplyUsed) != 0) {
        AddTypeSupply(unit.ownerIndex, kStatSupplyUsed, -GetUnitTypeStat5Value(code));
        unit.countFlags &= ~kCountSupplyUsed;
    }
}

// The killer's heroes near the dead unit that may still gain levels.
std::vector<Unit*> HeroesSharingKill(const Unit& unit, const Unit& killer) {
    std::vector<Unit*> heroes;
    // A flat list in which a key may be followed by its values: the relation by the player index,
    // the radius key by the distance and the point it is measured from. The end word has to stay
    // last, as the array is passed without a length.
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
            // Heroes at their highest level are left out here, before the count is taken, so they
            // do not make the others' shares smaller. The 1 returned keeps the search going.
            if (!IsHeroAtMaxLevel(hero)) static_cast<std::vector<Unit*>*>(context)->push_back(&hero);
            return 1;
        },
        &heroes, options);
    return heroes;
}

}  // namespace

Real DecayWait(const Real wait) {
    // With the setting on, a wait of 88 becomes 5.5. The two decay stages go through here; the
    // corpse wait before them does not.
    return IsGameSettingSet(kSettingFastDecay) ? wait / Real(16) : wait;
}

void WatchUnitLife(Unit& unit) {
    // A watch already in place is kept, so repeated calls do not add a second listener that would
    // report the same fall twice.
    if (unit.lifeWatchRef) return;
    // Falling: the range runs from below any life up to the death life.
    unit.life.CreateListenerRef(unit.lifeWatchRef, kUnitDeathLife, std::numeric_limits<Real>::lowest(),
                                static_cast<std::int32_t>(kEventUnitLifeFell), &unit, 0);
}

void RefreshUnitLifeState(Unit& unit) {
    // RemoveUnitFromPlay drops the life watch, so a unit that comes back needs a new one. For a
    // unit still being watched this does nothing.
    WatchUnitLife(unit);
    // A new life has no killer yet.
    unit.killer.Clear();
    UpdateLifeRegeneration(unit);
    NotifyUnitInterface(unit, UnitShownPart::kUnitState);
    RefreshUnitAppearance(unit);
}

void InitDissolve(Agent& effect, Unit& unit, const Real time) {
    DissolveEffectPort::Get().StartDissolve(effect, unit, time);
}

std::array<std::uint32_t, 3> HeroListEntry(const Unit& unit) {
    const ObjectHandle handle = unit.Handle();
    return {unit.typeRecord, static_cast<std::uint32_t>(handle.index),
            static_cast<std::uint32_t>(handle.serial)};
}

Real DissolveTime() {
    return ReadConstant(combat_names::kDissolveTimeKey);
}

void KillUnit(Unit& unit) {
    if (Has(unit, kUnitFlagTakesNoDamage)) return;
    LeavePlayVisibly(unit);
    unit.unitFlags |= Unit::kFlagDead;
    // Both flags are set before the life drops. Should the life watch answer this fall with
    // another KillUnit, that call returns at its first line.
    unit.SetLife(Real(0));
    NotifyUnitInterface(unit, UnitShownPart::kOwnerDisplay, 0);
    NotifyWidgetGone(unit);
    NotifyUnitLeavesPlay(unit);
    OnUnitStateHookB(unit, kStateLeavingPlay);
    AppendGameEvent(UnitSoundsReleased{unit.Handle(), unit.typeRecord, GetUnitViewPosition(unit).point});
    DropItemsOnDeath(unit);
    ClearUnitOrders(unit);
    // From here the tasks are created bottom first. They run as death animation, the two standing
    // tasks, the award, and then the wait, decay and removal pushed by this call. The award thus
    // takes the unit out of play before its corpse starts to wait. Passing true for keep leaves
    // the running to the last line, when the whole stack is in place.
    PushUnitDecayTasks(unit, true, true);
    CreateUnitTask(unit, kTaskAwardKill);
    CreateUnitTask(unit, kTaskStandingB);
    CreateUnitTask(unit, kTaskStandingA);
    CreateUnitAnimTask(unit, kDeathAnimationKind);
    RunUnitTasks(unit);
}

void PushOutOfPlayTasks(Unit& unit, const bool remove, const bool withWait) {
    ClearUnitOrders(unit);
    // Paired with the decrement in the kTakeUnitOutOfPlay routine. If the tasks were cleared
    // before that routine ran, the lock would stay one too high.
    ++unit.orderLock;
    if (remove) CreateUnitTask(unit, kTaskRemoveCorpse);
    CreateUnitTask(unit, kTaskTakeOutOfPlay);
    // The wait matters only when the unit is also removed: created after the out-of-play task, it
    // runs before it. Without remove the unit goes out of play but no removal is queued.
    if (remove && withWait) CreateUnitTask(unit, kTaskWaitNone);
    CreateUnitTask(unit, kTaskStandingB);
    CreateUnitTask(unit, kTaskStandingA);
    CreateUnitAnimTask(unit, 0);
    RunUnitTasks(unit);
}

// The short way out: with the orders cleared, removal is the only task pushed, so there is no
// corpse wait, decay or death effect.
void QueueUnitRemoval(Unit& unit) {
    ClearUnitOrders(unit);
    CreateUnitTask(unit, kTaskRemoveCorpse);
    RunUnitTasks(unit);
}

// With keep, the tasks go on top of what is there and the caller runs them, as KillUnit does after
// adding more. Without it the old orders are cleared first and the tasks are run at the end.
void PushUnitDecayTasks(Unit& unit, const bool keep, const bool withWait) {
    // A unit already in a decay stage, or one whose abilities still have work pending, gets no
    // second set of tasks.
    if (Has(unit, kUnitFlagDecayStage1 | kUnitFlagDecayStage2) || AnyAbilityHasPendingWork(unit)) return;
    if (!keep) ClearUnitOrders(unit);
    CreateUnitTask(unit, kTaskRemoveCorpse);
    // Take a unit with the lethal mark and without the skip flag. With type 'habc' it leaves no
    // corpse. With type 'Habc' and no kUnitFlagNoHero it keeps one, since counted heroes are
    // exempt. Under kUnitFlagIgnoresArmor neither leaves a corpse, as that flag is tested apart
    // from the rest.
    const bool leavesNoCorpse = (Has(unit, kUnitFlagLethalMark) && !Has(unit, kUnitFlagSkipsDecayStage1) &&
                                 !(HasHeroTypeCode(unit) && !Has(unit, kUnitFlagNoHero))) ||
                                Has(unit, kUnitFlagIgnoresArmor);
    // Tested first, so this flag wins over the other two cases and no death effect is queued.
    if (Has(unit, kUnitFlagNoCorpse)) {
        // In all three branches this comes before the end-of-dying task is created, so a task that
        // an ability pushes here lies below that one and runs after it.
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
            // Stage 2 is pushed first because it runs second. The full order for a decaying corpse
            // is corpse wait, end of dying, stage 1, stage 2, removal; the skip flag takes out
            // stage 1 alone.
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
    // Whole-number division drops the rest: 100 among 3 heroes gives 33 each, and 2 among 3 gives
    // 0, for which AwardKill hands out nothing. No heroes also gives 0 and avoids dividing by
    // zero.
    return count > 0 ? experience / count : 0;
}

std::int32_t AwardKillBounty(Unit& unit, const Unit& killer) {
    const Player* const owner = GetOwnerPlayer(unit);
    // The dead unit's owner decides whether there is a bounty at all; the gold goes to the
    // killer's owner.
    if (owner == nullptr || owner->Stat(kStatBountySwitch) == 0) return 0;
    const std::int32_t bounty = RollUnitBounty(unit);
    if (bounty == 0) return 0;
    Player* const gainer = GetOwnerPlayer(killer);
    if (gainer != nullptr) gainer->AddResource(kStatGold, bounty);
    // Whether and how it shows is the view side's: what this machine's interface shows must not
    // decide what the game makes.
    if ((unit.Flags() & kAgentFlagNoBountyText) == 0 && gainer != nullptr)
        AppendGameEvent(BountyShown{GetUnitOffsetPoint(unit, true, -1, 0), bounty, gainer->Index()});
    return bounty;
}

std::size_t FormatBountyText(const std::int32_t bounty, char* buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    const int written = std::snprintf(buffer, size, "+%d", bounty);
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // snprintf returns the length the full text needs, not what was stored. A bounty of 125 needs
    // 4 characters; a buffer of 4 holds "+12" and its terminator, so 3 is returned.
    return static_cast<std::size_t>(written) < size ? static_cast<std::size_t>(written) : size - 1;
}

void AwardKill(Unit& unit) {
    Unit* const killer = AsUnit(GetUnitKiller(unit));
    // Without a killer that is a unit and an enemy nothing is awarded, but the dead unit still
    // leaves play at the end of the function.
    if (killer != nullptr && IsUnitEnemyOf(*killer, unit)) {
        const bool hero = HasHeroTypeCode(unit);
        if (Player* const gainer = GetOwnerPlayer(*killer))
            gainer->CountKill(static_cast<TypeCode>(unit.typeRecord), hero && !Has(unit, kUnitFlagNoHero));
        // A unit with this flag still counts as a kill, though not as a hero, and yields neither
        // bounty nor experience.
        if (!Has(unit, kUnitFlagNoHero)) {
            AwardKillBounty(unit, *killer);
            // Enemy and ally are asked separately. A killer for which both hold gets the bounty
            // but no experience for its heroes.
            if (!IsUnitAllyOf(*killer, unit)) {
                const std::vector<Unit*> heroes = HeroesSharingKill(unit, *killer);
                const std::int32_t share = KillExperienceShare(GetUnitKillExperience(unit),
                                                               static_cast<std::int32_t>(heroes.size()));
                if (share != 0) {
                    for (Unit* const each : heroes) AddHeroExperience(*each, share, true, false, true);
                }
            }
        }
    }
    // A unit that an effect holds for its revival leaves play without its death announced.
    RemoveUnitFromPlay(unit, !HeldForRevival(unit));
}

// Ends the unit's part in the game but leaves the object and its remaining tasks alone, since the
// corpse may still have to wait and decay. The kill award, a cancelled construction and the
// out-of-play routine all come through here.
void RemoveUnitFromPlay(Unit& unit, const bool announce) {
    Model().HiddenHook(unit);
    if (Player* const owner = GetOwnerPlayer(unit)) owner->UnitLeaves(unit.Handle());
    UpdateHeroBar(unit, 0);
    NotifyUnitInterface(unit, UnitShownPart::kActiveUnit);
    AppendGameEvent(UnitPlayerMaskChanged{unit.Handle(), 0xFFFF, 0});
    RemoveUnitBuffsMatching(unit, 0, 1, 0, 1, 1);
    TakeBackBookings(unit);
    ChangeAbilityDisableCount(unit, 1, false, true);
    RemoveUnitAnimTag(unit, kLeavingPlayAnimTag);
    Model().RemoveGroundVisuals(unit);
    // With the unit out of play the regeneration ramps stop.
    UpdateLifeRegeneration(unit);
    GetUnitServices().UpdateManaRegeneration(unit);
    ReleaseAndDrop(unit.lifeWatchRef);
    // The fade ramps are dropped below, perhaps halfway, so the value is put at its end point by
    // hand: a fadeCount of 2 gives 1, a count of 0 gives 0.
    unit.fadeValue.SetValue(unit.fadeCount > 0 ? Real(1) : Real(0));
    ReleaseAndDrop(unit.fadeRampRef);
    ReleaseAndDrop(unit.fadeEndRef);
    ReleaseAndDrop(unit.heightRampRef);
    unit.unitFlags &= ~kUnitFlagsClearedLeavingPlay;
    unit.helpTimer.Cancel();
    Model().LeaveWorld(unit, 0, 1);
    NotifyUnitListsAndCamera(unit, 1);
    // The strict structure test.
    if (IsUnitInPlay(unit, true)) TrackStructure(unit, 1);
    AppendGameEvent(UnitDisplayChanged{unit.Handle(), false});
    // Posted last, so that whoever hears of the death finds the bookings, the buffs and the
    // owner's list already settled.
    if (announce) PostUnitDeathEvent(unit, GetUnitKiller(unit));
}

void RemoveUnitGroundMarks(Unit& unit) {
    RemoveTypeSplat(unit);
    // A reference to the stored index, so the -1 written below reaches the unit's record and a
    // second call finds no decal to remove.
    std::int32_t& circle = OtherPlayerCircle(unit);
    if (circle >= 0) GetGroundMarkServices().RemoveDecal(circle);
    circle = -1;
}

void ReleaseUnitReferences(Unit& unit) {
    DetachUnit(unit);
    RemoveDecals(unit);
    RemoveUnitGroundMarks(unit);
    GetComputerPlayers().ForgetUnit(unit);
    ListenForUnitTypeChange(unit, &unit, false);
    if (Game* const game = GetGame()) game->ForgetUnit(unit.Handle());
    // Both fields name helper agents that go with the unit. One that no longer resolves is
    // skipped, but its field is cleared all the same, so neither goes on naming a removed agent.
    for (AgentHandleField* const record : {&unit.detection, &unit.share}) {
        if (Agent* const agent = ResolveHandle(record->Handle())) RemoveAgent(agent);
        record->Clear();
    }
    ReleaseAndDrop(unit.fadeRampRef);
    ReleaseAndDrop(unit.fadeEndRef);
    ReleaseAndDrop(unit.heightRampRef);
    unit.helpTimer.Cancel();
    unit.timerA.Cancel();
    unit.timerC.Cancel();
}

// True means the routine belongs here and was handled, even if it found nothing to do; false
// leaves it to the caller. Cases that take time go through Wait, while the others leave the task
// free to finish at once.
bool RunDeathRoutine(Unit& unit, const UnitRoutine routine) {
    switch (routine) {
        case UnitRoutine::kKillUnit:
            KillUnit(unit);
            return true;
        case UnitRoutine::kAwardKill:
            AwardKill(unit);
            return true;
        case UnitRoutine::kEndDying:
            unit.unitFlags &= ~Unit::kFlagDead;
            if (IsCountedHero(unit) && !HeldForRevival(unit))
                AppendGameEvent(HeroDisplayRefreshDue{unit.Handle()});
            return true;
        case UnitRoutine::kWaitCorpse: {
            GetUnitWorldPosition(unit, true);
            Model().PlayAnimation(unit, 1, 0, 1);
            const UnitTypeRecord* const type = FindUnitTypeRecord(unit.typeRecord);
            // A corpse held for its revival lies on: the wait comes again after this one, so that
            // neither a hero's reports nor the decay and removal start before the revival.
            if (HeldForRevival(unit)) CreateUnitTask(unit, kTaskWaitCorpse);
            // A type without a record waits zero. The time is used as it stands, so the fast-decay
            // setting does not shorten it.
            Wait(unit, type != nullptr ? type->corpseTime : Real(0));
            return true;
        }
        case UnitRoutine::kWaitNone:
            Wait(unit, Real(0));
            return true;
        case UnitRoutine::kPlayDeathEffect:
            if (const char* const model = DeathEffectModel(unit))
                PlayDeathEffect(model, GetUnitViewPosition(unit).point);
            return true;
        case UnitRoutine::kDecayStage1: {
            // The flag is asked again because it may have changed since the tasks were pushed;
            // without it the stage ends at once, with no event and no wait.
            if (!Has(unit, kUnitFlagCorpseDecays)) return true;
            unit.unitFlags &= ~Unit::kFlagTopTaskMayFinish;
            AddUnitAnimTag(unit, kDecayAnimTag);
            const Real length = Model().PlayAnimation(unit, 2, 0, 0);
            PostUnitDecayEvent(unit);
            if (unit.model) unit.model->SetColor(0xFFFFFFFFu);
            unit.unitFlags |= kUnitFlagDecayStage1;
            Wait(unit, DecayWait(ReadConstant(combat_names::kDecayTime1Key)), length);
            return true;
        }
        case UnitRoutine::kDecayStage2: {
            if (!Has(unit, kUnitFlagCorpseDecays)) return true;
            unit.unitFlags &= ~Unit::kFlagTopTaskMayFinish;
            RemoveUnitAnimTag(unit, kDecayAnimTag);
            const Real length = Model().PlayAnimation(unit, 2, 0, 0);
            // Stage 2 replaces stage 1 in the flags, so one of them stays set and
            // PushUnitDecayTasks goes on refusing to start the decay anew.
            unit.unitFlags = (unit.unitFlags & ~kUnitFlagDecayStage1) | kUnitFlagDecayStage2;
            // The strict form of IsUnitInPlay serves as the structure test here too, giving
            // structures a second decay time of their own.
            Wait(unit,
                 DecayWait(ReadConstant(IsUnitInPlay(unit, true) ? combat_names::kDecayTime2StructureKey
                                                                 : combat_names::kDecayTime2Key)),
                 length);
            return true;
        }
        case UnitRoutine::kRemoveCorpse:
            RemoveAllAbilities(unit);
            OnUnitStateHookB(unit, kStateLeavingPlay);
            unit.LinkOperation();
            return true;
        case UnitRoutine::kStartDissolve: {
            unit.unitFlags &= ~Unit::kFlagTopTaskMayFinish;
            Model().PlayAnimation(unit, 3, 0, 1);
            const Real time = DissolveTime();
            Agent* const effect = CreateAgent(kDissolveCode);
            if (effect != nullptr) {
                // An agent of another class cannot be dissolved with and is removed, so that it is
                // not left behind. The wait below runs in every case, so a failed effect does not
                // hold up the tasks that follow.
                if (IsA(effect->GetTypeCode(), kDissolveCode)) {
                    InitDissolve(*effect, unit, time);
                } else {
                    RemoveAgent(effect);
                }
            }
            Wait(unit, time);
            return true;
        }
        case UnitRoutine::kReportHeroB:
            // Leaving the world and the interface refresh apply to any unit; only a counted hero
            // is also reported to its owner, with 1 here and 0 in kReportHeroA.
            Model().LeaveWorld(unit, 1, 1);
            if (IsCountedHero(unit)) {
                if (Player* const owner = GetOwnerPlayer(unit)) owner->ReportDeadHero(HeroListEntry(unit), 1);
            }
            AppendGameEvent(InterfaceRefreshDue{0});
            return true;
        case UnitRoutine::kReportHeroA:
            if (IsCountedHero(unit)) {
                if (Player* const owner = GetOwnerPlayer(unit)) owner->ReportDeadHero(HeroListEntry(unit), 0);
                UpdateHeroBar(unit, 0);
            }
            return true;
        case UnitRoutine::kCancelConstruction:
            RemoveUnitFromPlay(unit, true);
            PostConstructionCancelledEvent(unit);
            return true;
        case UnitRoutine::kTakeUnitOutOfPlay:
            // Follows KillUnit's way out of play, but sets no dead flag, drops no items and awards
            // no kill, and passing false below keeps the death event from being posted.
            LeavePlayVisibly(unit);
            unit.SetLife(Real(0));
            NotifyWidgetGone(unit);
            NotifyUnitLeavesPlay(unit);
            OnUnitStateHookB(unit, kStateLeavingPlay);
            RemoveUnitFromPlay(unit, false);
            UpdateHeroBar(unit, 1);
            // Gives back the lock taken in PushOutOfPlayTasks, now that the unit is out of play.
            --unit.orderLock;
            return true;
        default:
            return false;
    }
}

}  // namespace tessera
