#pragma once
// A unit's death, corpse, decay and removal. A unit dies when its life falls to 0.4; its death
// runs as unit tasks on its task stack (the death animation, the kill's rewards, then the corpse
// and its decay stages, and last the removal), each task code reaching its handler through the
// unit's dispatch table. Decay never restarts once a stage was reached.

#include <cstddef>
#include <cstdint>

#include "base/real.h"
#include "sim/units/unit_dispatch_services.h"

namespace tessera {

class Unit;

// Task codes of the death and decay sequence.
inline constexpr std::uint32_t kTaskAwardKill = 0xD0153;
inline constexpr std::uint32_t kTaskEndDying = 0xD0154;
inline constexpr std::uint32_t kTaskWaitCorpse = 0xD0155;
inline constexpr std::uint32_t kTaskWaitNone = 0xD0156;
inline constexpr std::uint32_t kTaskDeathEffect = 0xD0157;
inline constexpr std::uint32_t kTaskDecayStage1 = 0xD0158;
inline constexpr std::uint32_t kTaskDecayStage2 = 0xD0159;
inline constexpr std::uint32_t kTaskRemoveCorpse = 0xD015A;
inline constexpr std::uint32_t kTaskStandingA = 0xD0144;
inline constexpr std::uint32_t kTaskStandingB = 0xD0178;

// Unit flags of the sequence.
inline constexpr std::uint32_t kUnitFlagNoCorpse = 0x10;
inline constexpr std::uint32_t kUnitFlagCorpseDecays = 0x200;
inline constexpr std::uint32_t kUnitFlagDecayStage1 = 0x400;
inline constexpr std::uint32_t kUnitFlagDecayStage2 = 0x800;
inline constexpr std::uint32_t kUnitFlagSkipsDecayStage1 = 0x1000;

// The unit's life falls to 0.4: out of play, orders cleared, and the death's tasks pushed and
// run. A unit already out of play (flag 0x100) is left alone.
void KillUnit(Unit& unit);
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

// The handlers of the sequence's task codes; false for a routine that is none of them.
bool RunDeathRoutine(Unit& unit, UnitRoutine routine);

}  // namespace tessera
