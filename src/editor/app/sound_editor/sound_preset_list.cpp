/*
 * Reads the preset table once into a list that lives as long as the program and answers lookups by
 * index or key from it. Each public lookup goes through Loaded, which fills the list on first use,
 * so callers need no set-up call. Indexes are positions in this list, not table rows, because
 * incomplete rows are left out.
 */
#include "editor/app/sound_editor/sound_preset_list.h"

#include <vector>

#include "base/game_text.h"
#include "base/table_file.h"

namespace tessera {
namespace {

// Both texts are stored as the map's sound record holds them: at most 49 characters.
constexpr std::size_t kPresetTextSize = 50;
constexpr const char* kKeyColumn = "preset";
constexpr const char* kDisplayColumn = "display";

struct SoundPreset {
    std::string key;
    std::string displayName;
};

// An empty list alone could not tell a table not yet read from one that gave nothing, hence the
// flag.
struct Presets {
    bool tried = false;
    std::vector<SoundPreset> list;
};

Presets& State() {
    static Presets presets;
    return presets;
}

// The text must not be null; Loaded skips such cells before it gets here.
std::string Bounded(const char* text) {
    return std::string(text).substr(0, kPresetTextSize - 1);
}

const std::vector<SoundPreset>& Loaded() {
    Presets& presets = State();
    if (presets.tried) return presets.list;
    // Set before the load, so the early return for a missing table counts as a try too.
    presets.tried = true;
    platform::objects::RefPtr<DataTableFile> table = LoadDataTableFile(kSoundPresetTable, false);
    if (!table) return presets.list;
    int keyColumn = -1;
    int displayColumn = -1;
    // Row 0 holds the column names, so the columns may stand in any order. Unless both are found,
    // the loop below adds nothing.
    for (int column = 0; column < table->GetColumnCount(); ++column) {
        const char* const name = table->GetTextAt(0, column);
        if (name == nullptr) continue;
        if (std::string(name) == kKeyColumn) keyColumn = column;
        if (std::string(name) == kDisplayColumn) displayColumn = column;
    }
    for (int row = 1; keyColumn >= 0 && displayColumn >= 0 && row < table->GetRowCount(); ++row) {
        const char* const key = table->GetTextAt(row, keyColumn);
        const char* const display = table->GetTextAt(row, displayColumn);
        if (key == nullptr || display == nullptr || key[0] == '\0' || display[0] == '\0') continue;
        char shown[kGameTextSize] = {};
        ResolveStringReference(display, shown, sizeof shown);
        presets.list.push_back({Bounded(key), Bounded(shown)});
    }
    DataTableFile::Release(std::move(table));
    return presets.list;
}

}  // namespace

int SoundPresetList::GetCount() {
    return static_cast<int>(Loaded().size());
}

std::string SoundPresetList::GetKey(const int index) {
    const std::vector<SoundPreset>& list = Loaded();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].key
                                                               : std::string();
}

std::string SoundPresetList::GetDisplayName(const int index) {
    const std::vector<SoundPreset>& list = Loaded();
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(index)].displayName
               : std::string();
}

int SoundPresetList::FindKey(const std::string& key) {
    const std::vector<SoundPreset>& list = Loaded();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].key == key) return static_cast<int>(i);
    return -1;
}

// Indexes taken before a reset may not fit the list read after it, so a selector filled earlier
// should be gone by then.
void SoundPresetList::Reset() {
    State() = Presets{};
}

}  // namespace tessera
