/*
 * Keeps the editor's preferences and display colours as registry values, with tables supplying
 * value names and defaults. A caller's index picks a preference row directly, while a colour is
 * found by its name. No stored value is cached: what stays in memory is the change flags and the
 * colour defaults in force. The setters read the current value first, raise a flag if the new one
 * differs, and then write in either case, so the comparison has to stay ahead of the write.
 */
#include "base/editor_support/editor_preferences.h"

#include <array>
#include <string>

#include "base/fixed_names.h"
#include "platform/support/registry.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

namespace support = platform::support;

// A row's position in kPrefRows is the index callers pass, so inserting or moving a row would make
// existing indices read another value. The array's size comes from kEditorPrefCount; raising that
// without adding a row would leave a last row with null pointers.
struct PrefRow {
    const char* valueName;
    // Number and boolean reads share this default; a text read uses defaultText instead. The row
    // holds no type, so the function called decides which one counts.
    std::int32_t defaultNumber;
    const char* defaultText;
};

// Booleans: 1, 6, 7, 11, 12, 18; texts: 10, 13, 46; the rest are numbers. The world and terrain code
// reads rows 1 to 4 and 11, the editor's document rows 0 (undo levels) and 9 (start time of day);
// the rows without a fixed caller are picked by index by their tools.
constexpr std::array<PrefRow, kEditorPrefCount> kPrefRows = {{
    {"UndoLevels", 20, ""},                         // 0
    {"ShowGrid", 1, ""},                            // 1
    {"GridSpacing", 1, ""},                         // 2
    {"TerrainDetail", 2, ""},                       // 3
    {"FogDisplay", 0, ""},                          // 4
    {"AutoSaveMinutes", 0, ""},                     // 5
    {"ShowDoodads", 1, ""},                         // 6
    {"ShowUnits", 1, ""},                           // 7
    {"DoodadDetail", 1, ""},                        // 8
    {"TimeOfDayStart", 0, ""},                      // 9
    {"GameProgram", 0, ""},                         // 10
    {"ShowWater", 1, ""},                           // 11
    {"NewMapAtStart", 0, ""},                       // 12
    {"TestArguments", 0, "-window -datadir data"},  // 13
    {"NewMapSizeEntry", 0, ""},                     // 14
    {"ViewMode", 0, ""},                            // 15
    {"BrushSize", 1, ""},                           // 16
    {"VisibleWindows", 15, ""},                     // 17
    {"ShowTooltips", 1, ""},                        // 18
    {"ColumnWidth", 200, ""},                       // 19
    {"BrushHeight", 0, ""},                         // 20
    {"ObjectTreeWidth", 250, ""},                   // 21
    {"ObjectNameColumn", 200, ""},                  // 22
    {"FieldOfView", 70, ""},                        // 23
    {"BackdropModel", 0, ""},                       // 24
    {"PlacementScale", 100, ""},                    // 25
    {"SelectionSnap", 1, ""},                       // 26
    {"MinimapMode", 0, ""},                         // 27
    {"PaletteSortOrder", 0, ""},                    // 28
    {"TriggerFontSize", 10, ""},                    // 29
    {"TriggerIndent", 4, ""},                       // 30
    {"ObjectFilter", 0, ""},                        // 31
    {"VariationMode", 0, ""},                       // 32
    {"PreviewSize", 128, ""},                       // 33
    {"UnitPalettePage", 0, ""},                     // 34
    {"DoodadPalettePage", 0, ""},                   // 35
    {"FirstStartDone", 0, ""},                      // 36
    {"MinimapHeight", 200, ""},                     // 37
    {"PreviewHeight", 200, ""},                     // 38
    {"NewMapTileset", 0, ""},                       // 39
    {"NewMapWidth", 96, ""},                        // 40
    {"NewMapHeight", 96, ""},                       // 41
    {"SoundPalettePage", 0, ""},                    // 42
    {"PropertiesTab", 0, ""},                       // 43
    {"MinimapMarkers", 0, ""},                      // 44
    {"MinimapPlayableOnly", 0, ""},                 // 45
    {"ExportImagePath", 0, ""},                     // 46
    {"ExportImageSize", 256, ""},                   // 47
    {"ExportImageDetail", 0, ""},                   // 48
    {"ExportImageLayers", 0x2B, ""},                // 49
}};

