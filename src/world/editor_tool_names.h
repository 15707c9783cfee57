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

namespace tessera::world_names {

// --- Minimap image ---
// Game text colour (alpha, red, green, blue) laid over the map's edge points.
inline constexpr const char* kMinimapTextSection = "TerrainMinimap";
inline constexpr const char* kMinimapEdgeColorKey = "EDGE_COLOR";
inline constexpr std::uint32_t kMinimapDefaultColour = 0xFF000000u;
inline constexpr std::uint32_t kMinimapAlternativeColour = 0xFF404040u;
// A selected point's channels: c x factor + offset.
inline constexpr float kMinimapSelectionFactor = 0.5f;
inline constexpr float kMinimapSelectionOffset = 128.0f;
// The pathing colour's mask: every layer but the terrain's own kind bits.
inline constexpr int kMinimapPathingMask = -9;

}  // namespace tessera::world_names

namespace tessera::world_names {

// --- Editor view camera ---
inline constexpr const char* kCameraTextSection = "EditorCamera";
inline constexpr const char* kCameraZoomFactorKey = "ZOOM_FACTOR";
// Used when the game text gives no factor above 1.
inline constexpr float kCameraDefaultZoomFactor = 1.25f;
inline constexpr float kCameraDefaultYaw = 0.0f;
inline constexpr float kCameraDefaultPitch = 56.0f;
inline constexpr float kCameraDefaultDistance = 1650.0f;
inline constexpr float kCameraDefaultFov = 70.0f;
inline constexpr float kCameraDefaultFar = 5000.0f;
inline constexpr float kCameraDefaultNear = 100.0f;
inline constexpr float kCameraHeightLimit = 4096.0f;
inline constexpr float kCameraMinDistance = 1.0f;
inline constexpr float kCameraMinFov = 1.0f;
inline constexpr float kCameraMaxFov = 179.0f;
inline constexpr float kCameraFarBase = 100.0f;
inline constexpr float kCameraMaxNear = 10000.0f;
// Follow-height weights of the 3 x 3 samples and their spacing.
inline constexpr float kCameraCornerWeight = 1.0f;
inline constexpr float kCameraEdgeWeight = 2.0f;
inline constexpr float kCameraCentreWeight = 4.0f;
inline constexpr float kCameraHeightSampleStep = 128.0f;
inline constexpr float kCameraMinFollowHeight = -512.0f;
inline constexpr float kCameraMaxFollowHeight = 1024.0f;
inline constexpr float kCameraFollowRadius = 256.0f;
inline constexpr float kCameraFollowStep = 128.0f;
inline constexpr float kCameraPanFactor = 2.0f;
inline constexpr float kCameraRotateFactor = 0.25f;
inline constexpr float kCameraSmallStep = 64.0f;
inline constexpr float kCameraLargeStep = 512.0f;
inline constexpr float kCameraRotateStep = 15.0f;
inline constexpr float kCameraMinimapMinimumSize = 10.0f;

}  // namespace tessera::world_names

