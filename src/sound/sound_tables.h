#pragma once
// The eight name tables of the sound data: global and local definitions, environment presets,
// effect sets, the manager's run-time texts, labels, per-file values and streamed sounds; how they
// are filled from the table files, emptied and searched.

#include <cstdint>
#include <memory>
#include <string>

#include "base/hash_table.h"
#include "base/random_stream.h"
#include "sound/sound_definition.h"
#include "sound/sound_effects.h"
#include "sound/sound_name_blocks.h"
#include "sound/stream_definition.h"

namespace tessera {

// Definitions keep their names in their table's name store, so the key is borrowed.
using SoundDefinitionTable = HashTable<CaseTextRefKey, NamedSoundEntry>;
template <typename Value>
using SoundNameTable = HashTable<CaseTextKey, Value>;

struct RuntimeText {
    std::uint8_t value = 0;
    std::string text;
};

struct SoundTables {
    SoundTables();

    // Names and file paths of every definition; the local table's names. The definition tables
    // borrow their keys from these, so they are declared after them and go first.
    SoundNameBlocks globalNames;
    SoundNameBlocks localNames;
    SoundDefinitionTable globalDefinitions;
    SoundDefinitionTable localDefinitions;
    SoundNameTable<EnvironmentPreset> environmentPresets;
    SoundNameTable<SoundEffectSet> effectSets;
    HashTable<U32Key, RuntimeText> runtimeTexts;
    TypeCodeHashTable<SoundLabel> labels;
    SoundNameTable<SoundFileValues> fileValues;
    SoundNameTable<StreamDefinition> streams;
    // File choices and pitch variations; only the view draws from it.
    RandomStream random{RandomStreamKind::View};
};

SoundTables& GetSoundTables();
// Empties every table and the name stores (a test's fresh start, the process's end).
void ResetSoundTables();

// Empties the global definitions, presets, run-time texts, labels and streams, then reads every
// table file. Returns 1.
int LoadSoundData();
// Reads a definition file into the local definitions; nothing for an empty name.
void LoadLocalSoundDefinitions(const char* fileName);
void ClearLocalSoundDefinitions();
// Shut-down: empties the run-time texts and, unless keepData, every other table.
void ClearSoundTables(bool keepData);

// 1 when read, 0 when the file cannot be opened. A row of a name already in the table replaces
// it (with a warning when warnOnRedefinition).
int ReadSoundDefinitionFile(const char* fileName, SoundDefinitionTable& table, SoundNameBlocks& names,
                            bool warnOnRedefinition);

// Local definitions first; foundLocally says where it was found. Null when neither has it.
NamedSoundEntry* FindSoundDefinition(const char* name, int* foundLocally, bool quiet);
const StreamDefinition* FindStreamDefinition(const char* name, bool quiet);
const SoundEffectSet* FindSoundEffectSet(const char* name);
const EnvironmentPreset* FindEnvironmentPreset(const char* name);
const char* FindSoundLabel(TypeCode code);
const SoundFileValues* FindSoundFileValues(const char* name);

}  // namespace tessera
