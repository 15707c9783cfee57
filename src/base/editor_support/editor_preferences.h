#pragma once
// The map editor's preferences and display colours. They live in the settings file and are read
// and written there on every access (no cache); each preference has a change flag that the
// preferences dialog reads to know what to refresh, and the colours share one more flag.
// Indices outside 0..45 read as 0 (an empty text) and write nothing.

#include <cstddef>
#include <cstdint>

namespace tessera {

inline constexpr int kEditorPrefCount = 50;
inline constexpr std::uint32_t kEditorColorFallback = 0xFF000000u;
// Actions an undo list keeps: 0 for 256, a negative number for no limit.
inline constexpr int kEditorPrefUndoLevels = 0;
// The scene's time of day when a map opens: 0 runs on from where it is, 1 to 3 fix it at dawn, noon
// or dusk, a larger number at midnight.
inline constexpr int kEditorPrefTimeOfDayStart = 9;
// The view cameras' drag direction (1: as the pointer moves).
inline constexpr int kEditorPrefInvertDrag = 1;
// The terrain grid's outline, cell line and quarter line colours (1 to 22).
inline constexpr int kEditorPrefGridOutlineColour = 2;
inline constexpr int kEditorPrefGridCellColour = 3;
inline constexpr int kEditorPrefGridQuarterColour = 4;
// The terrain's display mode (1 to 22).
inline constexpr int kEditorPrefTerrainDisplayMode = 8;
// Minutes between two automatic saves of the modified maps that have a file; 0 saves nothing.
inline constexpr int kEditorPrefAutosaveMinutes = 5;
// While set, the layer of the edit mode stays shown.
inline constexpr int kEditorPrefKeepLayerShown = 11;
// The parts of the main window and the module windows shown when the editor last closed, a bit
// set: toolbar, minimap, palette tree, object preview, then the module windows.
inline constexpr int kEditorPrefVisibleWindows = 17;
// A new map when the editor starts without one; the first start's dialogs are done.
inline constexpr int kEditorPrefNewMapAtStart = 12;
inline constexpr int kEditorPrefFirstStartDone = 36;
// The number of the world view's backdrop model (the scene's backdrop section of the editor's texts).
inline constexpr int kEditorPrefBackdropModel = 24;
// The main window's left column: its width, and the heights of its minimap and object preview.
inline constexpr int kEditorPrefColumnWidth = 19;
inline constexpr int kEditorPrefMinimapHeight = 37;
inline constexpr int kEditorPrefPreviewHeight = 38;
// The minimap's two options: the markers drawn in, and the playable area alone.
inline constexpr int kEditorPrefMinimapMarkers = 44;
inline constexpr int kEditorPrefMinimapPlayableOnly = 45;
// The map image export's file, image size, detail and layers, kept from one export to the next.
inline constexpr int kEditorPrefExportImagePath = 46;
inline constexpr int kEditorPrefExportImageSize = 47;
inline constexpr int kEditorPrefExportImageDetail = 48;
inline constexpr int kEditorPrefExportImageLayers = 49;

// The stored number of row n (any non-zero value counts as 1); the row's default number when the
// value is missing or useDefault is set.
int GetEditorPrefBool(int n, bool useDefault);
int GetEditorPrefInt(int n, bool useDefault);
// The stored text of row n, or the row's default text when missing or with useDefault; either is
// cut to fit size (terminator included).
void GetEditorPrefText(int n, char* buffer, std::size_t size, bool useDefault);

// Each write goes to the settings file; the change flag is set only when the value differs from
// the current one (booleans compared as 0 or 1, texts exactly).
void SetEditorPrefBool(int n, int value);
void SetEditorPrefInt(int n, int value);
void SetEditorPrefText(int n, const char* text);
// Deletes the stored value (the default serves again) and sets the change flag.
void DeleteEditorPref(int n);

bool IsEditorPrefChanged(int n);
void ClearEditorPrefChanged(int n);
// Every preference flag and the colour flag.
void ClearAllEditorPrefChanges();

// Colours by name: six named colours with their defaults; other names fall back to
// kEditorColorFallback.
void InitEditorColorDefaults();
std::uint32_t GetEditorColor(const char* name, bool useDefault);
void SetEditorColor(const char* name, std::uint32_t color);
bool IsEditorColorChanged();

}  // namespace tessera
