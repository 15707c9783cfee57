#pragma once
// The fight of the lock-step test's participants: the demo map loaded into the game the session
// starts, two enemy footmen placed within reach of each other, and the simulation stepped by
// every slice the session plays, so each turn's checksums cover the swings and their rolls.

#include <cstdint>
#include <cstdio>

namespace tessera::testing {

// The demo data under the folder, and the classes the game binds; false when any is missing.
bool OpenFightData(const char* dataFolder);
// The map and its world, before the session's game starts.
bool LoadFightMap(const char* dataFolder);
// Once the game has its players: the two footmen.
bool PlaceFighters();
// One slice of the simulation, and what the two footmen's lives show.
void StepFight(std::uint32_t sliceMs);
// A line both participants must print alike: each footman's life and when the first one died.
void PrintFight(std::FILE* out);
void EndFight();

// A third player, a computer, with a hall, laborers and footmen by a gold mine of its own, started
// as a game starts its computer players; its units' orders are logged from then on.
bool PlaceComputerTown(const char* dataFolder);
// A line both participants must print alike: how many orders the computer's units started, a digest
// of them (step, unit, order, target or point) and of where its units stand.
void PrintComputer(std::FILE* out);

}  // namespace tessera::testing
