#pragma once
// The simulation's shared modules, which live from start-up to shut-down: the game-side ability
// and upgrade tables, the widget and unit searches, the per-type caches and the name tables.
// GameModulesInit is the last start-up step's second game-side step; GameModulesRelease runs in
// the first shut-down step, after the in-game interface is released. Every step is traced.
//
//   init:     damage rules start, ability data, upgrade table, widget search start,
//             unit search start
//   release:  widget search release, unit search release, destructable module release,
//             widget search final release, name tables, map object data, data caches
//             (destructable records, unit type cache, item data index, type interface
//             records), upgrade table, ability data, damage rules stop
//
// The synchronized random streams belong to each game here (StartGame makes them, seeded 0, and
// EndGame frees them), so neither list makes or frees them.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class PlacedObjectsGameStart;
class Unit;

void GameModulesInit();
void GameModulesRelease();
// The per-type caches: the destructable type table with its records, unit type data, item data
// index (in this order); the release also drops the type interface records.
void GameDataCachesCreate();
// A unit made as the in-game commands make one (counted as finished, with the supply it uses and
// provides), which then plays its first animation kind 4; null when none was made.
Unit* CreateUnitAndAnimate(TypeCode type, std::int32_t player, Real x, Real y, Real facing);
void GameDataCachesRelease();
// The world's game-start routine of a running game: a new game's placed destructables become the
// game's as its placed objects load (the destructable module must have started).
PlacedObjectsGameStart& PlacedDestructablesGameStart();

// Class-wide visits of the in-game commands. Each visits every live agent of its class and the
// classes below it, in handle order, once; an agent removed by an earlier step is skipped.
//   VisitBuildAbilities  every "ABbs" ability takes up the game's build rate again;
//   VisitBMDRBuffs       every "BMDR" buff stops or restarts its drain by the no-energy-cost
//                        setting;
//   VisitAAspAbilities   every cooling-down "AAsp" spell ends its cooldown soon.
void VisitBuildAbilities();
void VisitBMDRBuffs();
void VisitAAspAbilities();

}  // namespace tessera
