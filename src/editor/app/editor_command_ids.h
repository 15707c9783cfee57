/*
 * Names the numbers that the main window's command functions switch on. Some of them form runs in
 * which the distance from the first id is itself a value, an edit mode or a module window's index,
 * so an id inside such a run cannot be renumbered alone. The camera's ids are written as
 * characters but are ordinary numbers in the same range.
 */
#pragma once
// The editor's command ids (1..278) that code names; menu tables and bindings carry the rest as
// numbers, and values of 279 and above in a menu table name its submenus.

#include <cstdint>

namespace tessera::command_ids {

// Both ends are inclusive: HandleCommand answers 0 for an id below 1 or above 278.
inline constexpr std::int32_t kCommandFirst = 1;
inline constexpr std::int32_t kCommandLast = 278;
inline constexpr std::int32_t kFirstSubmenuCommand = 279;

inline constexpr std::int32_t kCommandConfirmSound = 1;
inline constexpr std::int32_t kCommandDumpUndo = 3;
inline constexpr std::int32_t kCommandDebugLine = 5;
inline constexpr std::int32_t kCommandReplaceCliff = 7;
inline constexpr std::int32_t kCommandQuit = 23;
inline constexpr std::int32_t kCommandNextMap = 24;
inline constexpr std::int32_t kCommandPreviousMap = 25;
inline constexpr std::int32_t kCommandNewMap = 26;
inline constexpr std::int32_t kCommandSave = 27;
inline constexpr std::int32_t kCommandSaveAs = 28;
inline constexpr std::int32_t kCommandOpenMap = 29;
inline constexpr std::int32_t kCommandCloseMap = 30;
inline constexpr std::int32_t kCommandPreferences = 31;
inline constexpr std::int32_t kCommandTestMap = 32;
// HandleCommand leaves undo and redo to others, while GetCommandState and GetCommandText do answer
// for them.
inline constexpr std::int32_t kCommandUndo = 38;
inline constexpr std::int32_t kCommandRedo = 39;
inline constexpr std::int32_t kCommandCopy = 40;
inline constexpr std::int32_t kCommandCut = 41;
inline constexpr std::int32_t kCommandPaste = 42;
inline constexpr std::int32_t kCommandDelete = 43;
// The view camera's commands (carried out by the camera itself).
inline constexpr std::int32_t kCameraPanDrag = 'O';
// The characters stand for their codes: 'P' is 80, and the camera's ids run from 'O' (79) to 'b'
// (98). All lie in the range 79 to 99 that HandleCommand leaves to others.
inline constexpr std::int32_t kCameraTurnDrag = 'P';
inline constexpr std::int32_t kCameraDistanceDrag = 'Q';
inline constexpr std::int32_t kCameraStepUp = 'T';
inline constexpr std::int32_t kCameraStepDown = 'U';
inline constexpr std::int32_t kCameraStepRight = 'V';
inline constexpr std::int32_t kCameraStepLeft = 'W';
inline constexpr std::int32_t kCameraJumpUp = 'X';
inline constexpr std::int32_t kCameraJumpDown = 'Y';
inline constexpr std::int32_t kCameraJumpRight = 'Z';
inline constexpr std::int32_t kCameraJumpLeft = '[';
inline constexpr std::int32_t kCameraTurnLeft = '\\';
inline constexpr std::int32_t kCameraTurnRight = ']';
inline constexpr std::int32_t kCameraZoomIn = '^';
inline constexpr std::int32_t kCameraZoomOut = '_';
// 98 does not follow on from '_' (95); 96 and 97 have no name here.
inline constexpr std::int32_t kCameraDefaultView = 'b';
inline constexpr std::int32_t kCommandPointerAction = 100;
inline constexpr std::int32_t kCommandTileset = 111;
inline constexpr std::int32_t kCommandAbout = 115;
inline constexpr std::int32_t kCommandHelp = 116;
inline constexpr std::int32_t kCommandGridCycle = 125;
// The four ids from 144 to 147 work without an open map.
inline constexpr std::int32_t kCommandShowMinimap = 144;
inline constexpr std::int32_t kCommandShowPreview = 145;
inline constexpr std::int32_t kCommandShowToolbar = 146;
inline constexpr std::int32_t kCommandShowPaletteTree = 147;
// The edit mode is the id less this one, so 198 gives mode 2. The order up to 200 must match the
// edit modes.
inline constexpr std::int32_t kCommandTerrainMode = 196;
inline constexpr std::int32_t kCommandUnitMode = 197;
inline constexpr std::int32_t kCommandDoodadMode = 198;
inline constexpr std::int32_t kCommandRegionMode = 199;
inline constexpr std::int32_t kCommandCameraMode = 200;
// Palette ids run from 201 to 205; 206 is the exclusive end of that run and a command of its own.
inline constexpr std::int32_t kCommandFirstPalette = 201;
inline constexpr std::int32_t kCommandTogglePalettes = 206;
// First of the run up to 212 whose distance from here is the window index: 210 gives 3.
inline constexpr std::int32_t kCommandShowMainWindow = 207;
inline constexpr std::int32_t kCommandShowObjectEditor = 208;
inline constexpr std::int32_t kCommandShowTriggerEditor = 209;
inline constexpr std::int32_t kCommandShowKind3Window = 210;
inline constexpr std::int32_t kCommandShowSoundEditor = 211;
inline constexpr std::int32_t kCommandShowContents = 212;
inline constexpr std::int32_t kCommandHideModuleWindow = 213;
// From here to 276 HandleCommand answers 0, whereas 213 just above is still its own.
inline constexpr std::int32_t kCommandModuleUndo = 214;
inline constexpr std::int32_t kCommandModuleRedo = 215;

}  // namespace tessera::command_ids
