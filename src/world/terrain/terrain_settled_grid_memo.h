#pragma once
// What the terrain works out once while its grid's levels and ramp flags stand still (the set-up
// after a load, a build of every chunk): the grid's corner letters and each piece model's meshes
// as loaded (the archives stand still too). Cliffs of one pattern repeat along every edge, and
// loading a model again for each of them was a third of a map's chunk build.

#include <string>
#include <unordered_map>
#include <vector>

#include "model/terrain_model.h"
#include "world/terrain/terrain_ramps.h"

namespace tessera {

struct SettledGridMemo {
    RampLetterMemo letters;
    // By model path; empty for a model that does not load.
    std::unordered_map<std::string, std::vector<TerrainModelMesh>> models;
};

// The meshes of the model at path, as LoadTerrainModel gives them; with a memo, each path is
// loaded once and copied (without device buffers) after that.
bool LoadTerrainModelOnce(SettledGridMemo* memo, const char* path, std::vector<TerrainModelMesh>& out);

}  // namespace tessera