namespace tessera::world_names {

// --- Map preview image ---
// "<map name without extension><suffix>", an image found by base name (".tga" files); the plain
// preview takes kMapPreviewSuffix of world_names.h.
inline constexpr const char* kMapCustomPreviewSuffix = "_preview_custom";
inline constexpr const char* kMapPreviewImageExtension = ".tga";

// --- Unit layer ---
// Game text section of the unit layer's names, icons, tooltips, models and colours.
inline constexpr const char* kUnitLayerTextSection = "UnitLayer";
// Texts with "%d" for the level.
inline constexpr const char* kRandomUnitLevelKey = "RANDOM_UNIT_LEVEL";
inline constexpr const char* kRandomBuildingLevelKey = "RANDOM_BUILDING_LEVEL";
inline constexpr const char* kRandomItemLevelKey = "RANDOM_ITEM_LEVEL";
inline constexpr const char* kRandomUnitNameKey = "RANDOM_UNIT_NAME";
inline constexpr const char* kRandomBuildingNameKey = "RANDOM_BUILDING_NAME";
inline constexpr const char* kRandomItemNameKey = "RANDOM_ITEM_NAME";
inline constexpr const char* kStartLocationNameKey = "START_LOCATION_NAME";
inline constexpr const char* kRandomUnitIconKey = "RANDOM_UNIT_ICON";
inline constexpr const char* kRandomBuildingIconKey = "RANDOM_BUILDING_ICON";
inline constexpr const char* kRandomItemIconKey = "RANDOM_ITEM_ICON";
inline constexpr const char* kStartLocationIconKey = "START_LOCATION_ICON";
inline constexpr const char* kRandomUnitTipKey = "RANDOM_UNIT_TIP";
inline constexpr const char* kRandomBuildingTipKey = "RANDOM_BUILDING_TIP";
inline constexpr const char* kRandomItemTipKey = "RANDOM_ITEM_TIP";
inline constexpr const char* kStartLocationTipKey = "START_LOCATION_TIP";
inline constexpr const char* kStartLocationModelKey = "START_LOCATION_MODEL";
inline constexpr const char* kStartLocationShadowKey = "START_LOCATION_SHADOW";
inline constexpr const char* kPlaceholderModelKey = "PLACEHOLDER_MODEL";
inline constexpr const char* kPlaceholderScaleKey = "PLACEHOLDER_SCALE";
inline constexpr const char* kRandomBuildingShadowKey = "RANDOM_BUILDING_SHADOW";
inline constexpr const char* kSelectionScaleKey = "SELECTION_SCALE";
// Four integers (alpha, red, green, blue) modulating units at the default range.
inline constexpr const char* kUnitTintColorKey = "UNIT_TINT_COLOR";
inline constexpr const char* kVariesKey = "VARIES";
inline constexpr const char* kOwnerLabelKey = "OWNER_LABEL";
inline constexpr const char* kLevelLabelKey = "LEVEL_LABEL";
// "<type name> (<id>)".
inline constexpr const char* kUnitLabelFormat = "%s (%d)";
inline constexpr const char* kDefaultPlayerNameFormat = "Player %d";
inline constexpr const char* kOwnerColourFormat = " (%s, %d)";
inline constexpr const char* kStatusSeparator = ", ";
inline constexpr float kPlaceholderBrightness = 255.0f;
inline constexpr float kPlaceholderFade = 0.5f;
// Three quarter turns (radians).
inline constexpr float kItemFacing = 4.712389f;
inline constexpr float kBuildingFacing = 4.712389f;
inline constexpr float kBuildGridStep = 64.0f;
inline constexpr float kBaseSelectionSize = 72.0f;
// Unit type columns the layer reads by name: the forward and sideways lean limits (degrees), the
// radius of the ground samples under the model, whether the model gets a click helper, and the
// list of what a building trains (codes, separated by commas).
inline constexpr const char* kUnitMaxPitchColumn = "maxPitch";
inline constexpr const char* kUnitMaxRollColumn = "maxRoll";
inline constexpr const char* kUnitSampleRadiusColumn = "elevationRadius";
inline constexpr const char* kUnitClickHelperColumn = "clickHelper";
inline constexpr const char* kUnitListedColumn = "trains";
// Put before each entry of a building's listed texts.
inline constexpr const char* kListedTextSeparator = "\n";
// The ground sample radius of items, and the game text float of placeholders.
inline constexpr float kItemSampleRadius = 16.0f;
inline constexpr const char* kPlaceholderSampleRadiusKey = "PLACEHOLDER_SAMPLE_RADIUS";
// A placeholder's animations: the cycle it steps through (one per state 0 to 3) as each ends, the
// one a record asks for once (record flag 0x80000) and the one its second state word starts once.
inline constexpr const char* kPlaceholderCycle[4] = {"stand", "stand second", "stand third", "stand fourth"};
inline constexpr const char* kPlaceholderAlternateAnimation = "morph";
inline constexpr const char* kPlaceholderOnceAnimation = "birth";
// Record flags of a placeholder's animation state.
inline constexpr std::uint32_t kPlaceholderCycleFlag = 0x400000;
inline constexpr std::uint32_t kPlaceholderAlternateFlag = 0x80000;

}  // namespace tessera::world_names
