#pragma once
// The names the editor's document and workspace read their texts and values by: sections and keys
// of the editor's game text (text\editor.txt).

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

}  // namespace tessera::document_names
