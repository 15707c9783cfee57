/*
 * Plays a unit's sounds through the unit sound services, with one shared SoundState deciding which
 * sound is due. A click should pass NoteUnitClicked before AcknowledgeUnitSelection: the first
 * clears the counts when the unit changes, the second reads and raises them. The answer of each
 * play call feeds back into the counts, so a unit that is still speaking does not move them on.
 * The sounds of kinds 2, 3 and 5 and the dismiss sound end a run of clicks, while kind 4 leaves it
 * alone.
 */
#include "sim/units/visuals/unit_sounds.h"

#include "game/game.h"
#include "model/engine_random.h"
#include "object/command_message.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/types/unit_names.h"
#include "sound/unit_sounds.h"

namespace tessera {
namespace {

constexpr int kKindSelect = 0;
constexpr int kKindRepeat = 1;
constexpr int kKindTwo = 2;
constexpr int kKindThree = 3;
constexpr int kKindFour = 4;
constexpr int kKindFive = 5;
constexpr int kModeRepeat = 1;
constexpr int kModeQueued = 16;
// The pause between idle sounds: 4 plus a value below 5 requests.
constexpr std::int32_t kIdlePauseBase = 4;
// Scales a random draw: the product's upper 32 bits are the extra pause. A draw of 0x80000000
// gives 0x280000000, so 2, and a countdown of 6.
constexpr std::uint64_t kIdlePauseSpread = 5;
constexpr std::uint32_t kIdleSeed = 0x1D1E5EEDu;

// ResetUnitSoundState replaces the whole struct, so a field added here needs an initializer that
// is its start value.
struct SoundState {
    UnitClickCounters counters;
    // The view's own generator: the simulation's streams must not see this machine's sounds.
    FxRandom idleRandom{kIdleSeed};
};

SoundState& State() {
    static SoundState state;
    return state;
}

std::int32_t LocalPlayer() {
    const Game* const game = GetGame();
    return game != nullptr ? game->LocalPlayerIndex() : -1;
}

// Answers what the services answer, unchanged. lastVariant is handed on by reference, and
// PlayUnitRepeatClickSound reads it afterwards to learn whether the set has ended.
int Play(const Unit& unit, const int kind, const int variant, const int mode, int& lastVariant) {
    const Vector3 at = GetUnitViewPosition(unit).point;
    return GetUnitSoundServices().PlayUnitSound(unit, unit.typeRecord, kind, at, variant, mode, lastVariant,
                                                &unit);
}

int Play(const Unit& unit, const int kind, const int mode) {
    int lastVariant = 0;
    return Play(unit, kind, 0, mode, lastVariant);
}

// Kinds 2 and 3: 1 unless the sound played.
int PlayResetting(const Unit& unit, const int kind) {
    // The reset comes before the question whether the unit may speak, so a silent unit breaks the
    // run of clicks too.
    ResetClickCounters();
    if (!GetUnitSoundServices().UnitMaySpeak(unit)) return 1;
    return Play(unit, kind, 0) != kUnitSoundPlayed ? 1 : 0;
}

}  // namespace

const UnitClickCounters& GetUnitClickCounters() {
    return State().counters;
}

// Leaves idleCountdown as it is. PlayUnitSoundKind5 calls this on each request, and a countdown
// cleared here would let each of them play.
void ResetClickCounters() {
    UnitClickCounters& counters = State().counters;
    counters.repeatClicks = 0;
    counters.specialClicks = 0;
    counters.lastClicked = kNoHandle;
}

void ResetUnitSoundState() {
    State() = SoundState{};
}

void NoteUnitClicked(const Unit& unit, const bool wasSelected) {
    // Both conditions are needed: a unit that was deselected in between starts a new run even if
    // it was the last one clicked.
    if (wasSelected && State().counters.lastClicked == unit.Handle()) return;
    ResetClickCounters();
    State().counters.lastClicked = unit.Handle();
}

// Does not test kUnitFlagSpecialClicks, so the caller chooses the units that count.
void CountSpecialClick(const Unit& unit) {
    UnitClickCounters& counters = State().counters;
    // The click is counted before the test, so the 42nd already sends. The count is not cleared
    // afterwards, so the 43rd sends as well.
    if (++counters.specialClicks < kSpecialClickThreshold) return;
    CommandMessage command(kSpecialClickCommandAction);
    if (auto* const payload = command.PayloadAs<AgentPayload>()) payload->agent = unit.Handle();
    SendCommand(command);
}

int PlayUnitSelectSound(const Unit& unit) {
    if (!GetUnitSoundServices().UnitMaySpeak(unit)) return 0;
    const int answer = Play(unit, kKindSelect, 0);
    if (answer != kUnitSoundBusy) ++State().counters.repeatClicks;
    return answer;
}

int PlayUnitRepeatClickSound(const Unit& unit) {
    if (!GetUnitSoundServices().UnitMaySpeak(unit)) return 0;
    UnitClickCounters& counters = State().counters;
    int lastVariant = 0;
    // Needs a count of at least kRepeatClickStart, which AcknowledgeUnitSelection checks: 3 gives
    // variant 0 and 4 gives variant 1. The subtraction is unsigned and would wrap below that.
    const int variant = static_cast<int>(counters.repeatClicks - kRepeatClickStart);
    const int answer = Play(unit, kKindRepeat, variant, kModeRepeat, lastVariant);
    if (lastVariant == -1 || answer == kUnitSoundSetEnded) {
        counters.repeatClicks = 0;
    } else if (answer != kUnitSoundBusy) {
        ++counters.repeatClicks;
    }
    return answer;
}

int PlayUnitSoundKind2(const Unit& unit) {
    return PlayResetting(unit, kKindTwo);
}

int PlayUnitSoundKind3(const Unit& unit) {
    return PlayResetting(unit, kKindThree);
}

int PlayUnitSoundKind5(const Unit& unit) {
    ResetClickCounters();
    if (!GetUnitSoundServices().UnitMaySpeak(unit)) return 1;
    SoundState& state = State();
    // One countdown serves all units, and a unit that may not speak does not lower it. It starts
    // at 0, so the first request plays. From 4, four requests answer 0 and the fifth goes below
    // zero and plays.
    if (--state.counters.idleCountdown >= 0) return 0;
    const std::uint64_t spread = static_cast<std::uint64_t>(state.idleRandom.Next()) * kIdlePauseSpread;
    state.counters.idleCountdown = kIdlePauseBase + static_cast<std::int32_t>(spread >> 32);
    const int answer = Play(unit, kKindFive, kModeQueued);
    // A busy unit said nothing, so the new pause is dropped and the next request tries again.
    if (answer == kUnitSoundBusy) state.counters.idleCountdown = 0;
    return answer != kUnitSoundPlayed ? 1 : 0;
}

void PlayUnitSoundKind4(const Unit& unit) {
    if (!GetUnitSoundServices().UnitMaySpeak(unit)) return;
    // A negative controllingPlayer means that no other player controls the unit, and the owner
    // counts.
    const std::int32_t controller = unit.controllingPlayer >= 0 ? unit.controllingPlayer : unit.ownerIndex;
    if (controller != LocalPlayer()) return;
    Play(unit, kKindFour, kModeQueued);
}

int PlayUnitDismissSound() {
    ResetClickCounters();
    GetUnitSoundServices().PlaySoundByName(unit_names::kDismissSoundName);
    return 1;
}

void AcknowledgeUnitSelection(const Unit& unit) {
    if (State().counters.repeatClicks >= kRepeatClickStart) {
        PlayUnitRepeatClickSound(unit);
        // Read again because the call above may have cleared the count at the end of the set. The
        // same click then gets the normal answer, which counts as the first of a new run. A unit
        // that may not speak keeps its count and returns here.
        if (State().counters.repeatClicks >= kRepeatClickStart) return;
    }
    PlayUnitSelectSound(unit);
}

}  // namespace tessera
