#pragma once
// The names and fixed values of the editor's terrain tools: the selection and paste, the grid
// overlay, the ground outline, the console commands, the minimap image, the unit layer, the view
// camera and the map preview image. Listed in data/README.md.

#include <cstddef>
#include <cstdint>

#include "base/type_code.h"
#include "world/world_names.h"

namespace tessera::world_names {

// --- Selection and paste ---
// "first column, first row - last column, last row" of the selected grid points.
inline constexpr const char* kSelectionTextFormat = "%d, %d - %d, %d";
// Strings-section key of the status text shown without a selection.
inline constexpr const char* kNoSelectionTextKey = "TERRAIN_NO_SELECTION";
// The paste preview follows the cursor only once it has moved this far (world units).
inline constexpr float kPastePointTolerance = 1.0f;
// Standard colour of the selection outline.
inline constexpr int kSelectionOutlineColour = 3;

// --- Ground outline ---
inline constexpr float kOutlineSpacingX = 512.0f;
inline constexpr float kOutlineSpacingY = 512.0f;
inline constexpr float kOutlinePointStep = 32.0f;
inline constexpr float kOutlinePointFactor = 1.0f;
inline constexpr float kOutlineLift = 4.0f;
inline constexpr float kOutlineBoxMargin = 16.0f;
// Standard colour of the playable-area outline.
inline constexpr int kPlayableOutlineColour = 12;

// --- Grid overlay ---
inline constexpr float kGridOverlayLift = 2.0f;
inline constexpr float kGridNormalLength = 64.0f;
inline constexpr float kGridMarkerFraction = 0.125f;

// --- Console ---
inline constexpr std::size_t kConsoleLineSize = 260;
inline constexpr const char* kTerrainConsoleGroup = "terrain";
inline constexpr const char* kMemoryCommand = "terrainmemory";
inline constexpr const char* kMemoryDetailCommand = "terrainmemorydetail";
inline constexpr const char* kMemoryFullCommand = "terrainmemoryfull";
inline constexpr const char* kVertexBufferCommand = "terrainvertexbuffers";
inline constexpr const char* kRecordTableCommand = "terrainrecords";
inline constexpr const char* kRefreshCommand = "terrainrefresh";
inline constexpr const char* kGridHeightCommand = "terraingridheight";
inline constexpr const char* kConsoleOn = "on";
inline constexpr const char* kConsoleOff = "off";
inline constexpr const char* kToggleConsoleFormat = "%s %s";
inline constexpr const char* kMemoryTotalConsoleFormat = "Terrain memory: %llu bytes";
inline constexpr const char* kMemoryDetailConsoleText = "Terrain memory report written to the log";
inline constexpr const char* kVertexBufferConsoleFormat = "Terrain vertex buffers %s";
inline constexpr const char* kRecordTableConsoleFormat =
    "Terrain records: %u points, %u water types, %u tiles";
inline constexpr const char* kRefreshConsoleText = "Terrain rebuilt on the next frame";
inline constexpr const char* kStatisticsLineFormat = "chunks %u layers %u binds %u";

}  // namespace tessera::world_names
