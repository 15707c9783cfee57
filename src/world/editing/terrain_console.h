#pragma once
// The terrain's console commands: six reports and switches, eighteen on/off toggles (numbered 0
// to 17) that the terrain code reads as debugging and display switches, and the grid overlay's
// height selector. They exist from the first terrain's registration to the last one's
// unregistration and act on the terrain registered last; the toggles keep their values across
// terrains.

#include <cstddef>

namespace tessera {

class Terrain;

inline constexpr int kTerrainToggleCount = 18;
// The toggles the terrain code reads.
inline constexpr int kToggleGridNormals = 1;
inline constexpr int kTogglePieceNormals = 2;
inline constexpr int kToggleSmoothPieceNormals = 4;
inline constexpr int kToggleLevelStepStop = 7;
inline constexpr int kToggleWaterMarkers = 9;
inline constexpr int kToggleKeepWaterDepth = 11;
inline constexpr int kToggleRenderStatistics = 14;

void RegisterTerrainConsoleCommands(Terrain& terrain);
void UnregisterTerrainConsoleCommands(Terrain& terrain);
// The commands no longer act on the terrain (it is going); the registry is not touched.
void ForgetConsoleTerrain(const Terrain& terrain);
// Registers (or, with register false, unregisters by name) toggle index's command.
void RegisterTerrainToggle(int index, bool doRegister);
// Inverts the toggle and says so on the console; 0 for an index outside 0..17.
int ToggleTerrainFlag(int index);
// 0 for an index outside 0..17.
int GetTerrainToggle(int index);
// The console name of toggle index; null outside 0..17.
const char* TerrainToggleName(int index);
// The terrain the commands act on; null when none is registered.
Terrain* GetConsoleTerrain();
// Whether a toggle asked for the statistics text, and whether its hook is installed.
bool IsTerrainStatisticsTextEnabled();
bool IsTerrainStatisticsHookInstalled();
// The statistics hook: the current terrain's statistics line into the buffer (bounded); the
// buffer is left as it is without a current terrain or while the hook is not installed.
void CopyTerrainStatisticsText(char* buffer, std::size_t size);
// Back to the start: nothing registered, every toggle off (tests).
void ResetTerrainConsole();

}  // namespace tessera
