#include "editor/app/editor_menu_tables.h"

#include <array>

namespace tessera {
namespace {

constexpr const char* kSep = kMenuSeparator;

constexpr MenuEntry kFileEntries[] = {
    {"STRINGREFMENU_NEW_MAP", 26},
    {"STRINGREFMENU_OPEN_MAP", 29},
    {"STRINGREFMENU_CLOSE_MAP", 30},
    {kSep, 0},
    {"STRINGREFMENU_SAVE_MAP", 27},
    {"STRINGREFMENU_SAVE_MAP_AS", 28},
    {kSep, 0},
    {"STRINGREFMENU_TEST_MAP", 32},
    {kSep, 0},
    {"STRINGREFMENU_EXPORT_STRINGS", 35},
    {"STRINGREFMENU_IMPORT_STRINGS", 36},
    {"STRINGREFMENU_EXPORT_SCRIPT", 33},
    {"STRINGREFMENU_RESAVE_FOLDER", 37},
    {kSep, 0},
    {"STRINGREFMENU_QUIT", 23},
};
constexpr MenuEntry kEditEntries[] = {
    {"STRINGREFMENU_UNDO", 38},
    {"STRINGREFMENU_REDO", 39},
    {kSep, 0},
    {"STRINGREFMENU_CUT", 41},
    {"STRINGREFMENU_COPY", 40},
    {"STRINGREFMENU_PASTE", 42},
    {"STRINGREFMENU_DELETE", 43},
    {kSep, 0},
    {"STRINGREFMENU_SELECT_ALL", 45},
    {"STRINGREFMENU_SELECT_NONE", 46},
    {"STRINGREFMENU_PREFERENCES", 31},
};
constexpr MenuEntry kViewEntries[] = {
    {"STRINGREFMENU_SHOW_MINIMAP", 144},
    {"STRINGREFMENU_SHOW_PREVIEW", 145},
    {"STRINGREFMENU_SHOW_TOOLBAR", 146},
    {"STRINGREFMENU_SHOW_TREE", 147},
    {kSep, 0},
    {"STRINGREFMENU_GRID", 125},
    {"STRINGREFMENU_GRID_LEVEL", 279},
    {"STRINGREFMENU_TERRAIN_DISPLAY", 280},
    {kSep, 0},
    {"STRINGREFMENU_SHOW_DOODADS", 131},
    {"STRINGREFMENU_SHOW_UNITS", 132},
    {"STRINGREFMENU_SHOW_REGIONS", 133},
    {"STRINGREFMENU_SHOW_CAMERAS", 134},
    {kSep, 0},
    {"STRINGREFMENU_LIGHTS", 140},
};
constexpr MenuEntry kLayerEntries[] = {
    {"STRINGREFMENU_MODE_TERRAIN", 196}, {"STRINGREFMENU_MODE_UNITS", 197},
    {"STRINGREFMENU_MODE_DOODADS", 198}, {"STRINGREFMENU_MODE_REGIONS", 199},
    {"STRINGREFMENU_MODE_CAMERAS", 200},
};
constexpr MenuEntry kScenarioEntries[] = {
    {"STRINGREFMENU_MAP_DESCRIPTION", 101}, {"STRINGREFMENU_MAP_OPTIONS", 102},
    {"STRINGREFMENU_MAP_SIZE", 103},        {kSep, 0},
    {"STRINGREFMENU_PLAYERS", 105},         {"STRINGREFMENU_FORCES", 106},
    {"STRINGREFMENU_TILESET", 111},
};
constexpr MenuEntry kToolEntries[] = {
    {"STRINGREFMENU_PALETTE_TERRAIN", 201}, {"STRINGREFMENU_PALETTE_DOODADS", 202},
    {"STRINGREFMENU_PALETTE_UNITS", 203},   {"STRINGREFMENU_PALETTE_REGIONS", 204},
    {"STRINGREFMENU_PALETTE_CAMERAS", 205}, {kSep, 0},
    {"STRINGREFMENU_PALETTES", 206},
};
constexpr MenuEntry kModuleEntries[] = {
    {"STRINGREFMENU_OBJECT_EDITOR", 208}, {"STRINGREFMENU_TRIGGER_EDITOR", 209}, {"STRINGREFMENU_NOTES", 210},
    {"STRINGREFMENU_SOUND_EDITOR", 211},  {"STRINGREFMENU_CONTENTS", 212},
};
constexpr MenuEntry kWindowEntries[] = {
    {"STRINGREFMENU_MAIN_WINDOW", 207},
    {"STRINGREFMENU_HIDE_WINDOW", 213},
    {"STRINGREFMENU_NEXT_MAP", 24},
    {"STRINGREFMENU_PREVIOUS_MAP", 25},
    {kSep, 0},
};
constexpr MenuEntry kHelpEntries[] = {
    {"STRINGREFMENU_HELP", 116},
    {"STRINGREFMENU_TEXT_DOCUMENT", 117},
    {"STRINGREFMENU_ABOUT", 115},
};

constexpr std::array kMainRows{
    MenuRow{"STRINGREFMENU_FILE", -1, kFileEntries},
    MenuRow{"STRINGREFMENU_EDIT", -1, kEditEntries},
    MenuRow{"STRINGREFMENU_VIEW", -1, kViewEntries},
    MenuRow{"STRINGREFMENU_LAYER", -1, kLayerEntries},
    MenuRow{"STRINGREFMENU_SCENARIO", -1, kScenarioEntries},
    MenuRow{"STRINGREFMENU_TOOLS", -1, kToolEntries},
    MenuRow{"STRINGREFMENU_MODULE", -1, kModuleEntries},
    MenuRow{"STRINGREFMENU_WINDOW", -1, kWindowEntries},
    MenuRow{"STRINGREFMENU_HELP_MENU", -1, kHelpEntries},
};

constexpr MenuEntry kGridLevelEntries[] = {
    {"STRINGREFMENU_GRID_LEVEL_0", 157},
    {"STRINGREFMENU_GRID_LEVEL_1", 158},
    {"STRINGREFMENU_GRID_LEVEL_2", 159},
    {"STRINGREFMENU_GRID_LEVEL_3", 160},
};
constexpr MenuEntry kTerrainDisplayEntries[] = {
    {"STRINGREFMENU_TERRAIN_SHOWN", 148},
    {"STRINGREFMENU_TERRAIN_HIDDEN", 149},
    {"STRINGREFMENU_TERRAIN_MARKED", 150},
};
constexpr std::array kMainSubmenus{
    MenuRow{nullptr, 125, kGridLevelEntries},
    MenuRow{nullptr, 127, kTerrainDisplayEntries},
};

constexpr ToolbarEntry kMainToolbar[] = {
    {"STRINGREFMENU_NEW_MAP", 26},
    {"STRINGREFMENU_OPEN_MAP", 29},
    {"STRINGREFMENU_SAVE_MAP", 27},
    {kSep, 0},
    {"STRINGREFMENU_UNDO", 38},
    {"STRINGREFMENU_REDO", 39},
    {kSep, 0},
    {"STRINGREFMENU_CUT", 41},
    {"STRINGREFMENU_COPY", 40},
    {"STRINGREFMENU_PASTE", 42},
    {kSep, 0},
    {"STRINGREFMENU_MODE_TERRAIN", 196},
    {"STRINGREFMENU_MODE_UNITS", 197},
    {"STRINGREFMENU_MODE_DOODADS", 198},
    {"STRINGREFMENU_MODE_REGIONS", 199},
    {"STRINGREFMENU_MODE_CAMERAS", 200},
    {kSep, 0},
    {"STRINGREFMENU_NOTES", 210},
    {"STRINGREFMENU_TEST_MAP", 32},
    {"STRINGREFMENU_PALETTES", 206},
};

// What each mode adds to the edit menu.
constexpr MenuEntry kUnitModeEntries[] = {
    {kSep, 0},
    {"STRINGREFMENU_OWNER_RED", 182},
    {"STRINGREFMENU_OWNER_BLUE", 183},
    {"STRINGREFMENU_OWNER_NEUTRAL", 194},
};
constexpr MenuEntry kObjectModeEntries[] = {
    {kSep, 0},
    {"STRINGREFMENU_RAISE", 56},
    {"STRINGREFMENU_LOWER", 57},
    {"STRINGREFMENU_TURN", 61},
};
constexpr MenuEntry kTerrainModeEntries[] = {
    {kSep, 0},
    {"STRINGREFMENU_MIRROR", 69},
    {"STRINGREFMENU_ROTATE", 72},
};

constexpr MenuEntry kNotesFileEntries[] = {
    {"STRINGREFMENU_SAVE_MAP", 27},
    {"STRINGREFMENU_TEST_MAP", 32},
    {kSep, 0},
    {"STRINGREFMENU_HIDE_WINDOW", 213},
};
constexpr MenuEntry kNotesEditEntries[] = {
    {"STRINGREFMENU_UNDO", 214},
    {"STRINGREFMENU_REDO", 215},
};
constexpr MenuEntry kNotesModuleEntries[] = {
    {"STRINGREFMENU_MAIN_WINDOW", 207},    {"STRINGREFMENU_OBJECT_EDITOR", 208},
    {"STRINGREFMENU_TRIGGER_EDITOR", 209}, {"STRINGREFMENU_NOTES", 210},
    {"STRINGREFMENU_SOUND_EDITOR", 211},   {"STRINGREFMENU_CONTENTS", 212},
};
constexpr std::array kNotesRows{
    MenuRow{"STRINGREFMENU_FILE", -1, kNotesFileEntries},
    MenuRow{"STRINGREFMENU_EDIT", -1, kNotesEditEntries},
    MenuRow{"STRINGREFMENU_MODULE", -1, kNotesModuleEntries},
    MenuRow{"STRINGREFMENU_WINDOW", -1, {}},
};
constexpr ToolbarEntry kNotesToolbar[] = {
    {"STRINGREFMENU_SAVE_MAP", 27},
    {"STRINGREFMENU_TEST_MAP", 32},
    {kSep, 0},
    {"STRINGREFMENU_UNDO", 214},
    {"STRINGREFMENU_REDO", 215},
    {kSep, 0},
    {"STRINGREFMENU_MAIN_WINDOW", 207},
    {"STRINGREFMENU_OBJECT_EDITOR", 208},
    {"STRINGREFMENU_TRIGGER_EDITOR", 209},
    {"STRINGREFMENU_NOTES", 210},
    {"STRINGREFMENU_SOUND_EDITOR", 211},
    {"STRINGREFMENU_CONTENTS", 212},
    {kSep, 0},
    {"STRINGREFMENU_HIDE_WINDOW", 213},
    {"STRINGREFMENU_PALETTES", 206},
};

}  // namespace

std::span<const MenuRow> MainMenuRows() {
    return kMainRows;
}

std::span<const MenuRow> MainSubmenuRows() {
    return kMainSubmenus;
}

std::span<const ToolbarEntry> MainToolbarEntries() {
    return kMainToolbar;
}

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
