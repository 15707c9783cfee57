#pragma once
// The unit routines that the unit's event dispatch (unit_event_dispatch.h) hands the codes of
// other parts of the units code to: death and decay (unit_death.h), class bits, attachment, fade
// and sight; the computer players' orders go to their port (game/computer_players.h).

#include <cstdint>

namespace tessera {

namespace platform::objects {
class Event;
}
class Unit;

// The unit routines of the dispatch table that other parts own, by what they do.
enum class UnitRoutine {
    kComputerPlayerOrder,   // 0xD0006: the computer player's handler for the unit
    kComputerPlayerOrderB,  // 0xD000E: its second handler
    kAwardKill,
    kEndDying,
    kWaitCorpse,
    kWaitNone,
    kPlayDeathEffect,
    kDecayStage1,
    kDecayStage2,
    kRemoveCorpse,
    kStartDissolve,
    kReportHeroB,
    kReportHeroA,
    kCancelConstruction,
    kTakeUnitOutOfPlay,
    kKillUnit,           // the life listener fired
    kRefreshClassBits,   // 0xD01A1: the flying-height lock's class bits
    kAttachedUnitEvent,  // 0xD01A4: the attachment to another unit checked again
    kFinishUnitFade,
    kDaySightRamp,    // the sight value ramps by the day sight less the night sight
    kNightSightRamp,  // and back
};

// The routine of an event code that other parts handle; false for codes outside the table.
bool FindUnitRoutine(std::uint32_t code, UnitRoutine& routine);
void RunUnitRoutine(Unit& unit, UnitRoutine routine, platform::objects::Event& event);

}  // namespace tessera
