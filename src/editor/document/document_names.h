#pragma once
// The names the editor's document and workspace read their texts and values by: sections and keys
// of the editor's game text (text\editor.txt).

#include <cstddef>
#include <cstdint>

#include "objectdata/object_data_names.h"

namespace tessera::document_names {

inline constexpr const char* kStringsSection = "Strings";

// The undo and redo menu entries: the label, then the separator and the text of the edit's kind
// (UNDO_KIND_<n>, n from 0 to kUndoKindCount - 1; a kind without a text adds nothing).
inline constexpr const char* kUndoLabelKey = "EDITOR_UNDO";
inline constexpr const char* kRedoLabelKey = "EDITOR_REDO";
inline constexpr const char* kUndoKindKeyFormat = "UNDO_KIND_%d";
inline constexpr const char* kUndoKindSeparator = " ";
// The listing's name of an action whose kind has no text.
inline constexpr const char* kUndoKindFallbackKey = "UNDO_KIND_NONE";
inline constexpr int kUndoKindCount = 45;

// The wait panel's title while a map loads.
inline constexpr const char* kLoadingMapKey = "EDITOR_LOADING_MAP";

// The map information's camera-bound corner of each terrain corner (the terrain's order: left
// bottom, right bottom, left top, right top); a load applies them so and a save stores them so.
inline constexpr int kInfoCornerOfTerrainCorner[4] = {0, 3, 2, 1};

// The game constants of the ally priorities' two distance factors (each plus 1).
// The names of players the map has no entry for: the two neutral ones and the others' label,
// whose "%d" is the player's number plus one.
inline constexpr const char* kNeutralHostileNameKey = "EDITOR_PLAYER_NEUTRAL_HOSTILE";
inline constexpr const char* kNeutralPassiveNameKey = "EDITOR_PLAYER_NEUTRAL_PASSIVE";
inline constexpr const char* kPlayerLabelKey = "EDITOR_PLAYER_LABEL";
inline constexpr const char* kAllyPrioritySection = "MapEditor";
inline constexpr const char* kAllyNearKey = "AllyNearDistance";
inline constexpr const char* kAllyFarKey = "AllyFarDistance";

// --- Map save ------------------------------------------------------------------------------------

// The wait panel's texts before the steps of a save.
inline constexpr const char* kSaveInfoKey = "EDITOR_SAVING_INFO";
inline constexpr const char* kSaveTerrainKey = "EDITOR_SAVING_TERRAIN";
inline constexpr const char* kSavePathMapKey = "EDITOR_SAVING_PATHING";
inline constexpr const char* kSavePreviewKey = "EDITOR_SAVING_PREVIEW";
inline constexpr const char* kSaveDoodadsKey = "EDITOR_SAVING_DOODADS";
inline constexpr const char* kSaveUnitsKey = "EDITOR_SAVING_UNITS";
inline constexpr const char* kSaveRegionsKey = "EDITOR_SAVING_REGIONS";
inline constexpr const char* kSaveCamerasKey = "EDITOR_SAVING_CAMERAS";
inline constexpr const char* kSaveSoundsKey = "EDITOR_SAVING_SOUNDS";
inline constexpr const char* kSaveScriptKey = "EDITOR_SAVING_SCRIPT";
inline constexpr const char* kSaveTriggersKey = "EDITOR_SAVING_TRIGGERS";
inline constexpr const char* kSaveMapFileKey = "EDITOR_SAVING_MAP_FILE";
// Part suffixes (after the part base name) of parts that the editor does not make itself but keeps:
// the object data changes, the map's script as the game reads it, and the pictures a map maker
// imports in place of the generated preview.
inline constexpr const char* kObjectChangesSuffix = object_data_names::kChangeFileExtension;
inline constexpr const char* kScriptSuffix = ".tsl";
inline constexpr const char* kAltPreviewSuffix = "_preview_alt.kvg";
inline constexpr const char* kAltPlainPreviewSuffix = "_preview_alt.tga";
inline constexpr const char* kCustomPreviewSuffix = "_preview_custom.tga";
// The message of a save that leaves out the map's script, whose placed objects are out of date.
inline constexpr const char* kScriptLeftOutKey = "EDITOR_SCRIPT_LEFT_OUT";
// The preview picture: the compressed one the editor writes, and a plain one a tool may have made
// (the game prefers the plain one, so a save removes it).
inline constexpr const char* kPreviewImageSuffix = "_preview.kvg";
inline constexpr const char* kPlainPreviewSuffix = "_preview.tga";
// The map's triggers (the editor's trigger layer writes them) and its triggers' custom script texts.
inline constexpr const char* kTriggerFileSuffix = ".triggers";
inline constexpr const char* kCustomTextFileSuffix = ".triggertexts";
// The preview's marker list.
inline constexpr const char* kPreviewIconsSuffix = ".icons";
// The string-table entries naming the marker images, by kind (gold mine, neutral building, start
// location), and the markers' side in pixels.
inline constexpr const char* kPreviewIconImageKeys[3] = {
    "PREVIEW_ICON_GOLD_MINE", "PREVIEW_ICON_NEUTRAL_BUILDING", "PREVIEW_ICON_START_LOCATION"};
inline constexpr int kPreviewIconSide = 16;
// The preview's side in pixels, its codec quality and stored levels; the string-table entries of
// its filter (smoothing radius, strength, noise).
inline constexpr std::int32_t kPreviewSide = 256;
inline constexpr std::int32_t kPreviewQuality = 40;
inline constexpr std::int32_t kPreviewLevels = 1;
inline constexpr const char* kPreviewFilterSection = "EditorPreview";
inline constexpr const char* kPreviewRadiusKey = "PREVIEW_SMOOTHING";
inline constexpr const char* kPreviewStrengthKey = "PREVIEW_STRENGTH";
inline constexpr const char* kPreviewNoiseKey = "PREVIEW_NOISE";
// The message of a map over its object limits: its first line, then a line per category with the
// name of LIMIT_CATEGORY_<n>, the count and the limit.
inline constexpr const char* kLimitsHeaderKey = "EDITOR_LIMITS_EXCEEDED";
inline constexpr const char* kLimitCategoryKeyFormat = "LIMIT_CATEGORY_%d";
// The checks before a save: the question when a player has no start location, the warning of a
// map that keeps the default name ("%s" the name), and the warning of a map that stops being a
// plain melee map ("%s" the list of failed checks, one line each, each led by kFailedCheckPrefix).
inline constexpr const char* kMissingStartKey = "EDITOR_START_LOCATIONS_MISSING";
inline constexpr const char* kDefaultNameKey = "EDITOR_DEFAULT_MAP_NAME";
inline constexpr const char* kNoLongerMeleeKey = "EDITOR_NO_LONGER_MELEE";
inline constexpr const char* kMeleeCheckKeyFormat = "MELEE_CHECK_%d";
inline constexpr const char* kFailedCheckPrefix = "- ";
// Minimap bits of the preview image, and the one that adds the markers.
inline constexpr std::uint32_t kPreviewMinimapFlags = 0x8b;
inline constexpr std::uint32_t kMinimapPlayableOnly = 0x80;
inline constexpr std::uint32_t kMinimapPreviewIcons = 0x40;

// The scene's clock: hours in a day, the real seconds a day lasts, and the hours of the two fixed
// start times (editor preference 9 picks one).
inline constexpr const char* kTimeSection = "EditorTime";
inline constexpr const char* kDayHoursKey = "DAY_HOURS";
inline constexpr const char* kDaySecondsKey = "DAY_SECONDS";
inline constexpr const char* kDawnKey = "DAWN_TIME";
inline constexpr const char* kDuskKey = "DUSK_TIME";

// The editable layers: a step below the tolerance counts as none; the nudge distance, the turn
// step (radians), the scale step and the raise step of items that give none of their own; the
// time within which a second press on the same item is a double click (milliseconds).
inline constexpr float kLayerTolerance = 0.001f;
inline constexpr float kDefaultNudgeDistance = 16.0f;
inline constexpr float kDefaultRotationStep = 0.0872664626f;  // 5 degrees
inline constexpr float kScaleStep = 0.1f;
inline constexpr float kDefaultHeightStep = 16.0f;
inline constexpr std::uint32_t kDoubleClickMs = 300;
// The quarter turn a footprint turns by.
inline constexpr float kQuarterTurn = 1.57079633f;
// A gold mine and a town hall stand at least this far apart (squared world units).
inline constexpr float kMineSpacingSquared = 640.0f * 640.0f;

// The limits of camera values that the editor's data leaves to us: how far the target may go from
// the map's centre, the largest near clip (the far clip starts beyond it), and the game's narrower
// angles of attack and far clip.
inline constexpr float kCameraTargetExtent = 32768.0f;
inline constexpr float kCameraLargestNearClip = 100.0f;
inline constexpr float kCameraGameMinAngleOfAttack = 270.0f;
inline constexpr float kCameraGameMaxAngleOfAttack = 360.0f;
inline constexpr float kCameraGameMaxFarClip = 10000.0f;

// --- Regions, cameras, sounds and imported files ---------------------------------------------------

// Every generated global variable begins with it (its triggers never save such a variable: the
// object makes it again); then the kind prefix and the identifier form of the object's name.
inline constexpr const char* kGlobalNamePrefix = "gg_";
inline constexpr const char* kRegionVariablePrefix = "rct_";
inline constexpr const char* kCameraVariablePrefix = "cam_";
inline constexpr const char* kSoundVariablePrefix = "snd_";
inline constexpr const char* kTriggerVariablePrefix = "trg_";
// Placed objects' variables: the global prefix, a word of the object's kind, its code and its id.
inline constexpr const char* kPlacedVariableFormat = "%s%s_%s_%04d";
inline constexpr const char* kUnitVariableWord = "unit";
inline constexpr const char* kItemVariableWord = "item";
inline constexpr const char* kDestructableVariableWord = "dest";
inline constexpr const char* kVariableNameFormat = "%s%s%s";
// The variables' types.
inline constexpr const char* kRegionVariableType = "region";
inline constexpr const char* kCameraVariableType = "camera";
inline constexpr const char* kSoundVariableType = "sound";
inline constexpr const char* kMusicVariableType = "music";
// The part files' suffixes.
inline constexpr const char* kRegionFileSuffix = ".regions";
inline constexpr const char* kCameraFileSuffix = ".cameras";
inline constexpr const char* kSoundFileSuffix = ".sounds";
inline constexpr const char* kImportListSuffix = ".imports";
// Default names: the region's from the text of its key and the id, the camera's from id + 1.
inline constexpr const char* kDefaultRegionKey = "EDITOR_DEFAULT_REGION";
inline constexpr const char* kDefaultRegionFormat = "%s %03d";
inline constexpr const char* kDefaultCameraFormat = "Camera %03d";
// The region file's progress detail (region i of n).
inline constexpr const char* kRegionProgressFormat = "%d / %d";
// Imported files live inside the map under this folder; the document's copies wait in a numbered
// folder under the work folder's subfolder until the map is saved.
inline constexpr const char* kImportedFolderPrefix = "imported\\";
inline constexpr const char* kImportWorkSubFolder = "imports";
inline constexpr const char* kImportWorkFolderPattern = "%s/document%03d";
inline constexpr std::size_t kImportedNameMaxLength = 128;
inline constexpr const char* kSecondarySoundExtension = ".mp3";
// The extension a sound's file takes when its own is not in the sound table.
inline constexpr const char* kPrimarySoundExtension = ".wav";
// The messages of a refused import: no such file, a name too long, a name already imported, no
// work folder, a copy that failed.
inline constexpr const char* kImportMissingKey = "EDITOR_IMPORT_MISSING";
inline constexpr const char* kImportNameTooLongKey = "EDITOR_IMPORT_NAME_TOO_LONG";
inline constexpr const char* kImportDuplicateKey = "EDITOR_IMPORT_DUPLICATE";
inline constexpr const char* kImportNoFolderText = "The imported file has no folder to wait in.";
inline constexpr const char* kImportCopyFailedKey = "EDITOR_IMPORT_COPY_FAILED";

}  // namespace tessera::document_names
