#pragma once
// The names the editor's dialogs read their layout and common texts by: sections and keys of the
// editor's game text (text\editor_dialogs.txt holds the layouts, text\editor.txt the texts). A
// layout entry is a control key followed by a suffix: "<key>_pos" holds x and y, "<key>_size"
// width and height, in pixels of the parent's client area.

namespace tessera::editor_layout {

inline constexpr const char* kPositionSuffix = "_pos";
inline constexpr const char* kSizeSuffix = "_size";
// The key SizeWindowFromLayout uses when given none.
inline constexpr const char* kDefaultWindowKey = "Window";

// Shared metrics: the height of labels (a plain integer entry) and the scroll bars' width.
inline constexpr const char* kCommonSection = "EditorLayout";
inline constexpr const char* kLabelHeightKey = "LabelHeight";
inline constexpr const char* kScrollBarWidthKey = "ScrollBarWidth";

// The OK and Cancel buttons: their size, and the offsets of the first button's (OK beside Cancel)
// and the second button's (the far right one) top-left corners from the client area's bottom-right
// corner.
inline constexpr const char* kButtonSection = "DialogButtons";
inline constexpr const char* kButtonKey = "Button";
inline constexpr const char* kFirstButtonKey = "First";
inline constexpr const char* kSecondButtonKey = "Second";

// Value fields: plain integer heights.
inline constexpr const char* kValueFieldSection = "ValueField";
inline constexpr const char* kEditHeightKey = "EditHeight";
inline constexpr const char* kSpinHeightKey = "SpinHeight";
inline constexpr const char* kDisplayHeightKey = "DisplayHeight";
inline constexpr const char* kSpinBesideDisplayHeightKey = "SpinBesideDisplayHeight";

// The wait panel: the window (the height of one with an abort button is a plain integer entry),
// its bar, lines and button.
inline constexpr const char* kWaitPanelSection = "WaitPanel";
inline constexpr const char* kWaitPanelKey = "Panel";
inline constexpr const char* kWaitPanelAbortHeightKey = "HeightWithAbort";
inline constexpr const char* kWaitProgressKey = "Progress";
inline constexpr const char* kWaitMessageKey = "Message";
inline constexpr const char* kWaitDetailKey = "Detail";
inline constexpr const char* kWaitAbortKey = "Abort";

// The toolkit's message box and file dialog.
inline constexpr const char* kMessageBoxSection = "MessageBox";
inline constexpr const char* kMessageTextKey = "Text";
inline constexpr const char* kMessageButtonGapKey = "ButtonGap";
inline constexpr const char* kFileDialogSection = "FileDialog";
inline constexpr const char* kFileFolderKey = "Folder";
inline constexpr const char* kFileEntriesKey = "Entries";
inline constexpr const char* kFileNameKey = "Name";
inline constexpr const char* kFileFilterKey = "Filter";

// The script error window: the checked script's name, the error count and the error lines.
inline constexpr const char* kScriptErrorsSection = "ScriptErrors";
inline constexpr const char* kScriptErrorsTitleKey = "EDITOR_SCRIPT_ERRORS_TITLE";
inline constexpr const char* kScriptErrorsNameKey = "Name";
inline constexpr const char* kScriptErrorsCountKey = "Count";
inline constexpr const char* kScriptErrorsListKey = "Errors";

// Texts of the strings section.
inline constexpr const char* kOkTextKey = "EDITOR_OK";
inline constexpr const char* kCancelTextKey = "EDITOR_CANCEL";
inline constexpr const char* kYesTextKey = "EDITOR_YES";
inline constexpr const char* kNoTextKey = "EDITOR_NO";
// The file dialog's titles when the caller gives none.
inline constexpr const char* kOpenFileTitleKey = "EDITOR_OPEN_FILE";
inline constexpr const char* kSaveFileTitleKey = "EDITOR_SAVE_FILE";
inline constexpr const char* kLabelSuffixKey = "EDITOR_LABEL_SUFFIX";
inline constexpr const char* kWaitTitleKey = "EDITOR_WAIT_TITLE";
inline constexpr const char* kNoSelectionKey = "EDITOR_NO_SELECTION";

// The editor's common window icon.
inline constexpr const char* kEditorIconName = "EditorIcon";

}  // namespace tessera::editor_layout
