/*
 * Pairs menu labels with item numbers in compile-time arrays, groups these into rows, one per
 * menu, and hands them out as read-only spans. The arrays last as long as the program, so a caller
 * may keep a span. A label alone does not identify an item: MENU_UNDO is 38 in the main window's
 * tables but 214 in those of the notes and trigger windows. The same number can stand in several
 * menu and toolbar tables, so a renumbered item must be changed in each of them. Positions count
 * too, because the header refers to some rows and to one place in the file menu by index.
 */
#include "editor/app/editor_menu_tables.h"

#include <array>

namespace tessera {
namespace {

// Separator entries pair this marker with the number 0, which no labelled item in these tables
// uses.
constexpr const char* kSep = kMenuSeparator;

// The order here is tied to kRecentFilesIndex in the header. Counted from 0 with separators
// included, index 13 is the separator just before MENU_QUIT, so adding or removing an item above
// it means changing that constant as well.
constexpr MenuEntry kFileEntries[] = {
    {"MENU_NEW_MAP", 26},
    {"MENU_OPEN_MAP", 29},
    {"MENU_CLOSE_MAP", 30},
    {kSep, 0},
    {"MENU_SAVE_MAP", 27},
    {"MENU_SAVE_MAP_AS", 28},
    {kSep, 0},
    {"MENU_TEST_MAP", 32},
    {kSep, 0},
    {"MENU_EXPORT_STRINGS", 35},
    {"MENU_IMPORT_STRINGS", 36},
    {"MENU_EXPORT_SCRIPT", 33},
    {"MENU_RESAVE_FOLDER", 37},
    {kSep, 0},
    {"MENU_QUIT", 23},
};
// The entries of the current edit mode are added after the last item here, so MENU_PREFERENCES
// ends only the fixed part of the menu.
constexpr MenuEntry kEditEntries[] = {
    {"MENU_UNDO", 38},
    {"MENU_REDO", 39},
    {kSep, 0},
    {"MENU_CUT", 41},
    {"MENU_COPY", 40},
    {"MENU_PASTE", 42},
    {"MENU_DELETE", 43},
    {kSep, 0},
    {"MENU_SELECT_ALL", 45},
    {"MENU_SELECT_NONE", 46},
    {"MENU_PREFERENCES", 31},
};
constexpr MenuEntry kViewEntries[] = {
    {"MENU_SHOW_MINIMAP", 144},
    {"MENU_SHOW_PREVIEW", 145},
    {"MENU_SHOW_TOOLBAR", 146},
    {"MENU_SHOW_TREE", 147},
    {kSep, 0},
    {"MENU_GRID", 125},
    {"MENU_GRID_LEVEL", 279},
    {"MENU_TERRAIN_DISPLAY", 280},
    {"MENU_PATHING_DISPLAY", 126},
    {kSep, 0},
    {"MENU_SHOW_DOODADS", 131},
    {"MENU_SHOW_UNITS", 132},
    {"MENU_SHOW_REGIONS", 133},
    {"MENU_SHOW_CAMERAS", 134},
    {kSep, 0},
    {"MENU_LIGHTS", 140},
};
// Numbers 196 to 200 are repeated in kMainToolbar and must stay the same in both.
constexpr MenuEntry kLayerEntries[] = {
    {"MENU_MODE_TERRAIN", 196}, {"MENU_MODE_UNITS", 197},   {"MENU_MODE_DOODADS", 198},
    {"MENU_MODE_REGIONS", 199}, {"MENU_MODE_CAMERAS", 200},
};
constexpr MenuEntry kScenarioEntries[] = {
    {"MENU_MAP_DESCRIPTION", 101}, {"MENU_MAP_OPTIONS", 102},
    {"MENU_MAP_SIZE", 103},        {kSep, 0},
    {"MENU_PLAYERS", 105},         {"MENU_FORCES", 106},
    {"MENU_ALLY_PRIORITIES", 107}, {"MENU_TECHS", 108},
    {"MENU_ABILITIES", 109},       {"MENU_UPGRADES", 110},
    {"MENU_TILESET", 111},         {"MENU_RANDOM_GROUPS", 112},
};
// The palettes are not in the order of kLayerEntries: doodads come before units here. A palette
// number therefore cannot be had by adding 5 to a layer number: 196 + 5 gives the terrain palette
// 201, but units, 197 + 5 = 202, would give the doodad palette.
constexpr MenuEntry kToolEntries[] = {
    {"MENU_PALETTE_TERRAIN", 201}, {"MENU_PALETTE_DOODADS", 202},
    {"MENU_PALETTE_UNITS", 203},   {"MENU_PALETTE_REGIONS", 204},
    {"MENU_PALETTE_CAMERAS", 205}, {kSep, 0},
    {"MENU_PALETTES", 206},        {kSep, 0},
    {"MENU_SHIFT_LAYERS", 6},      {"MENU_REPLACE_CLIFF", 7},
    {"MENU_REPLACE_DOODAD", 8},    {"MENU_SHIFT_TILES", 13},
    {"MENU_REPLACE_TILE", 16},     {"MENU_TERRAIN_OPERATION", 114},
    {"MENU_STRING_NUMBERS", 21},   {"MENU_EXPORT_IMAGE", 34},
};
// kNotesModuleEntries repeats these five and puts MENU_MAIN_WINDOW (207) before them; in the main
// window that item stands in kWindowEntries instead.
constexpr MenuEntry kModuleEntries[] = {
    {"MENU_OBJECT_EDITOR", 208}, {"MENU_TRIGGER_EDITOR", 209}, {"MENU_NOTES", 210},
    {"MENU_SOUND_EDITOR", 211},  {"MENU_CONTENTS", 212},
};
// The closing separator divides these fixed items from whatever is put after them.
constexpr MenuEntry kWindowEntries[] = {
    {"MENU_MAIN_WINDOW", 207},
    {"MENU_HIDE_WINDOW", 213},
    {"MENU_NEXT_MAP", 24},
    {"MENU_PREVIOUS_MAP", 25},
    {kSep, 0},
};
constexpr MenuEntry kHelpEntries[] = {
    {"MENU_HELP", 116},
    {"MENU_TEXT_DOCUMENT", 117},
    {"MENU_ABOUT", 115},
};

// Row order is part of the interface: kFileMenu, kEditMenu and kWindowMenu in the header are the
// indices 0, 1 and 7 of this array. A row inserted before MENU_WINDOW shifts it and needs a new
// kWindowMenu. The array's length is deduced from the rows, which is why each one names its type.
constexpr std::array kMainRows{
    MenuRow{"MENU_FILE", -1, kFileEntries},         MenuRow{"MENU_EDIT", -1, kEditEntries},
    MenuRow{"MENU_VIEW", -1, kViewEntries},         MenuRow{"MENU_LAYER", -1, kLayerEntries},
    MenuRow{"MENU_SCENARIO", -1, kScenarioEntries}, MenuRow{"MENU_TOOLS", -1, kToolEntries},
    MenuRow{"MENU_MODULE", -1, kModuleEntries},     MenuRow{"MENU_WINDOW", -1, kWindowEntries},
    MenuRow{"MENU_HELP_MENU", -1, kHelpEntries},
};

// The numbers follow the level without gaps, 157 plus the level, so level 2 is 159.
constexpr MenuEntry kGridLevelEntries[] = {
    {"MENU_GRID_LEVEL_0", 157},
    {"MENU_GRID_LEVEL_1", 158},
    {"MENU_GRID_LEVEL_2", 159},
    {"MENU_GRID_LEVEL_3", 160},
};
constexpr MenuEntry kTerrainDisplayEntries[] = {
    {"MENU_TERRAIN_SHOWN", 148},
    {"MENU_TERRAIN_HIDDEN", 149},
    {"MENU_TERRAIN_MARKED", 150},
};
constexpr std::array kMainSubmenus{
    MenuRow{nullptr, 125, kGridLevelEntries},
    MenuRow{nullptr, 127, kTerrainDisplayEntries},
};

// Every button here has a menu item in kMainRows with the same label and number.
constexpr ToolbarEntry kMainToolbar[] = {
    {"MENU_NEW_MAP", 26},
    {"MENU_OPEN_MAP", 29},
    {"MENU_SAVE_MAP", 27},
    {kSep, 0},
    {"MENU_UNDO", 38},
    {"MENU_REDO", 39},
    {kSep, 0},
    {"MENU_CUT", 41},
    {"MENU_COPY", 40},
    {"MENU_PASTE", 42},
    {kSep, 0},
    {"MENU_MODE_TERRAIN", 196},
    {"MENU_MODE_UNITS", 197},
    {"MENU_MODE_DOODADS", 198},
    {"MENU_MODE_REGIONS", 199},
    {"MENU_MODE_CAMERAS", 200},
    {kSep, 0},
    {"MENU_NOTES", 210},
    {"MENU_TEST_MAP", 32},
    {"MENU_PALETTES", 206},
};

// What each mode adds to the edit menu.
constexpr MenuEntry kUnitModeEntries[] = {
    {kSep, 0},
    {"MENU_OWNER_RED", 182},
    {"MENU_OWNER_BLUE", 183},
    {"MENU_OWNER_NEUTRAL", 194},
};
constexpr MenuEntry kObjectModeEntries[] = {
    {kSep, 0},
    {"MENU_RAISE", 56},
    {"MENU_LOWER", 57},
    {"MENU_TURN", 61},
};
constexpr MenuEntry kTerrainModeEntries[] = {
    {kSep, 0},
    {"MENU_MIRROR", 69},
    {"MENU_ROTATE", 72},
};

// Both kNotesRows and kTriggerRows use this table, so an item added here appears in the file menu
// of both windows.
constexpr MenuEntry kNotesFileEntries[] = {
    {"MENU_SAVE_MAP", 27},
    {"MENU_TEST_MAP", 32},
    {kSep, 0},
    {"MENU_HIDE_WINDOW", 213},
};
// These numbers differ from the main window's 38 and 39 under the same labels, which keeps undo in
// this window apart from undo in the map.
constexpr MenuEntry kNotesEditEntries[] = {
    {"MENU_UNDO", 214},
    {"MENU_REDO", 215},
};
constexpr MenuEntry kNotesModuleEntries[] = {
    {"MENU_MAIN_WINDOW", 207}, {"MENU_OBJECT_EDITOR", 208}, {"MENU_TRIGGER_EDITOR", 209},
    {"MENU_NOTES", 210},       {"MENU_SOUND_EDITOR", 211},  {"MENU_CONTENTS", 212},
};
// The window row has no fixed items but must keep its place, since kNotesWindowMapMenu in the
// header is its index, 3.
constexpr std::array kNotesRows{
    MenuRow{"MENU_FILE", -1, kNotesFileEntries},
    MenuRow{"MENU_EDIT", -1, kNotesEditEntries},
    MenuRow{"MENU_MODULE", -1, kNotesModuleEntries},
    MenuRow{"MENU_WINDOW", -1, {}},
};
// Repeats numbers from the notes window's menus, except for MENU_PALETTES, which among the menus
// is found only in the main window's kToolEntries.
constexpr ToolbarEntry kNotesToolbar[] = {
    {"MENU_SAVE_MAP", 27},
    {"MENU_TEST_MAP", 32},
    {kSep, 0},
    {"MENU_UNDO", 214},
    {"MENU_REDO", 215},
    {kSep, 0},
    {"MENU_MAIN_WINDOW", 207},
    {"MENU_OBJECT_EDITOR", 208},
    {"MENU_TRIGGER_EDITOR", 209},
    {"MENU_NOTES", 210},
    {"MENU_SOUND_EDITOR", 211},
    {"MENU_CONTENTS", 212},
    {kSep, 0},
    {"MENU_HIDE_WINDOW", 213},
    {"MENU_PALETTES", 206},
};

// Undo and redo share their numbers with the notes window, while cut, copy, paste, delete and
// select all have numbers of their own, different from those in kEditEntries.
constexpr MenuEntry kTriggerEditEntries[] = {
    {"MENU_UNDO", 214},   {"MENU_REDO", 215},       {kSep, 0},
    {"MENU_CUT", 226},    {"MENU_COPY", 224},       {"MENU_PASTE", 225},
    {"MENU_DELETE", 227}, {"MENU_SELECT_ALL", 228},
};
constexpr MenuEntry kTriggerEntries[] = {
    {"MENU_NEW_CATEGORY", 216},    {"MENU_NEW_TRIGGER", 217},
    {"MENU_NEW_EVENT", 218},       {"MENU_NEW_CONDITION", 219},
    {"MENU_NEW_ACTION", 220},      {kSep, 0},
    {"MENU_RENAME", 221},          {"MENU_VARIABLES", 222},
    {"MENU_RESET_TRIGGERS", 223},  {kSep, 0},
    {"MENU_MOVE_UP", 229},         {"MENU_MOVE_DOWN", 230},
    {"MENU_CONVERT_TO_TEXT", 231}, {"MENU_ITEM_ENABLED", 232},
    {"MENU_TRIGGER_ENABLED", 233}, {"MENU_TRIGGER_INITIALLY_ON", 234},
};
// The extra trigger row moves the later ones: module is at index 3 and window at 4 here, against 2
// and 3 in kNotesRows. An index into one of the two arrays does not fit the other.
constexpr std::array kTriggerRows{
    MenuRow{"MENU_FILE", -1, kNotesFileEntries},
    MenuRow{"MENU_EDIT", -1, kTriggerEditEntries},
    MenuRow{"MENU_TRIGGER", -1, kTriggerEntries},
    MenuRow{"MENU_MODULE", -1, kNotesModuleEntries},
    MenuRow{"MENU_WINDOW", -1, {}},
};

}  // namespace

// The span takes its length from the array, so a new row reaches callers without a change here.
std::span<const MenuRow> TriggerEditorMenuRows() {
    return kTriggerRows;
}

std::span<const MenuRow> MainMenuRows() {
    return kMainRows;
}

std::span<const MenuRow> MainSubmenuRows() {
    return kMainSubmenus;
}

std::span<const ToolbarEntry> MainToolbarEntries() {
    return kMainToolbar;
}

// Each non-empty result begins with a separator, which sets the mode's items off from the fixed
// edit menu. Any mode other than 0, 1 or 2 gets an empty span, so nothing is added, not even a
// separator.
std::span<const MenuEntry> EditModeMenuEntries(const int editMode) {
    switch (editMode) {
        case 0:
            return kTerrainModeEntries;
        case 1:
            return kUnitModeEntries;
        case 2:
            return kObjectModeEntries;
        default:
            return {};
    }
}

std::span<const MenuRow> NotesWindowMenuRows() {
    return kNotesRows;
}

std::span<const ToolbarEntry> NotesWindowToolbarEntries() {
    return kNotesToolbar;
}

}  // namespace tessera