struct ColorRow {
    const char* name;
    std::uint32_t defaultColor;
};

// ColorDefaults uses the same order, so index i means the same colour in both arrays.
constexpr std::array<ColorRow, 6> kColorRows = {{
    {"GridMinor", 0xFF808080u},
    {"GridMajor", 0xFF808080u},
    {"GridCenter", 0xFF808080u},
    {"Selection", 0xFFC08080u},
    {"Blocked", 0xFFC00000u},
    {"Region", 0xFF8080C0u},
}};

// Both locations sit below the product's.
const char* PrefSection() {
    // Static, so the pointer returned stays valid after the call; the text is put together once,
    // on the first call.
    static const std::string section =
        std::string(fixed_names::kRegistryProductSection) + "\\Editor\\Preferences";
    return section.c_str();
}

const char* ColorSection() {
    static const std::string section = std::string(fixed_names::kRegistryProductSection) + "\\Editor\\Colors";
    return section.c_str();
}

// A text preference is compared within this many characters when it is set.
constexpr std::size_t kPrefTextSize = 260;

// What the preferences dialog reads back; ClearAllEditorPrefChanges resets it.
struct ChangeFlags {
    std::array<bool, kEditorPrefCount> prefs{};
    bool colors = false;
};

// The one set of flags shared by all setters, queries and clearing functions here. It lives as
// long as the program, so a flag stays up until it is cleared explicitly.
ChangeFlags& Flags() {
    static ChangeFlags flags;
    return flags;
}

// The colour defaults in force; InitEditorColorDefaults sets them.
std::array<std::uint32_t, kColorRows.size()>& ColorDefaults() {
    // The lambda fills the array on first use, so GetEditorColor finds proper defaults even if
    // InitEditorColorDefaults has not run yet.
    static std::array<std::uint32_t, kColorRows.size()> defaults = [] {
        std::array<std::uint32_t, kColorRows.size()> words{};
        for (std::size_t i = 0; i < kColorRows.size(); ++i) words[i] = kColorRows[i].defaultColor;
        return words;
    }();
    return defaults;
}

// Guards the indexing of both kPrefRows and the flag array, which have the same length: 0 to 49
// pass, -1 and 50 do not.
bool IsPref(const int n) {
    return n >= 0 && n < kEditorPrefCount;
}

// A null buffer or a zero size leaves nothing to write to, not even a terminator, so the copy is
// skipped.
void CopyText(char* buffer, const std::size_t size, const char* text) {
    if (buffer == nullptr || size == 0) return;
    support::StrCopy(buffer, text, size);
}

}  // namespace

int GetEditorPrefInt(const int n, const bool useDefault) {
    if (!IsPref(n)) return 0;
    const PrefRow& row = kPrefRows[n];
    std::int32_t value = row.defaultNumber;
    if (!useDefault && !support::RegistryGetNumber(PrefSection(), row.valueName, &value)) {
        // Put back after a failed read, so the result is the default whatever that read left in
        // value.
        value = row.defaultNumber;
    }
    return value;
}

// Goes through the number read, so a row holding 7 gives 1, and an index outside the table gives
// 0.
int GetEditorPrefBool(const int n, const bool useDefault) {
    return GetEditorPrefInt(n, useDefault) != 0 ? 1 : 0;
}

void GetEditorPrefText(const int n, char* const buffer, const std::size_t size, const bool useDefault) {
    if (!IsPref(n)) {
        CopyText(buffer, size, "");
        return;
    }
    const PrefRow& row = kPrefRows[n];
    // The stored text is read straight into the caller's buffer, so the buffer is checked before
    // the registry is asked. If the read fails, the default text is copied over whatever the
    // buffer holds.
    if (!useDefault && buffer != nullptr && size != 0 &&
        support::RegistryGetText(PrefSection(), row.valueName, buffer, size)) {
        return;
    }
    CopyText(buffer, size, row.defaultText);
}

