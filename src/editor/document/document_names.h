#pragma once
// The names the editor's document and workspace read their texts and values by: sections and keys
// of the editor's game text (text\editor.txt).

#include <cstdint>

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

}  // namespace tessera::document_names
