#pragma once
// Fire-and-forget plays: interface clicks, unit responses, impacts, sounds at a point and the
// sounds of labels go straight to the sound library's one-shot play, with the refusals of sound
// off, unknown names, the listener mode, the distance cut-off and a name whose play just failed.

#include <cstdint>
#include <string>

#include "base/type_code.h"
#include "object/object_handle.h"

namespace tessera {

struct SoundPlayParams;

// Answers of the plays.
inline constexpr int kPlayNotPlayed = 0;
inline constexpr int kPlayPlayed = 1;
inline constexpr int kPlayPlayedOther = 2;
inline constexpr int kPlayNoDefinition = 3;
inline constexpr int kPlayRefused = 4;

// How long a name whose play failed is not tried again, and a unit's pause after its response.
inline constexpr std::uint32_t kFailedNameMs = 40;
inline constexpr std::uint32_t kUnitSoundPauseMs = 250;

// flags: file pick flags and request categories (0x20..0x400). out receives the file index that
// played (may be null). A notified play tells the sound event listeners when it starts and ends.
int PlaySoundCore(const char* name, SoundPlayParams* params, std::uint32_t flags, std::int32_t* out,
                  std::int32_t index, ObjectHandle source, bool notify);
int PlaySoundFiltered(const char* name, SoundPlayParams* params, std::uint32_t flags, std::int32_t* out,
                      std::int32_t index);
// Not positioned; plays only while sounds by name are on. False when nothing played.
bool PlaySoundByName(const char* name);
void PlayInterfaceSoundA();
void PlayInterfaceSoundB();
void PlayInterfaceSoundC();
int PlaySoundAtPoint(const char* name, const float point[3]);
// name followed by the player's suffix.
void PlaySoundWithSuffix(const char* name, const char* playerSuffix);
// The race sound key index (0..3) looked up in an INI category.
void PlayRaceSound(int index, int category);
// Rows of the two combat name tables (0..23, 0..5), at the point (or not positioned for null).
void PlayCombatSound(int first, int second, const float* point);
// A weapon's sound word names one of the 24 weapon rows by the one bit it sets (bit k, row k);
// -1 when it names none: 0 (the hits of spells and effects), more than one bit, or a bit beyond
// the table.
int CombatWeaponRow(std::uint32_t soundWord);
// The sound of a unit type's INI category, at the point.
void PlayUnitTypeSound(int category, const float point[3]);
// A label's sound at the point; the label's first letter picks the category that must be on.
int PlaySoundByLabel(TypeCode label, const float point[3], std::uint32_t flags);

// A unit's response of kind 0..5 from its type's sound set. localPlayers: whether the local
// player hears the unit as its own (else only kind 0 clicks).
struct UnitResponse {
    ObjectHandle unit;
    TypeCode unitType = 0;
    int kind = 0;
    const float* point = nullptr;
    std::int32_t fileIndex = 0;
    std::uint32_t flags = 0;
    bool ownedByLocalPlayer = true;
    // The agent is hidden or the local player may not see it.
    bool hidden = false;
};
int PlayUnitResponseSound(const UnitResponse& response, std::int32_t* out);
// 1 when the unit may start a response, 0 during its pause after the last one ended.
int UnitSoundReady(ObjectHandle unit);
void ForgetUnitSound(ObjectHandle unit);

// A dying unit: its death sound (its type's sound set name followed by "Death", or "UnitDeath"
// for a type without a sound set) at the point,
// which stands in for the sound of the death animation while models play no sounds of their own;
// then its pause, its emitters and the sounds that follow it are let go.
void ReleaseAgentSounds(ObjectHandle unit, TypeCode unitType, const float point[3]);

// The names these plays make, so that what they play can be looked up ahead: interface sound
// n (0..2), a combat sound of the two tables' rows, a sound set's response of kind 0..5 and its
// death; empty outside the tables.
inline constexpr int kInterfaceSoundCount = 3;
inline constexpr int kCombatWeaponCount = 24;
inline constexpr int kCombatTargetCount = 6;
inline constexpr int kUnitResponseKinds = 6;
std::string InterfaceSoundName(int n);
std::string CombatSoundName(int weapon, int target);
std::string UnitResponseSoundName(const char* soundSet, int kind);
std::string UnitDeathSoundName(const char* soundSet);

// A unit's own ambient loop: its type's sound set name followed by "Loop", when that definition
// loops. The unit's emitter follows it, is saved with the game and goes when the unit dies or
// leaves play.
void RegisterUnitLoopSound(ObjectHandle unit, TypeCode unitType);
// Lets go of every emitter on the unit (its sets go with their last emitter).
void ForgetAgentEmitters(ObjectHandle unit);

// The unit sound services that units call, installed by the manager while it runs.
void InstallUnitSoundServices(bool on);

}  // namespace tessera