void SetEditorPrefBool(const int n, const int value) {
    if (!IsPref(n)) return;
    // Reduced to 0 or 1 before both the comparison and the write. With 1 stored, setting 5 raises
    // no flag and writes 1 again.
    const int flag = value != 0 ? 1 : 0;
    if (flag != GetEditorPrefBool(n, false)) Flags().prefs[n] = true;
    support::RegistrySetNumber(PrefSection(), kPrefRows[n].valueName, flag);
}

void SetEditorPrefInt(const int n, const int value) {
    if (!IsPref(n)) return;
    // The current value is the default when nothing is stored: setting an unstored ColumnWidth to
    // 200 raises no flag, yet 200 is written and from then on counts as stored.
    if (value != GetEditorPrefInt(n, false)) Flags().prefs[n] = true;
    support::RegistrySetNumber(PrefSection(), kPrefRows[n].valueName, value);
}

void SetEditorPrefText(const int n, const char* text) {
    if (!IsPref(n)) return;
    // A null text is stored as an empty one. That is not the same as deleting the value, after
    // which the row's default text would be read.
    if (text == nullptr) text = "";
    char current[kPrefTextSize];
    // Also yields the default text when nothing is stored, so setting that same text does not
    // count as a change.
    GetEditorPrefText(n, current, sizeof current, false);
    if (support::StrCompare(current, text) != 0) Flags().prefs[n] = true;
    support::RegistrySetText(PrefSection(), kPrefRows[n].valueName, text);
}

void DeleteEditorPref(const int n) {
    if (!IsPref(n)) return;
    support::RegistryDeleteValue(PrefSection(), kPrefRows[n].valueName);
    // Raised without a comparison, even if nothing was stored or the stored value equalled the
    // default.
    Flags().prefs[n] = true;
}

bool IsEditorPrefChanged(const int n) {
    // The index test comes first, so an index outside the table never reaches the flag array and
    // reads as unchanged.
    return IsPref(n) && Flags().prefs[n];
}

void ClearEditorPrefChanged(const int n) {
    if (IsPref(n)) Flags().prefs[n] = false;
}

void ClearAllEditorPrefChanges() {
    // A fresh ChangeFlags has every preference flag and the colour flag down; stored values are
    // not touched.
    Flags() = ChangeFlags{};
}

// Puts the table's colours back as the defaults in force. Colours already stored keep winning over
// them in GetEditorColor.
void InitEditorColorDefaults() {
    for (std::size_t i = 0; i < kColorRows.size(); ++i) ColorDefaults()[i] = kColorRows[i].defaultColor;
}

std::uint32_t GetEditorColor(const char* name, const bool useDefault) {
    if (name == nullptr) return kEditorColorFallback;
    std::int32_t stored = 0;
    // The registry is asked before the name table, so a colour stored under a name outside the
    // table can still be read back. With useDefault such a name gives the fallback.
    if (!useDefault && support::RegistryGetNumber(ColorSection(), name, &stored)) {
        // Colours are stored as signed numbers: 0xFF808080 is written as -8355712, and this cast
        // restores the same 32 bits.
        return static_cast<std::uint32_t>(stored);
    }
    for (std::size_t i = 0; i < kColorRows.size(); ++i) {
        if (support::StrCompare(kColorRows[i].name, name) == 0) return ColorDefaults()[i];
    }
    return kEditorColorFallback;
}

void SetEditorColor(const char* name, const std::uint32_t color) {
    if (name == nullptr) return;
    // One flag serves all colours, so it tells that some colour changed but not which. An unknown
    // name with nothing stored compares against the fallback, so setting 0xFF000000 there raises
    // no flag.
    if (color != GetEditorColor(name, false)) Flags().colors = true;
    support::RegistrySetNumber(ColorSection(), name, static_cast<std::int32_t>(color));
}

bool IsEditorColorChanged() {
    // Lowered only by ClearAllEditorPrefChanges; no function clears the colour flag alone.
    return Flags().colors;
}

}  // namespace tessera
