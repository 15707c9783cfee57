#pragma once
// A unit's death, corpse, decay and removal. A unit dies when its life falls to 0.4; its death
// runs as unit tasks on its task stack (the death animation, the kill's rewards, then the corpse
// and its decay stages, and last the removal), each task code reaching its handler through the
// unit's dispatch table. Decay never restarts once a stage was reached.

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/port.h"
#include "base/real.h"
#include "base/type_code.h"
#include "sim/units/events/unit_routines.h"

namespace tessera {

class Agent;
class Player;
// How a bounty text is shown: the combat constants' bounty text values.
struct BountyTextStyle {
    Real paramA = 0;
    Real vector[3] = {0, 0, 0};
    Real paramC = 0;
    std::uint32_t color = 0;
    Real paramE = 0;
};
class Unit;
struct Vector3;

// Task codes of the death and decay sequence.
inline constexpr std::uint32_t kTaskAwardKill = 0xD0153;
inline constexpr std::uint32_t kTaskEndDying = 0xD0154;
inline constexpr std::uint32_t kTaskWaitCorpse = 0xD0155;
inline constexpr std::uint32_t kTaskWaitNone = 0xD0156;
inline constexpr std::uint32_t kTaskDeathEffect = 0xD0157;
inline constexpr std::uint32_t kTaskDecayStage1 = 0xD0158;
inline constexpr std::uint32_t kTaskDecayStage2 = 0xD0159;
inline constexpr std::uint32_t kTaskRemoveCorpse = 0xD015A;
inline constexpr std::uint32_t kTaskStartDissolve = 0xD015B;
inline constexpr std::uint32_t kTaskReportHeroB = 0xD015C;
inline constexpr std::uint32_t kTaskReportHeroA = 0xD015D;
inline constexpr std::uint32_t kTaskCancelConstruction = 0xD015E;
inline constexpr std::uint32_t kTaskTakeOutOfPlay = 0xD0164;
inline constexpr std::uint32_t kTaskStandingA = 0xD0144;
inline constexpr std::uint32_t kTaskStandingB = 0xD0178;

// The life listener's event, and the life at which a unit dies.
inline constexpr std::uint32_t kEventUnitLifeFell = 0xD019F;
inline constexpr Real kUnitDeathLife = 0.4f;

// Unit flags of the sequence.
inline constexpr std::uint32_t kUnitFlagNoCorpse = 0x10;
inline constexpr std::uint32_t kUnitFlagCorpseDecays = 0x200;
inline constexpr std::uint32_t kUnitFlagDecayStage1 = 0x400;
inline constexpr std::uint32_t kUnitFlagDecayStage2 = 0x800;
inline constexpr std::uint32_t kUnitFlagSkipsDecayStage1 = 0x1000;

// What death and removal ask of the model layer and the world: the unit's model and its place
// in the world. The model layer installs one implementation (UnitDeathModelPort); the defaults
// do nothing and answer animations of no length. The rest of a death is the units code's own
// (the death effect), the players' (the game's player objects) or a record on the game's event
// queue for the view side (the hidden display, the released sounds, the hero display, the
// interface refresh and the bounty's show).
class UnitDeathModel {
  public:
    virtual ~UnitDeathModel() = default;

