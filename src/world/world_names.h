#pragma once
// Every fixed name, marker and tuning value of the world's map files and placed objects, in one
// place. data/README.md lists the same names for authors of map files and game text.
//
// Object type codes in the map parts are stored as their four characters, first character first
// (ReadCodeChars, WriteCodeChars).
//
// Map files: a map is one file, its header (MapHeader) followed by a zip archive; inside the
// archive every part is a file named kMapPartBaseName plus the part's extension.

#include <cstddef>
#include <cstdint>

#include "base/type_code.h"

namespace tessera::world_names {

// --- Map file and its parts --------------------------------------------------------------------

// Extension of a map file (compared without regard to case).
inline constexpr const char* kMapFileExtension = ".tmap";
// The base name of every part inside the map archive.
inline constexpr const char* kMapPartBaseName = "map";
inline constexpr const char* kMapInfoExtension = ".info";
inline constexpr const char* kMapStringsExtension = ".strings";
// The placed-object layers' files: doodads and destructables, units and items.
inline constexpr const char* kDoodadLayerExtension = ".doodads";
inline constexpr const char* kUnitLayerExtension = ".units";

// --- Map header --------------------------------------------------------------------------------

// "Q5MH", first character in the top byte; stored little-endian, so a map file starts H M 5 Q.
inline constexpr TypeCode kMapHeaderMagic = CodeFromString("Q5MH");
// Readers take exactly this many bytes from the start of the map file.
inline constexpr std::uint32_t kMapHeaderReadSize = 112;
// The longest name written into a header: 95 characters keep the header within the bytes that
// readers take (8 + 96 + 8).
inline constexpr std::uint32_t kMapHeaderNameMax = 95;
// The archive of a map file starts this many bytes in; the header is padded with zeros up to it.
inline constexpr std::uint32_t kMapHeaderArea = 512;

// --- Map strings -------------------------------------------------------------------------------

// A text field that starts with this (case included) refers to the map string of the decimal id
// that follows.
inline constexpr const char* kMapStringRefPrefix = "MAPTEXT_";
// The strings file: "ENTRY <id>", a line "{", the text, a line "}". Comments start with "//".
inline constexpr const char* kMapStringKeyword = "ENTRY";
inline constexpr char kMapStringKeywordSeparator = ' ';
inline constexpr const char* kMapStringCommentPrefix = "//";
// The message of a reload that lacks referenced strings: the text of this key (strings section),
// the separator, then the ids joined by the id separator.
inline constexpr const char* kMissingMapStringsKey = "MAP_STRINGS_MISSING";
inline constexpr const char* kMissingMapStringsSeparator = " ";
inline constexpr const char* kMissingMapStringsIdSeparator = ", ";

// --- Map information defaults and map sizes (game text) ---------------------------------------

// The section of the game text that holds the defaults of a new map.
inline constexpr const char* kMapDefaultsSection = "MapDefaults";
inline constexpr const char* kMapNameKey = "MAP_NAME";
inline constexpr const char* kMapShortTextKey = "MAP_SHORT_TEXT";
inline constexpr const char* kMapDescriptionKey = "MAP_DESCRIPTION";
inline constexpr const char* kMapSecondTextKey = "MAP_SECOND_TEXT";
inline constexpr const char* kMapPlayerNameKey = "MAP_PLAYER_NAME";
inline constexpr const char* kMapForceNameKey = "MAP_FORCE_NAME";
// A default player or force name: the key's text and the number 1 ("Player 1").
inline constexpr const char* kNumberedNameFormat = "%s %d";
// Width (value 0) and height (value 1) of a new map; the smallest and largest map side.
inline constexpr const char* kNewMapSizeKey = "NEW_MAP_SIZE";
inline constexpr const char* kMinMapSideKey = "MIN_MAP_SIDE";
inline constexpr const char* kMaxMapSideKey = "MAX_MAP_SIDE";

// --- Placed objects file -----------------------------------------------------------------------

// The first four bytes of a placed-objects file, compared byte by byte.
inline constexpr char kPlacedObjectsMagic[4] = {'P', 'O', 'B', 'J'};
// A stored facing equal to the marker stands for 135 degrees.
inline constexpr float kFileFacingMarker = -99999.0f;
inline constexpr float kFileFacingMarkerDegrees = 135.0f;
// Whole-number facings in a file are degrees; this turns them into radians.
inline constexpr float kFileFacingFactor = 0.017453292f;
// The default of a unit's range, and the value older unit data (sub-versions 3 to 5) gets for any
// other range it stored.
inline constexpr float kDefaultUnitRange = 200.0f;
inline constexpr float kOldRangeReplacement = 100.0f;
// The ability whose data gives placed units their default resource amount, and its field.
inline constexpr TypeCode kResourceAmountAbility = CodeFromString("Agld");
inline constexpr int kResourceAmountSlot = 8;

// --- Placed object layer -----------------------------------------------------------------------

// Two placement keys are the same placement when each float differs by less than this.
inline constexpr float kPlacementTolerance = 0.01f;
// A type's model scale below this is replaced by 1.
inline constexpr float kMinModelScale = 0.01f;
// Markers of a key: a random facing, a random scale, a scale copied from scaleX. No real facing
// or scale takes these values.
inline constexpr float kRandomFacingMarker = -99999.0f;
inline constexpr float kRandomScaleMarker = -99999.0f;
inline constexpr float kSameScaleMarker = -99998.0f;
// A random facing is drawn from 0 to this; facings wrap at twice the half period.
inline constexpr float kRandomFacingRange = 6.2831855f;
inline constexpr float kFacingHalfPeriod = 3.1415927f;
// The game-text key (strings section) of the model shown for a type whose model failed.
inline constexpr const char* kFallbackModelKey = "PLACED_FALLBACK_MODEL";
// The code of the click-target attachment, and the game-text keys of its model, scale and
// colour (the constants section kPlacementTextSection).
inline constexpr TypeCode kClickTargetCode = CodeFromString("clik");
inline constexpr const char* kPlacementTextSection = "PlacedObjects";
inline constexpr const char* kClickModelKey = "CLICK_MODEL";
inline constexpr const char* kClickScaleKey = "CLICK_SCALE";
inline constexpr const char* kClickColorKey = "CLICK_COLOR";
inline constexpr const char* kSelectionColorKey = "SELECTION_COLOR";
// Shown once for each record that DeleteMarked removes: the text, the type name, the position.
inline constexpr const char* kDeletedMarkedKey = "PLACED_DELETED_BLOCKED";
inline constexpr const char* kDeletedMarkedFormat = "%s %s (%.0f, %.0f)";
// Shown once for a code the layer does not know, and for a type whose model scale is too small.
inline constexpr const char* kUnknownTypeFormat = "Unknown placed object type %s";
inline constexpr const char* kSmallModelScaleFormat = "Model scale too small for %s";
inline constexpr const char* kModelFailedFormat = "Model failed to load: %s";
inline constexpr const char* kFootprintFailedFormat = "Footprint image failed to load: %s";
// The loading progress detail while a layer reads or writes: records done and the count.
inline constexpr const char* kProgressFormat = "%u / %u";

// --- Placement geometry ------------------------------------------------------------------------

inline constexpr float kPlacementEpsilon = 0.001f;
// The world size of one pathing cell (a quarter of a terrain cell).
inline constexpr float kPathCellSize = 32.0f;
// Round records overlap when their centres are nearer than kPathCellSize times this.
inline constexpr float kRoundOverlapFactor = 1.0f;
// The tilt's two front sample points lie this far to either side of the facing; with the point
// behind they form an even triangle.
inline constexpr float kTiltSampleAngle = 1.0471976f;
// The default tilt sample distance when the type gives none.
inline constexpr float kDefaultTiltSampleDistance = 50.0f;
// Height sample angles around the facing (two, three or four samples spread evenly).
inline constexpr float kHeightSampleAngleA = 3.1415927f;
inline constexpr float kHeightSampleAngleB = 1.0471976f;
inline constexpr float kHeightSampleAngleC = 1.5707964f;
// The full and quarter turn of the footprint quadrant.
inline constexpr float kFullTurn = 6.2831855f;
inline constexpr float kQuarterTurn = 1.5707964f;
// PickObject's ray length, and PickPoint's vertical segment.
inline constexpr float kPickRayLength = 100000.0f;
inline constexpr float kPickPointTop = 10000.0f;
inline constexpr float kPickPointBottom = -10000.0f;
// A footprint image's pixel becomes pathing bits by its colour channels.
inline constexpr std::uint8_t kFootprintRedBit = 0x02;
inline constexpr std::uint8_t kFootprintGreenBit = 0x04;
inline constexpr std::uint8_t kFootprintBlueBit = 0x08;
// Part selection of a terrain cell height that placed objects stand on (all parts).
inline constexpr int kPlacementHeightParts = 7;
// The world size of a cell of the layer's grid of object indexes.
inline constexpr float kObjectGridCellSize = 512.0f;

// --- Terrain grid ------------------------------------------------------------------------------

// A cell is kTerrainCellSize world units square; a chunk kChunkCells x kChunkCells cells; a
// pathing cell a quarter of a cell (kPathCellSize).
inline constexpr float kTerrainCellSize = 128.0f;
inline constexpr int kChunkCells = 4;
inline constexpr float kChunkWorldSize = 512.0f;
inline constexpr int kPathingCellsPerCell = 4;
// Grid sides are rounded up to this many cells; the largest side keeps every grid point's 9-bit
// world index (256 + side / 2 must stay below 512).
inline constexpr int kMapSizeMultiple = 32;
inline constexpr int kMaxGridSide = 480;
// Grid point indices: world = 128 x (index - kWorldIndexCentre).
inline constexpr int kWorldIndexCentre = 256;
// Heights are 14-bit raw values in quarter units: height = raw / 4 + 4096 - kHeightBias, so the
// reset level kResetRawHeight is height 0.
inline constexpr float kHeightBias = 6144.0f;
inline constexpr std::uint32_t kResetRawHeight = 0x2000;
// A cliff level n adds n x kLayerHeight + kLayerBase to the ground: level 2 stands at height 0.
inline constexpr float kLayerHeight = 128.0f;
inline constexpr float kLayerBase = -256.0f;
// The number of levels below the full set that RebuildHeightLayers rebuilds.
inline constexpr int kRebuiltHeightLevels = 3;
// GetChunkMeshHeight casts its ray upwards from this height (below every ground).
inline constexpr float kMeshProbeHeight = -16384.0f;
// Chunk geometry unseen for more than this many frames is released.
inline constexpr std::uint32_t kUnseenGeometryFrames = 200;
// Ground layers are drawn sorted by their key, so that equal textures follow each other.
inline constexpr bool kSortGroundLayers = true;
// Key of a ground layer that is never drawn.
inline constexpr std::uint8_t kSkippedLayerKey = 240;
// The maximum distance of a world pick (WorldRayTest).
inline constexpr float kWorldPickDistance = 100000.0f;
// The pathing overlay floats this far above the ground.
inline constexpr float kPathingOverlayLift = 4.0f;
// The overlay shows water refusals in classes of their own.
inline constexpr bool kPathingWaterDisplay = false;
// The path map file: magic (text order, so "Q5PM" in file order: kPathMapMagic of the path grid
// reader), version.
inline constexpr std::uint32_t kPathMapFileVersion = 0;
// Milliseconds between two polls of the path map source.
inline constexpr std::uint32_t kPathMapPollInterval = 500;

// Game constants of the terrain (constants\world.txt): section kTerrainSection.
inline constexpr const char* kTerrainSection = "Terrain";
inline constexpr const char* kMaxSlopeAngleKey = "MaxSlopeAngle";  // degrees
inline constexpr const char* kMaxHeightKey = "MaxHeight";
inline constexpr const char* kMinHeightKey = "MinHeight";
// Two pairs of smoothing factors of the height brush.
inline constexpr const char* kSmoothingKey = "Smoothing";
inline constexpr const char* kDeepWaterDepthKey = "DeepWaterDepth";
// The surface grid's spread: a window radius in pathing cells, then a number of halvings.
inline constexpr const char* kSurfaceSpreadRadiusKey = "SurfaceSpreadRadius";
inline constexpr const char* kSurfaceHalvingsKey = "SurfaceHalvings";
// The four margins in cells (bottom, left, top, right), read from two sections: the outer margins
// at construction, the camera margins whenever the camera bounds are reset.
inline constexpr const char* kOuterMarginSection = "TerrainOuterMargins";
inline constexpr const char* kCameraMarginSection = "TerrainCameraMargins";
inline constexpr const char* kMarginKeys[4] = {"Bottom", "Left", "Top", "Right"};

// Camera bounds: corners that differ by less than the epsilon are the same; the editor grabs the
// corner within a cell of the pointer unless another corner lies within the block factor of cells.
inline constexpr float kCameraCornerEpsilon = 0.01f;
inline constexpr float kCornerGrabDistance = 128.0f;
inline constexpr float kCornerBlockFactor = 2.0f;
// The editor's outline of the camera bounds: its line kind (a standard colour) and its lift above
// the ground.
inline constexpr int kBoundsDisplayLineKind = 12;
inline constexpr float kBoundsDisplayLift = 8.0f;

// Tile variations: 18 weights, the integer constants kTileVariationKeyFormat of n (section
// kTerrainSection); a missing one weighs 0.
inline constexpr int kTileVariationCount = 18;
inline constexpr const char* kTileVariationKeyFormat = "TileVariationWeight%d";
// Shown when the tile list already holds the 15 tiles a cell can name.
inline constexpr const char* kTileListFullKey = "STRINGREF_TERRAIN_TILE_LIST_FULL";

// The height brush: every raise, lower and noise amount is a multiple of the step; noise spans
// kNoiseSpan either way; the smoothing kernel's weights, row by row.
inline constexpr float kHeightStep = 8.0f;
inline constexpr float kNoiseSpan = 64.0f;
inline constexpr float kSmoothingKernel[3][3] = {{1.0f, 2.0f, 1.0f}, {2.0f, 4.0f, 2.0f}, {1.0f, 2.0f, 1.0f}};
// Neighbour slopes limit heights while the steepest slope is below this (degrees).
inline constexpr float kSlopeLimitAngle = 90.0f;
// The height-limit repair falls off over a slope of this angle (degrees); smaller excesses than the
// epsilon are left.
inline constexpr float kFalloffAngle = 45.0f;
inline constexpr float kFalloffEpsilon = 0.01f;
// Random heights: progress every so many points; the smoothing pass text (a string reference)
// shown as "<text> <pass> / <passes>".
inline constexpr int kRandomHeightProgressStep = 512;
inline constexpr const char* kRandomHeightTitleKey = "STRINGREF_TERRAIN_RANDOM_HEIGHTS";
inline constexpr const char* kSmoothingPassKey = "STRINGREF_TERRAIN_SMOOTHING";
inline constexpr const char* kSmoothingPassFormat = "%s %d / %d";
// Grid set-up with random heights uses this amount and these passes.
inline constexpr int kSetUpRandomAmount = 50;
inline constexpr int kSetUpRandomPasses = 2;

// Water: the type of tileset letter L is kWaterTypeCodeFormat of L (the letter kFallbackWaterLetter
// when the table lacks it); frame n of a type's texture is kWaterFrameFormat of its name and n; a
// frame that does not load shows kMissingWaterFrameColour.
inline constexpr const char* kWaterTypeCodeFormat = "%cwtr";
inline constexpr char kFallbackWaterLetter = 'L';
inline constexpr const char* kWaterFrameFormat = "%s%02d";
inline constexpr std::uint32_t kMissingWaterFrameColour = 0x400000C0u;
// A type's texture frames beyond this count are not loaded (a map may bring its own table).
inline constexpr int kMaxWaterFrames = 256;
// The depth constants of the water (section kTerrainSection): the depth that counts for shore
// models, and the depths of the colour ramp's first, middle and last entries. Unusable ramp depths
// (the maximum not above the minimum) are replaced by the defaults with kWaterDepthsFormat.
inline constexpr const char* kShoreDepthKey = "ShoreDepth";
inline constexpr const char* kWaterMinimumDepthKey = "WaterMinimumDepth";
inline constexpr const char* kWaterMaximumDepthKey = "WaterMaximumDepth";
inline constexpr const char* kWaterMiddleDepthKey = "WaterMiddleDepth";
inline constexpr float kDefaultWaterMinimumDepth = 0.0f;
inline constexpr float kDefaultWaterMaximumDepth = 256.0f;
inline constexpr float kDefaultWaterMiddleDepth = 64.0f;
inline constexpr const char* kWaterDepthsFormat = "Unusable water depths %s; the defaults are used";
// The shadow map. The flag-byte file of a map is its base name plus kFlagBytesExtension; a file of
// the wrong size is refused with the message of kFlagBytesSizeKey. The sun vector is kSunDirectionKey
// (three values, pointing from the light) of kTerrainSection; a shadow reaches over the height range
// plus kShadowReachMargin. Baking samples the ground kShadowGridLift above it and marches rays one
// texel (kShadowTexelLength) a step. Stamps are cached under kShadowStampPrefix plus their name.
inline constexpr const char* kFlagBytesExtension = ".shadows";
inline constexpr const char* kFlagBytesSizeKey = "STRINGREF_TERRAIN_SHADOW_FILE_SIZE";
inline constexpr const char* kSunDirectionKey = "SunDirection";
inline constexpr float kShadowReachMargin = 512.0f;
inline constexpr float kShadowGridLift = 1.0f;
inline constexpr float kShadowTexelLength = 32.0f;
inline constexpr const char* kShadowStampPrefix = "ShadowStamp:";
// Baking shows its progress under kBakeShadowsTitleKey every kBakeShadowsProgressRows texel rows.
inline constexpr const char* kBakeShadowsTitleKey = "STRINGREF_TERRAIN_BAKING_SHADOWS";
inline constexpr std::int32_t kBakeShadowsProgressRows = 16;
// Occluders: a grid point holds at most kOccluderSlotSize; a sixth is refused with
// kOccluderFullFormat (column, row); outside the grid the top is kOccluderTopOutside. Line-of-sight
// checks run at most every kOcclusionCheckInterval milliseconds.
inline constexpr int kOccluderSlotSize = 5;
inline constexpr const char* kOccluderFullFormat = "Occluder grid point %s already holds five occluders%s";
inline constexpr float kOccluderTopOutside = -1.0e9f;
inline constexpr std::uint32_t kOcclusionCheckInterval = 100;
// Weather: cells of kWeatherCellSize units; bounds that moved by kWeatherBoundsTolerance or more
// rebuild them; an unknown record id is warned about with kUnknownWeatherFormat.
inline constexpr float kWeatherCellSize = 512.0f;
inline constexpr float kWeatherBoundsTolerance = 1.0f;
inline constexpr const char* kUnknownWeatherFormat = "No weather effect has the id %s%s";
// Ground decals: kind 0 textures come from kDecalShadowFolder; each kind lifts its vertices by
// kDecalKindLift, and ground shaped by a doodad lifts them kDecalShapedLift more; each kind binds
// its texture with the two blend values. A decal spans at most kDecalMaxCells cells a side, so its
// vertices stay within 16-bit indices.
inline constexpr const char* kDecalShadowFolder = "textures\\shadows\\";
inline constexpr float kDecalKindLift[6] = {1.0f, 2.0f, 0.0f, 3.0f, 4.0f, 0.0f};
inline constexpr float kDecalShapedLift = 4.0f;
inline constexpr int kDecalBlendA[6] = {2, 1, 1, 1, 1, 1};
inline constexpr int kDecalBlendB[6] = {1, 2, 2, 2, 2, 2};
inline constexpr std::int32_t kDecalMaxCells = 252;
// The blight overlay draws with key kBlightLayerKey; without a blight texture it shows the
// standard colour kBlightStandInColour.
inline constexpr std::uint8_t kBlightLayerKey = 254;
inline constexpr int kBlightStandInColour = 2;
// Timed splats count time in kSplatTimeUnits a second; times below kSplatEpsilon seconds are none.
inline constexpr float kSplatTimeUnits = 1000.0f;
inline constexpr float kSplatEpsilon = 0.001f;
// Water repair: levels closer than this are equal.
inline constexpr float kWaterLevelTolerance = 1.0f;
// Shore models: the model kind and the angle (in quarter turns) by the quad's mask of wet corners
// (bit k corner k); kind -1 none. They float a little above the surface and play animations whose
// names begin with the prefix.
inline constexpr int kShoreTable[16][2] = {{-1, 0}, {2, 2}, {2, 3}, {0, 3},  {2, 1}, {0, 2},
                                           {-1, 0}, {1, 2}, {2, 0}, {-1, 0}, {0, 0}, {1, 3},
                                           {0, 1},  {1, 1}, {1, 0}, {-1, 0}};
inline constexpr float kShoreAngleUnit = 1.5707964f;
inline constexpr float kShoreModelLift = 1.0f;
inline constexpr const char* kShoreAnimationPrefix = "Stand";
inline constexpr const char* kShoreModelFailedFormat = "Shore model failed to load: %s";

// Blight (section kBlightSection): the milliseconds between two rounds of blight effects, the
// percent chance of an effect on each blighted point in view, and the five spread percentages of
// the points around new blight (list entries 0 to 4: along rows and columns at 1, diagonal at 1,
// along rows and columns at 2, knight's moves, diagonal at 2).
inline constexpr const char* kBlightSection = "Blight";
inline constexpr const char* kBlightEffectIntervalKey = "EffectInterval";
inline constexpr const char* kBlightEffectChanceKey = "EffectChance";
inline constexpr const char* kBlightSpreadKey = "Spread";
inline constexpr float kBlightChanceFactor = 0.01f;
// A tile's blight order from this on never makes it the blight tile.
inline constexpr std::int32_t kNoBlightOrder = 1000;

// Visibility shading (section kShadingSection): the time levels take to move all the way (a
// second one while the ramps are 16-bit), the levels moved per duration, and the ramps' colours:
// kShadingColourKeys[0..5] are colours 1 to 6, then end colours A and B, then their alternatives.
inline constexpr const char* kShadingSection = "TerrainShading";
inline constexpr const char* kShadingDurationKey = "Duration";
inline constexpr const char* kShadingDuration16Key = "Duration16";
inline constexpr const char* kShadingRateKey = "Rate";
inline constexpr const char* kShadingColourKeys[10] = {"Colour1", "Colour2", "Colour3", "Colour4", "Colour5",
                                                       "Colour6", "EndA",    "EndB",    "AltEndA", "AltEndB"};
// The levels a cell's wanted state moves it to: in view, fogged, masked.
inline constexpr int kShadingLevelInView = 0;
inline constexpr int kShadingLevelFogged = 128;
inline constexpr int kShadingLevelMasked = 255;
// Without a visibility source the targets are asked again this often (milliseconds).
inline constexpr std::uint32_t kShadingRefreshInterval = 1000;

// The memory report: a heading, one line per category, the total.
inline constexpr const char* kMemoryReportHeading = "Terrain memory";
inline constexpr const char* kMemoryReportLineFormat = "%-16s %10u bytes %5.1f%%";
inline constexpr const char* kMemoryReportTotalFormat = "%-16s %10u bytes";
inline constexpr const char* kMemoryReportTotalLabel = "total";
// The loading progress titles while chunk geometry and pathing are worked out.
inline constexpr const char* kChunkProgressTitle = "STRINGREF_TERRAIN";
inline constexpr const char* kPathingProgressTitle = "STRINGREF_PATHING";

// --- Terrain file, cliffs, ramps and ground tiles ----------------------------------------------

// The terrain part of a map: magic (compared byte by byte), versions read and written.
inline constexpr const char* kTerrainExtension = ".terrain";
inline constexpr char kTerrainMagic[4] = {'Q', '5', 'T', 'R'};
inline constexpr std::int32_t kTerrainVersion = 11;
inline constexpr std::int32_t kOldestTerrainVersion = 3;
// World coordinate of position field 0 and world height of raw height 0.
inline constexpr float kPositionOrigin = -32768.0f;
inline constexpr float kHeightOrigin = -2048.0f;
// A terrain file's grid: sides of 1 to 511 cells, multiples of the chunk side.
inline constexpr std::int32_t kMaxFileSide = 511;
// Shown once for a tile code the tile table lacks, and when a tile's texture does not load; the
// message when a file lists more tiles or cliff types than a cell can name.
inline constexpr const char* kUnknownTileFormat = "Unknown terrain tile %s";
inline constexpr const char* kTileTextureFormat = "Terrain tile texture failed to load: %s";
inline constexpr const char* kTooManyTilesKey = "STRINGREF_TERRAIN_TOO_MANY_TILES";
inline constexpr const char* kTooManyCliffsKey = "STRINGREF_TERRAIN_TOO_MANY_CLIFFS";
inline constexpr const char* kTileProgressFormat = "%d / %d %s %s";
// The editor's loading steps of a terrain file.
inline constexpr const char* kTerrainLoadTitle = "STRINGREF_TERRAIN";

// Cliff models: "<cliff model prefix><four corner letters><variation>", looked for under that name
// plus kModelExtension, then with kModelAlternateSuffix as well. Ramp models likewise with the
// ramp prefix (the cliff table's model paths, "<model field>\\<model field>").
inline constexpr const char* kCliffModelFormat = "%s%c%c%c%c%d%s";
inline constexpr const char* kModelExtension = ".mdl";
inline constexpr const char* kModelAlternateSuffix = "_alt";
inline constexpr const char* kMissingModelFormat = "Terrain model missing: %s";
// Pieces are placed at the level base without turning.
inline constexpr float kPieceAngle = 0.0f;
// The ground tile code of a cliff that shows no ground tile.
inline constexpr TypeCode kNoGroundTile = CodeFromString("NOTH");
// Ramp corners on a two-way slope rise by these fractions of a level (ramp shapes 0 and 1).
inline constexpr float kRampShapeFraction0 = 0.75f;
inline constexpr float kRampShapeFraction1 = 0.25f;
// The ramp tool's paint codes (any other code is a tile).
inline constexpr TypeCode kPaintBlight = CodeFromString("BLIG");
inline constexpr TypeCode kPaintBoundary = CodeFromString("NOTH");
inline constexpr TypeCode kClearBoundary = CodeFromString("NOTR");
inline constexpr TypeCode kNoPaint = 0xDEADBEEFu;
// The cliff brush reaches corners whose squared distance over (radius - 1) squared is at most this.
inline constexpr float kBrushCircleThreshold = 1.0f;
// Ground fitting: vertices this near a square's edges snap to it; height changes below the
// tolerance are left.
inline constexpr float kPieceSnapDistance = 1.0f;
inline constexpr float kPieceHeightTolerance = 0.01f;
// Piece vertices this near each other (squared distance) share one smoothed normal.
inline constexpr float kPieceNormalWeldDistanceSquared = 1.0f;
// The drawn piece normals: their length and standard colour.
inline constexpr float kPieceNormalLength = 32.0f;
inline constexpr int kPieceNormalColour = 12;
// A shaping doodad's model is shifted by image width x 32 x this along X.
inline constexpr float kShapingModelShiftX = 0.5f;
// The render cache is compacted when less than this share (percent) of its memory is in use.
inline constexpr int kRenderCacheCompactPercent = 50;
// Texture coordinate biases of ground tiles, in texels, by (64-texel cells ? 2 : 0) + (device kind
// 1 ? 4 : 0) + the corner offset.
// Each corner is drawn half a texel inside its atlas cell, so neighbouring cells never bleed in.
inline constexpr float kTileBiasU[8] = {0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f};
inline constexpr float kTileBiasV[8] = {0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f};

// --- Loading a map into the world --------------------------------------------------------------

// Parts of a map archive besides those above: the path map and the image read in its place.
inline constexpr const char* kPathMapExtension = ".pathmap";
inline constexpr const char* kPathMapImageExtension = ".tga";
// The tileset's own archive in the data folder, named from the map's tileset letter; a missing one
// is not an error.
inline constexpr const char* kTilesetArchiveFormat = "tileset_%c";
inline constexpr int kTilesetArchivePriority = 3;
inline constexpr int kMapArchivePriority = 0;
// The second path scale handed to the path grid with the map (the first is kPathCellSize). The path
// grid caps every speed at kPathCellSize / 0.49 times this: 8 puts the cap at about 522 world units a
// second, above the fastest unit speed (400), so the cap never slows a unit the game lets run.
inline constexpr float kPathMapSecondScale = 8.0f;
// The user option that holds the model detail level of placed objects.
inline constexpr int kModelDetailOption = 7;
// The error-log code of a map whose needed part is missing or damaged (the log line names the map
// and the part); the load then fails, so no game starts on it.
inline constexpr std::uint32_t kMapPartDamagedError = 0x85300010u;
// A file beside the map (or inside it) that travels with the map: the map's name plus this.
inline constexpr const char* kMapCompanionExtension = ".companion";
// The preview images of a map inside its archive (the part base name plus these, any image
// extension), the second one shown where the caller asks for the alternative.
inline constexpr const char* kMapPreviewSuffix = "_preview";
inline constexpr const char* kMapAltPreviewSuffix = "_preview_alt";
// Flags of the sounds the world's hooks start: weather loops, placed-object ambient loops.
inline constexpr std::uint32_t kWeatherSoundFlags = 0x48;
inline constexpr std::uint32_t kPlacedObjectSoundFlags = 8;
// The path service's cell query of the path-map source hook.
inline constexpr int kPathMapSourceQueryA = 2;
inline constexpr int kPathMapSourceQueryB = 4;

// --- Doodad layer ------------------------------------------------------------------------------

// Sequences of destructables: born, dying (its first kDeathPrefixLength characters, at the start of
// a custom animation's name, also switch the looping sound off).
inline constexpr const char* kBirthSequence = "birth";
inline constexpr const char* kDeathSequence = "death";
inline constexpr std::size_t kDeathPrefixLength = 5;
// The birth sequence plays this many times faster than normal.
inline constexpr float kBirthTimeFactor = 10.0f;
// Custom animation names that only switch a doodad's looping sound.
inline constexpr const char* kSoundOnKeyword = "soundon";
inline constexpr const char* kSoundOffKeyword = "soundoff";
// A blighted destructable shows its replaceable texture with this after the file's name.
inline constexpr const char* kBlightTextureSuffix = "_blight";
// The replaceable texture id that loads in the special mode.
inline constexpr std::int32_t kSpecialTextureId = 11;
// The colour of an object whose model cannot be loaded.
inline constexpr std::uint32_t kFailedModelColour = 0xFF004000u;
// Facing snap: a quarter turn's rounding offset; the hook record's facing is in degrees.
inline constexpr float kSnapRoundingOffset = 0.5f;
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.29578f;
// Snapping grid steps in cells: group "C" doodads step 4, the rest 2.
inline constexpr int kSnapStepGroupC = 4;
inline constexpr int kSnapStep = 2;
// The editor's fixed object size is this many terrain cells.
inline constexpr float kFixedSizeFactor = 1.0f;
// Passes out of view after which a model is released while model freeing is on.
inline constexpr std::int32_t kUnseenModelFrames = 300;
// Editor texts: the object label (type name, id); the selection's variation line (string-table
// keys of the label and of mixed variations, the format and the number format); a destructable's
// script name (prefix, code, id) and display label (prefix, stripped name, id); the characters
// removed from that name; the message of a revival that cannot stand.
inline constexpr const char* kDoodadLabelFormat = "%s %d";
inline constexpr const char* kVariationLabelKey = "DOODAD_VARIATION";
inline constexpr const char* kMixedVariationKey = "DOODAD_VARIATION_MIXED";
inline constexpr const char* kVariationLineFormat = ", %s %s";
inline constexpr const char* kVariationNumberFormat = "%d";
inline constexpr const char* kScriptNamePrefix = "gg_dest";
inline constexpr const char* kScriptNameFormat = "%s_%s_%04d";
inline constexpr const char* kDisplayLabelFormat = "%s_%s_%04d";
inline constexpr const char* kLabelStrippedCharacters = " -'\\\"()[]{}.,:;!?";
inline constexpr const char* kReviveBlockedKey = "DOODAD_CANNOT_REVIVE";
// The doodad layer's block of a saved game.
inline constexpr std::uint32_t kDoodadStateVersion = 1;
inline constexpr std::uint32_t kDoodadAnimationNameSize = 100;

// --- Walkable platforms ------------------------------------------------------------------------

// The longest ray a platform model is tested along, and the height from which the platform under
// a point is looked for (kPlatformProbeBase x kPlatformProbeFactor above and below).
inline constexpr float kPlatformRayDistance = 100000.0f;
inline constexpr float kPlatformProbeBase = 1024.0f;
inline constexpr float kPlatformProbeFactor = 16.0f;
// Facings within this of no turn, a quarter turn or a half turn count as that orientation.
inline constexpr float kPlatformFacingTolerance = 0.001f;
inline constexpr float kHalfTurn = 3.1415927f;

}  // namespace tessera::world_names

