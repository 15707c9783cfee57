#pragma once
// The fuzz targets of the terrain's parts read into one flat 32 x 32 terrain, made on first use.

#include "world/terrain/terrain.h"

namespace tessera::fuzzing {

inline Terrain& FuzzTerrain() {
    static Terrain terrain;
    if (terrain.Grid().CellCount() == 0) {
        Terrain::GridParams params;
        params.width = 32;
        params.height = 32;
        terrain.SetUpGrid(params);
    }
    return terrain;
}

}  // namespace tessera::fuzzing