    virtual void HiddenHook(Unit& /*unit*/) {}
    virtual void LeaveWorld(Unit& /*unit*/, std::int32_t /*a*/, std::int32_t /*b*/) {}
    // The unit's animation operation: plays the animation kind with the unit's tags, a being the
    // model's request flags and b 0 waiting behind a sequence that ends by itself; answers its
    // length in seconds, which the unit's task timer waits, so the answer comes from model data
    // every machine loads alike.
    virtual Real PlayAnimation(Unit& /*unit*/, std::int32_t /*kind*/, std::int32_t /*a*/,
                               std::int32_t /*b*/) {
        return 0;
    }
    // A tag the view plays the unit's walk with beside the unit's own tags (0 for none), chosen
    // while drawing: the unit's tags stay as they are. True when that changed the view's tag.
    virtual bool SetViewWalkTag(Unit& /*unit*/, std::uint32_t /*tag*/) { return false; }
    // The second decal, the shadow and the type splat go when the unit leaves play.
    virtual void RemoveGroundVisuals(Unit& /*unit*/) {}
};
using UnitDeathModelPort = Port<UnitDeathModel>;

// What the effect classes, which own "Xdis", do for a dissolving unit: a new effect object starts
// fading the unit out over the time, and a revived unit's fade-outs are cancelled. Installed while
// a game runs; the defaults leave the effect made but never started.
class DissolveEffects {
  public:
    virtual ~DissolveEffects() = default;
    virtual void StartDissolve(Agent& /*effect*/, Unit& /*unit*/, Real /*time*/) {}
    virtual void UnitRevived(Unit& /*unit*/) {}
};
using DissolveEffectPort = Port<DissolveEffects>;
// Initialises a new "Xdis" effect object for the unit over the time through the installed effects.
void InitDissolve(Agent& effect, Unit& unit, Real time);

// The words of the unit in its owner's hero list: type code, handle index and serial.
std::array<std::uint32_t, 3> HeroListEntry(const Unit& unit);

// Registers the unit's life listener once: the unit dies (kEventUnitLifeFell) when its life falls
// to kUnitDeathLife.
void WatchUnitLife(Unit& unit);
// A unit's life begins (it is made or takes a new type): the life watch is registered, the killer
// forgotten and the life regeneration brought up to the unit's state; then the interface
// refreshes the unit and its look.
void RefreshUnitLifeState(Unit& unit);

// The unit's life falls to 0.4: out of play, orders cleared, and the death's tasks pushed and
// run. A unit already out of play (flag 0x100) is left alone.
void KillUnit(Unit& unit);
// The tasks of a unit that leaves play without dying; remove: it is removed afterwards.
void PushOutOfPlayTasks(Unit& unit, bool remove, bool withWait);
// Orders cleared, then the unit's final removal.
void QueueUnitRemoval(Unit& unit);
// The corpse and decay tasks; keep false clears the unit's orders first and runs the tasks
// after. Nothing once a decay stage was reached or while an ability has work pending.
void PushUnitDecayTasks(Unit& unit, bool keep, bool withWait);
// A decay wait, 16 times shorter under the fast-decay setting.
Real DecayWait(Real wait);

// What each of count heroes gets of a kill's experience (0 without heroes).
std::int32_t KillExperienceShare(std::int32_t experience, std::int32_t count);
// The kill's rewards for the killer's side, then the unit leaves play with its death announced.
void AwardKill(Unit& unit);
// The bounty a kill pays the killer's owner when the unit's owner pays bounties; answers it.
std::int32_t AwardKillBounty(Unit& unit, const Unit& killer);
// The bounty as it is shown, "+N", cut to the buffer (at most size - 1 characters and the end
// mark); answers the characters written.
std::size_t FormatBountyText(std::int32_t bounty, char* buffer, std::size_t size);
// The bookkeeping of a unit leaving play; announce posts its death event with its killer.
void RemoveUnitFromPlay(Unit& unit, bool announce);
// The bounty text's look, from the combat constants.
BountyTextStyle ReadBountyTextStyle();
// The dissolve's duration.
Real DissolveTime();

// The unit object is removed: it lets go of the unit it follows, its decals and ground marks, its
// own type-change listener, its detection and share records, its ramps and its timers, and the
// computer players and the game forget it.
void ReleaseUnitReferences(Unit& unit);
// The type splat and the other players' selection circle go.
void RemoveUnitGroundMarks(Unit& unit);

// The handlers of the sequence's task codes; false for a routine that is none of them.
bool RunDeathRoutine(Unit& unit, UnitRoutine routine);

}  // namespace tessera
