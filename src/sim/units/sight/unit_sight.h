#pragma once
// A unit's sight: its radius is the time-linear sightValue, which starts at the type's day or
// night sight and ramps over kSightRampSeconds when a change of type or owner, the time of day or
// an ability adds to it. The capped radius becomes the unit's sightWord, and the sight pass stamps
// every unit's sight (and every reveal marker's) into the game's fog grid.
//
// Sight is simulation state: the sight pass runs in the simulation step, the same on every
// machine, after the clock moved the units. Only what the local player's view shows (the impact
// sounds) goes through the view hooks of unit_visibility.h.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/vector3.h"
#include "object/object_handle.h"
#include "sim/units/core/unit.h"

namespace tessera {

class Unit;
class Widget;
class UnitFogAnswers;
struct DamageInfo;

// No unit sees farther.
inline constexpr Real kSightCap = 1800.0f;
// A sight change runs this long.
inline constexpr Real kSightRampSeconds = 3.0f;
// Agent flag set by InitUnitSight; the share records (unit_detection.h) keep it up to date: it is
// set while every player the unit is shared with is out of play.
inline constexpr std::uint32_t kAgentFlagSharedState = 0x400;

// The unit type's sight radius by day and by night.
Real GetUnitDaySight(const Unit& unit);
Real GetUnitNightSight(const Unit& unit);

// The sight value starts at the day sight, or the night sight while the game's day state is 0;
// then the sight word follows.
void InitUnitSight(Unit& unit);
// The sight moves by delta over kSightRampSeconds. A ramp that starts while another runs heads
// for the first ramp's end plus delta, so that no part of either change is lost.
void StartUnitSightRamp(Unit& unit, Real delta);

// The radius the unit sees now: the sight value capped at kSightCap, and at most DeadSightRadius
// for a dead unit.
Real GetUnitEffectiveSight(const Unit& unit);
void UpdateUnitSightWord(Unit& unit);
// seenMask becomes the players who see the unit's cell; nothing for a unit out of the world,
// without a game or with an open fog grid.
void UpdateUnitSeenMask(Unit& unit);

bool PlayerSeesUnitPosition(const Unit& unit, std::int32_t player, std::uint32_t flags, std::int32_t kind);
// For the local view only.
bool LocalPlayerSeesUnitPosition(const Unit& unit, std::uint32_t flags, std::int32_t kind);
// Plays the hit's impact sound at the widget when the local player sees where it stands.
void PlayWidgetSoundIfVisible(Widget& widget, const DamageInfo* damage);

// The players who get the unit's sight: its owner and the players it is shared with.
std::uint16_t UnitSightPlayers(const Unit& unit);
// One sight pass over the running game: every unit's sight word is brought up to date and every
// unit in the world (and every reveal marker) stamps its sight; then every unit's seen mask
// follows. Nothing without a game. The simulation step runs the two halves apart, with the ghost
// pass between them: a ghost is made for the players who saw a widget until this pass.
void RunSightPass();
// With answers, every unit that stamps its sight leaves its point there for the rest of the step.
void StampSightSources(UnitFogAnswers* answers = nullptr);
// With answers, a unit the fog was already asked about in this step takes that answer.
void UpdateUnitSeenMasks(const UnitFogAnswers* answers = nullptr);

// What the fog answered at units' points in one step (the players who see each point), and in
// which fog grid cell the sight pass found each unit, kept in the unit itself so that a later pass
// of the same step, which reads the unit anyway, need not ask again. Begin starts the next step and
// forgets every answer; every Begin of every instance names a step of its own, so only the
// instance begun last finds what it recorded.
class UnitFogAnswers {
  public:
    void Begin();
    // From here to the step's end an answer recorded is also the unit's seen mask (the fog grid
    // is sized, so the seen-mask pass would set it): when every unit has one, that pass has
    // nothing left to do.
    void SetSeenMasksOnRecord() { setsSeenMasks_ = true; }
    bool SetsSeenMasks() const { return setsSeenMasks_; }
    // Inline, as the ghost pass records an answer for every unit.
    void Record(Unit& unit, const std::uint16_t players) {
        if (setsSeenMasks_) unit.seenMask = players;
        if (step_ == 0) return;
        Renew(unit);
        // A unit is counted once however often it is answered.
        if ((unit.fogKept & kPlayersKept) == 0) ++recordedUnits_;
        unit.fogPlayers = players;
        unit.fogKept |= kPlayersKept;
    }
    // How many units have an answer in this step.
    std::size_t RecordedUnits() const { return recordedUnits_; }
    // The answer recorded for the unit in this step, if any.
    bool Find(const Unit& unit, std::uint16_t& players) const {
        if (!Holds(unit, kPlayersKept)) return false;
        players = unit.fogPlayers;
        return true;
    }
    // The fog grid cell (VisionGridHotPath::CellOf) the unit's sight was stamped at in this step.
    // Nothing moves a unit between the stamping and the ghost pass, so the pass reads the cell's
    // sight instead of working the point and its cell out again.
    void RecordCell(Unit& unit, const std::uint32_t cell) {
        if (step_ == 0) return;
        Renew(unit);
        unit.fogCell = cell;
        unit.fogKept |= kCellKept;
    }
    bool FindCell(const Unit& unit, std::uint32_t& cell) const {
        if (!Holds(unit, kCellKept)) return false;
        cell = unit.fogCell;
        return true;
    }

  private:
    static constexpr std::uint8_t kCellKept = 1;
    static constexpr std::uint8_t kPlayersKept = 2;
    bool Holds(const Unit& unit, const std::uint8_t kept) const {
        return step_ != 0 && unit.fogStep == step_ && (unit.fogKept & kept) != 0;
    }
    // The unit's fields emptied first when they held another step's answers.
    void Renew(Unit& unit) const {
        if (unit.fogStep == step_) return;
        unit.fogStep = step_;
        unit.fogKept = 0;
    }

    std::uint32_t step_ = 0;
    std::size_t recordedUnits_ = 0;
    bool setsSeenMasks_ = false;
};

}  // namespace tessera
