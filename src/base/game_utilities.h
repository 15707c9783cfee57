#pragma once

namespace tessera {

inline constexpr int kBuildNumber = 4482;
int GetBuildNumber();

// Start and stop steps of the shared game utilities, which start and stop with the game text.
// Start: the string table, the debug flag commands, the default light, then the view's random
// generator seeded from the clock. Stop: the default light, the debug flag commands, every cached
// colour texture, the string table, the object data tables, the warn-once set, the profiling
// counters and last the image caches.
void StartGameText();
void StopGameText();

}  // namespace tessera
