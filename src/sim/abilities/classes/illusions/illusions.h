#pragma once
// Illusions: copies of a unit with its type, life, mana and hero state that keep only a few of
// their abilities usable and carry an illusion buff ("BOmi" or its item form "BIil") that scales
// the damage they deal and take and ends them after a time. "AOmi" sends them around its caster,
// the item "AIil" makes one of a target.

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class AbilityAAsp;
class Agent;
class BuffBOmi;
class Unit;

// An ability an illusion keeps usable: found by its class code, or by a class below it.
struct KeptIllusionAbility {
    TypeCode code;
    bool byBaseClass;
};

inline constexpr std::array<KeptIllusionAbility, 20> kKeptIllusionAbilities = {{
    {CodeFromString("Ashm"), false}, {CodeFromString("Apiv"), true},  {CodeFromString("Amim"), false},
    {CodeFromString("AOcr"), false}, {CodeFromString("AHbh"), false}, {CodeFromString("AHer"), false},
    {CodeFromString("Amov"), false}, {CodeFromString("Aatk"), false}, {CodeFromString("Apoi"), true},
    {CodeFromString("Afrz"), false}, {CodeFromString("Acor"), false}, {CodeFromString("Aapl"), false},
    {CodeFromString("Acha"), true},  {CodeFromString("AIfb"), false}, {CodeFromString("AIob"), false},
    {CodeFromString("AIzb"), false}, {CodeFromString("AIlb"), false}, {CodeFromString("AIlp"), false},
    {CodeFromString("AIva"), false}, {CodeFromString("AIcf"), false},
}};

// The game message a player sees when one of its illusions finds no room.
inline constexpr std::int32_t kMessageNoRoomForIllusion = 66;

// Every ability of the unit but the first of each kept code is disabled (the unit-wide disable of
// kind 1, which the kept ones are lowered against once).
void DisableAbilitiesAnIllusionLoses(Unit& illusion);

// An illusion of the source for the player, on a free spot for the source's body near (x, y) at
// the terrain level (-1: the level under the point), facing as given: the source's type, its
// maximum and current life and mana, its hero state, every ability but the kept ones disabled.
// Null, with nothing made, where no spot is free: the player is shown message 66.
Unit* CreateIllusion(std::int32_t player, Unit& source, Real x, Real y, Real facing, std::int32_t level = -1);

// Makes the buff of the class (one below "BOmi"), starts it on the illusion for the duration with
// the two factors (the damage the illusion deals, then the damage it takes), adds it and lets it
// work under the illusion's disable. Null when the class makes no such buff.
BuffBOmi* StartIllusionBuff(TypeCode buffCode, Unit& illusion, Real duration, Real dealtFactor,
                            Real takenFactor);

// The end of an image's journey. The real caster moves to (x, y) (a free spot near it), stops,
// becomes usable and visible again and the marker is released; an illusion (unit) appears.
void FinishImage(Unit& caster, Unit* unit, Agent* marker, bool isReal, Real x, Real y);

// The "-det" marker is let go.
void ReleaseImageMarker(Agent* marker);

}  // namespace tessera
