/*
 * Holds the sound tables in one lazily made object, fills them from the table files and looks
 * names up in them. A load empties most tables, then reads presets, effect sets, labels and
 * streams before the definitions, whose rows look up their effect sets. Definition rows replace an
 * earlier row of their name, while the other tables keep the first one in front. Lookups hand out
 * pointers into the tables, which hold until the entry is removed or the tables are reset.
 */
#include "sound/sound_tables.h"

#include <cstring>
#include <vector>

#include "platform/support/debug_log.h"
#include "platform/support/text.h"
#include "sound/sound_names.h"
#include "sound/sound_table_cells.h"

namespace tessera {
namespace {

using platform::support::DebugLog;
using platform::support::LogLevel;

// A pointer rather than a static object, so that ResetSoundTables can destroy the tables and the
// next GetSoundTables builds new ones.
std::unique_ptr<SoundTables>& TablesSlot() {
    static std::unique_ptr<SoundTables> tables;
    return tables;
}

// Reads the rows with a name into the table, one entry per row, a later row of a name behind the
// earlier (lookups find the first).
template <typename Value, typename ReadRow>
void ReadNamedRows(const char* fileName, SoundNameTable<Value>& table, ReadRow readRow) {
    // A row without a name, or one that readRow refuses, is skipped and the reading goes on. A
    // file that cannot be read adds nothing, and the caller is not told.
    VisitSoundTableRows(fileName, [&](const DataTableFile& file, const int row) {
        const char* const name = SoundCellText(file, row, 0);
        if (name == nullptr) return;
        Value value;
        if (!readRow(file, row, name, value)) return;
        table.Insert(name, std::move(value));
    });
}

// The label in column 0 becomes a type code as key; column 1 names the definition. Of two rows
// with the label FCLK the first is the one found.
void ReadLabels() {
    auto& labels = GetSoundTables().labels;
    VisitSoundTableRows(sound_names::kLabelFile, [&](const DataTableFile& file, const int row) {
        const char* const label = SoundCellText(file, row, 0);
        const char* const name = SoundCellText(file, row, 1);
        if (label == nullptr || name == nullptr) return;
        labels.Insert(CodeFromString(label), SoundLabel{name});
    });
}

// "#1,2" gives "1" and "2". One token longer than kSoundPathLength leaves the whole list empty,
// because SplitSoundTokens then visits none.
std::vector<std::string> ValueTokens(const char* cell) {
    std::vector<std::string> tokens;
    // The first character of the cell is a marker, not a value.
    if (cell[0] != '\0') SplitSoundTokens(cell + 1, kSoundPathLength, [&](const char* t) { tokens.emplace_back(t); });
    return tokens;
}

void ReadFileValues() {
    auto& values = GetSoundTables().fileValues;
    VisitSoundTableRows(sound_names::kFileValueFile, [&](const DataTableFile& file, const int row) {
        const char* const name = SoundCellText(file, row, 0);
        const char* const ints = SoundCellText(file, row, 1);
        const char* const floats = SoundCellText(file, row, 2);
        // Both lists must have text, though a lone marker will do for a list without values. The
        // Find keeps the first row of a name, also against rows read by a later load.
        if (name == nullptr || ints == nullptr || floats == nullptr || values.Find(name) != nullptr) return;
        SoundFileValues entry;
        entry.name = name;
        for (const std::string& t : ValueTokens(ints)) entry.ints.push_back(platform::support::TextToInt(t.c_str()));
        for (const std::string& t : ValueTokens(floats)) {
            entry.floats.push_back(platform::support::TextToFloat(t.c_str()));
        }
        // A row with "#" in both columns leaves no entry, so its lookup gives null rather than
        // empty lists.
        if (!entry.ints.empty() || !entry.floats.empty()) values.Insert(name, std::move(entry));
    });
}

}  // namespace

SoundTables::SoundTables()
    : globalDefinitions("GlobalSoundDefinitions", ChainOrder::kAppend),
      localDefinitions("LocalSoundDefinitions", ChainOrder::kAppend),
      environmentPresets("EnvironmentPresets", ChainOrder::kAppend),
      effectSets("SoundEffectSets", ChainOrder::kAppend),
      runtimeTexts("SoundRuntimeTexts", ChainOrder::kAppend),
      labels("SoundLabels", ChainOrder::kAppend),
      fileValues("SoundFileValues", ChainOrder::kAppend),
      streams("StreamDefinitions", ChainOrder::kAppend) {
    // A fixed seed: each new set of tables starts the same sequence of draws.
    random.Seed(0);
}

SoundTables& GetSoundTables() {
    auto& tables = TablesSlot();
    if (!tables) tables = std::make_unique<SoundTables>();
    return *tables;
}

// Ends the life of every reference from GetSoundTables and every pointer from the Find functions.
void ResetSoundTables() {
    TablesSlot().reset();
}

// The result speaks of the file alone: it is 1 even when each row was refused. The table is not
// emptied first, so several files can be read into one table.
int ReadSoundDefinitionFile(const char* fileName, SoundDefinitionTable& table, SoundNameBlocks& names,
                            const bool warnOnRedefinition) {
    return VisitSoundTableRows(fileName, [&](const DataTableFile& file, const int row) {
        const char* const name = SoundCellText(file, row, 0);
        if (name == nullptr) return;
        // Checked before the row is read, so a refused row puts no file paths into the global
        // store. Store gives null for a name of 8187 characters, which could not serve as a key.
        if (std::strlen(name) > SoundNameBlocks::kMaxTextLength) {
            DebugLog(LogLevel::kWarning, "sound: a sound name of %s is longer than %zu characters; row %d refused",
                     fileName, SoundNameBlocks::kMaxTextLength, row);
            return;
        }
        // File paths always go to the global store: local definitions point into it too.
        NamedSoundEntry entry;
        // The row is read before the old entry is touched: a bad second row leaves the first
        // definition in place.
        if (!ReadSoundDefinitionRow(file, row, entry, GetSoundTables().globalNames, FindSoundEffectSet)) return;
        if (auto* const old = table.Find(name)) {
            if (warnOnRedefinition) DebugLog(LogLevel::kWarning, "sound: sound %s is defined again", name);
            // The old node has to go first. The table appends, so the new entry would stand behind
            // it and lookups would still find the old one.
            table.DeleteNode(old);
        }
        // The table borrows its key, so the name must be in the store, not in the file's cell,
        // which goes when the file is released.
        entry.name = names.Store(name);
        table.Insert(entry.name, std::move(entry));
    }) ? 1 : 0;
}

int LoadSoundData() {
    SoundTables& t = GetSoundTables();
    // Emptied before anything is read, so a file that has become unreadable leaves its table empty
    // instead of keeping old rows. Pointers to these entries end here, so no sound may still use
    // them.
    t.globalDefinitions.RemoveAll();
    t.environmentPresets.RemoveAll();
    t.runtimeTexts.RemoveAll();
    t.labels.RemoveAll();
    t.streams.RemoveAll();
    ReadNamedRows(sound_names::kEnvironmentPresetFile, t.environmentPresets,
                  [](const DataTableFile& file, const int row, const char*, EnvironmentPreset& out) {
                      out = ReadEnvironmentPresetRow(file, row);
                      return true;
                  });
    // Must come before the definition files, since ReadSoundDefinitionRow is given
    // FindSoundEffectSet to resolve the sets it names.
    ReadNamedRows(sound_names::kEffectSetFile, t.effectSets,
                  [](const DataTableFile& file, const int row, const char*, SoundEffectSet& out) {
                      out = ReadSoundEffectSetRow(file, row);
                      return true;
                  });
    ReadLabels();
    ReadNamedRows(sound_names::kStreamFile, t.streams,
                  [](const DataTableFile& file, const int row, const char*, StreamDefinition& out) {
                      return ReadStreamDefinitionRow(file, row, out);
                  });
    // The order of the files decides: a sound in the first and again in a later file ends with the
    // later row, and a warning. A missing file is passed over.
    for (const char* const file : sound_names::kDefinitionFiles) {
        ReadSoundDefinitionFile(file, t.globalDefinitions, t.globalNames, true);
    }
    ReadFileValues();
    return 1;
}

void LoadLocalSoundDefinitions(const char* fileName) {
    if (fileName == nullptr || *fileName == '\0') return;
    SoundTables& t = GetSoundTables();
    // Adds to the local definitions already there; a row of the same name replaces the old one
    // without a warning.
    if (ReadSoundDefinitionFile(fileName, t.localDefinitions, t.localNames, false) == 0) {
        DebugLog(LogLevel::kWarning, "sound: cannot read the sound definition file %s", fileName);
    }
}

// Sounds point at their definitions, so the caller has to make sure that none uses a local one;
// nothing is checked here.
void ClearLocalSoundDefinitions() {
    GetSoundTables().localDefinitions.RemoveAll();
}

// The name stores are left alone; ResetSoundTables is what frees them.
void ClearSoundTables(const bool keepData) {
    SoundTables& t = GetSoundTables();
    t.runtimeTexts.RemoveAll();
    if (keepData) return;
    t.globalDefinitions.RemoveAll();
    t.localDefinitions.RemoveAll();
    t.effectSets.RemoveAll();
    t.environmentPresets.RemoveAll();
    t.labels.RemoveAll();
    t.fileValues.RemoveAll();
    t.streams.RemoveAll();
}

NamedSoundEntry* FindSoundDefinition(const char* name, int* foundLocally, const bool quiet) {
    if (name == nullptr) return nullptr;
    SoundTables& t = GetSoundTables();
    // Set before each search, so foundLocally is 0 when neither table has the name. A null name
    // returns earlier and leaves it unwritten.
    if (foundLocally != nullptr) *foundLocally = 1;
    if (auto* const node = t.localDefinitions.Find(name)) return &node->value;
    if (foundLocally != nullptr) *foundLocally = 0;
    if (auto* const node = t.globalDefinitions.Find(name)) return &node->value;
    if (!quiet) DebugLog(LogLevel::kDebug, "sound: no sound is named %s", name);
    return nullptr;
}

const StreamDefinition* FindStreamDefinition(const char* name, const bool quiet) {
    if (name == nullptr) return nullptr;
    if (auto* const node = GetSoundTables().streams.Find(name)) return &node->value;
    if (!quiet) DebugLog(LogLevel::kDebug, "sound: no streamed sound is named %s", name);
    return nullptr;
}

const SoundEffectSet* FindSoundEffectSet(const char* name) {
    auto* const node = name != nullptr ? GetSoundTables().effectSets.Find(name) : nullptr;
    return node != nullptr ? &node->value : nullptr;
}

const EnvironmentPreset* FindEnvironmentPreset(const char* name) {
    auto* const node = name != nullptr ? GetSoundTables().environmentPresets.Find(name) : nullptr;
    return node != nullptr ? &node->value : nullptr;
}

// The text belongs to the label's entry and ends with it, at the next load at the latest.
const char* FindSoundLabel(const TypeCode code) {
    auto* const node = GetSoundTables().labels.Find(code);
    return node != nullptr ? node->value.definitionName.c_str() : nullptr;
}

const SoundFileValues* FindSoundFileValues(const char* name) {
    auto* const node = name != nullptr ? GetSoundTables().fileValues.Find(name) : nullptr;
    return node != nullptr ? &node->value : nullptr;
}

}  // namespace tessera
