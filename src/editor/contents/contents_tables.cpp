/*
 * Keeps the contents window's menus, toolbar and tab names as constant tables and hands them out
 * as spans, which stay valid because the tables have static storage. The text functions turn keys
 * into displayed strings, and entries pair a text key with a command number.
 */
#include "editor/contents/contents_tables.h"

#include <array>
#include <cstdio>

#include "base/game_text.h"

namespace tessera {
namespace {

constexpr const char* kSep = kMenuSeparator;

constexpr const char* kTabKeys[10] = {"CONTENTS_TAB_SUMMARY", "CONTENTS_UNITS",     "CONTENTS_ITEMS",
                                      "CONTENTS_DOODADS",     "CONTENTS_REGIONS",   "CONTENTS_CAMERAS",
                                      "CONTENTS_TRIGGERS",    "CONTENTS_FUNCTIONS", "CONTENTS_VARIABLES",
                                      "CONTENTS_SOUNDS"};

constexpr MenuEntry kFileEntries[] = {
    {"MENU_SAVE_MAP", 27},
    {"MENU_TEST_MAP", 32},
    {kSep, 0},
    {"MENU_HIDE_WINDOW", 213},
};
// The menu bar and the context menu share this table, so a change here shows in both. The toolbar
// repeats the same commands in its own order and must be changed separately.
constexpr MenuEntry kEntryEntries[] = {
    {"CONTENTS_MENU_LOCATE", 262}, {"CONTENTS_MENU_SHOW", 263},   {"CONTENTS_MENU_EDIT", 264},
    {"CONTENTS_MENU_DELETE", 265}, {"CONTENTS_MENU_RENAME", 266}, {kSep, 0},
    {"CONTENTS_MENU_REFRESH", 17},
};
// The entries follow the order of kTabKeys, so a command is 267 plus the tab: 273 is tab 6, the
// triggers.
constexpr MenuEntry kTabEntries[] = {
    {"CONTENTS_TAB_SUMMARY", 267}, {"CONTENTS_UNITS", 268},     {"CONTENTS_ITEMS", 269},
    {"CONTENTS_DOODADS", 270},     {"CONTENTS_REGIONS", 271},   {"CONTENTS_CAMERAS", 272},
    {"CONTENTS_TRIGGERS", 273},    {"CONTENTS_FUNCTIONS", 274}, {"CONTENTS_VARIABLES", 275},
    {"CONTENTS_SOUNDS", 276},
};
// These commands are 207 plus the module window kind: the sound editor, kind 4, has 211 and the
// contents window, kind 5, has 212.
constexpr MenuEntry kModuleEntries[] = {
    {"MENU_MAIN_WINDOW", 207}, {"MENU_OBJECT_EDITOR", 208}, {"MENU_TRIGGER_EDITOR", 209},
    {"MENU_NOTES", 210},       {"MENU_SOUND_EDITOR", 211},  {"MENU_CONTENTS", 212},
};
// The fifth menu lists the open maps.
constexpr std::array kRows{
    MenuRow{"MENU_FILE", -1, kFileEntries},
    MenuRow{"CONTENTS_MENU_ENTRY", -1, kEntryEntries},
    MenuRow{"CONTENTS_MENU_TABS", -1, kTabEntries},
    MenuRow{"MENU_MODULE", -1, kModuleEntries},
    MenuRow{"MENU_WINDOW", -1, {}},
};
constexpr ToolbarEntry kToolbar[] = {
    {"CONTENTS_MENU_REFRESH", 17}, {kSep, 0},
    {"CONTENTS_MENU_LOCATE", 262}, {"CONTENTS_MENU_SHOW", 263},
    {"CONTENTS_MENU_EDIT", 264},   {"CONTENTS_MENU_DELETE", 265},
    {"CONTENTS_MENU_RENAME", 266},
};
constexpr std::array kPopupRows{MenuRow{"CONTENTS_MENU_ENTRY", -1, kEntryEntries}};

}  // namespace

const char* ContentsTabKey(const int tab) {
    // A tab outside 0 to 9 gives an empty key rather than a read past the table.
    return tab >= 0 && tab < 10 ? kTabKeys[tab] : "";
}

std::span<const MenuRow> ContentsMenuRows() {
    return kRows;
}

std::span<const ToolbarEntry> ContentsToolbarEntries() {
    return kToolbar;
}

std::span<const MenuRow> ContentsPopupRows() {
    return kPopupRows;
}

std::string ContentsText(const char* const key) {
    return ResolveMenuText(key);
}

std::string ContentsIcon(const char* const key) {
    char buffer[260] = {};
    if (StringTable::GetText(kIconSection, key, buffer, sizeof buffer) == 0) return {};
    return buffer;
}

std::string EntryDisplayText(const std::string& label, const int count) {
    // Only -1 hides the count; a count of 0 is shown, as in "Units (0)". The result is cut at 159
    // characters, from the end.
    if (count == -1) return label;
    char buffer[160] = {};
    std::snprintf(buffer, sizeof buffer, kCountFormat, label.c_str(), count);
    return buffer;
}

}  // namespace tessera