namespace tessera::world_names {

// --- Deformation kinds -------------------------------------------------------------------------

inline constexpr TypeCode kCraterKind = CodeFromString("crat");
inline constexpr TypeCode kRippleKind = CodeFromString("ripp");
inline constexpr TypeCode kMovingWaveKind = CodeFromString("mvwv");
inline constexpr TypeCode kRandomKind = CodeFromString("rand");
// The half that centres a rectangle and halves the crater's angle.
inline constexpr float kDeformationHalf = 0.5f;
// The moving wave fades out over the last fifth of its run; the random kind fades over the outer
// fifth of its radius and the last fifth of its run.
inline constexpr float kMovingWaveEndFade = 0.8f;
inline constexpr float kRandomEdgeFade = 0.8f;
inline constexpr float kRandomEndFade = 0.8f;
// The random kind's value is minimum + (maximum - minimum) x (kRandomSpan - u), u in [1, 2): so
// it lies in (minimum, maximum].
inline constexpr float kRandomSpan = 2.0f;


// --- World effect tables -----------------------------------------------------------------------

// Every table of a world effect kind is keyed by its first column; a row names one kind. Texture
// paths are folder, separator, file.
inline constexpr const char* kEffectPathSeparator = "\\";

// Ground marks: the row kGroundMarkSharedRow holds the atlas (columns 3 to 6 of the list);
// every other row is a mark kind. Colours are four 0..255 columns each.
inline constexpr const char* kGroundMarkTableFile = "effects\\ground_marks";
inline constexpr const char* kGroundMarkSharedRow = "Shared";
inline constexpr const char* kGroundMarkColumns[30] = {
    "Name",       "Comment",     "TextureDir", "TextureFile", "AtlasRows",  "AtlasColumns",
    "Batch",      "Size",        "TimeA",      "TimeB",       "FirstCellA", "LastCellA",
    "RepeatA",    "FirstCellB",  "LastCellB",  "RepeatB",     "StartRed",   "StartGreen",
    "StartBlue",  "StartAlpha",  "MiddleRed",  "MiddleGreen", "MiddleBlue", "MiddleAlpha",
    "EndRed",     "EndGreen",    "EndBlue",    "EndAlpha",    "WaterMark",  "Sound"};
// A mark kind whose sound label is this plays no sound.
inline constexpr const char* kGroundMarkNoSound = "NULL";
// Marks per batch at scale 1, and the size of the cells a batch sorts its marks into.
inline constexpr float kGroundMarkBaseCapacity = 512.0f;
inline constexpr float kGroundMarkCellGrid = 512.0f;
inline constexpr float kGroundMarkStartScale = 1.0f;
// The scale by the detail option's value 0 to 3.
inline constexpr float kGroundMarkDetailScales[4] = {0.25f, 0.5f, 0.75f, 1.0f};
// Marks float this far above the ground along their orientation's third row.
inline constexpr float kGroundMarkLift = 2.0f;
// Blend modes of batches 0 to 4.
inline constexpr std::int32_t kGroundMarkBlendModes[5] = {2, 3, 4, 5, 1};

// Timed splats by name; a row without a folder takes its texture from kDefaultSplatFolder.
inline constexpr const char* kSplatTableFile = "effects\\splats";
inline constexpr const char* kSplatColumns[22] = {
    "Name",        "Comment",    "TextureDir", "TextureFile", "Radius",    "FadeIn",
    "Hold",        "FadeOut",    "BlendMode",  "StartRed",    "StartGreen", "StartBlue",
    "StartAlpha",  "MiddleRed",  "MiddleGreen", "MiddleBlue", "MiddleAlpha", "EndRed",
    "EndGreen",    "EndBlue",    "EndAlpha",   "Sound"};
inline constexpr const char* kDefaultSplatFolder = "textures\\splats";
// The mark decal's texture and colour (game constants).
inline constexpr const char* kMarkDecalSection = "MarkDecal";
inline constexpr const char* kMarkDecalTextureKey = "Texture";
inline constexpr const char* kMarkDecalColorKey = "Color";

// Model effects: the model file of each row.
inline constexpr const char* kModelEffectTableFile = "effects\\model_effects";
inline constexpr const char* kModelEffectColumns[2] = {"Name", "Model"};
inline constexpr std::size_t kModelEffectPathSize = 260;
// A source whose time scale is this far from 1 or more draws its effect 1.5 times as large.
inline constexpr float kModelEffectTimeScaleTolerance = 0.001f;
inline constexpr float kModelEffectLargeScale = 1.5f;
// An animation event whose name starts with this plays the sound label that starts at its fifth
// character.
inline constexpr const char* kModelEffectSoundEventPrefix = "SND";
inline constexpr std::size_t kModelEffectSoundLabelOffset = 4;

// Textured effects: values A to E and the colour of each row; a row whose folder cell is not
// text takes kDefaultTexturedEffectFolder, one whose file cell is not text has no texture.
inline constexpr const char* kTexturedEffectTableFile = "effects\\textured_effects";
inline constexpr const char* kTexturedEffectColumns[13] = {
    "Name", "Comment", "TextureDir", "TextureFile", "ValueA", "ValueB", "Alpha",
    "Red",  "Green",   "Blue",       "ValueC",      "ValueD", "ValueE"};
inline constexpr const char* kDefaultTexturedEffectFolder = "textures\\effects";
// The world text's font: this key of the INI registry; its height on the screen.
inline constexpr const char* kWorldTextFontKey = "WorldTextFont";
inline constexpr float kWorldTextHeight = 0.05f;

}  // namespace tessera::world_names
