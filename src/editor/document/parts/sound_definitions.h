#pragma once
// The map's sounds. Each names a sound file (a standard one of the sound table, or a file
// imported into the map) and carries the settings with which the map script makes and plays it;
// each is also a global trigger variable of its stored name (the sound type, or the music type
// for music). Regions may name a sound as their ambient sound. The list records no undo.
//
// The sound definition file: uint32 version 1 (0 is read without settings, a higher one as 1),
// int32 count, then per sound its name, file and preset as zero-terminated texts, uint32 flags,
// paramA and paramB, and the fourteen settings. A setting equal to the sound table's value for
// the file is stored unset (-1, or 2^32 for a float) and takes the table's value when read. An
// empty list writes no file.

#include <cstdint>
#include <string>
#include <vector>

#include "objectdata/sound_data_table.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class DocumentTriggers;
class ImportedFiles;
class RegionLayer;

inline constexpr std::uint32_t kSoundFileVersion = 1;
inline constexpr std::size_t kSoundNameSize = 100;
inline constexpr std::size_t kSoundFileSize = 260;
inline constexpr std::size_t kSoundPresetSize = 50;

enum SoundFlags : std::uint32_t {
    kSoundOptionA = 0x1,
    kSoundPositional = 0x2,
    kSoundOptionC = 0x4,
    kSoundMusic = 0x8,
    kSoundImported = 0x10,
};

struct SoundDefinition {
    std::string name;
    std::string file;
    std::string preset;
    std::uint32_t flags = 0;
    std::int32_t paramA = 10;
    std::int32_t paramB = 10;
    SoundSettings settings = DefaultSoundSettings();

    // A new sound's settings when the table has no entry for its file.
    static SoundSettings DefaultSoundSettings();
};

// Every field equal, floats exactly.
bool IsEqual(const SoundDefinition& a, const SoundDefinition& b);

class SoundDefinitions {
  public:
    // Any of them may be null: no variables, no region or imported-file upkeep, no table values.
    SoundDefinitions(DocumentTriggers* triggers, RegionLayer* regions, ImportedFiles* imports);

    void SetTriggers(DocumentTriggers* triggers) { triggers_ = triggers; }
    void SetTable(const SoundDataTable* table) { table_ = table; }

    std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }
    const SoundDefinition& Get(std::int32_t index) const { return items_[static_cast<std::size_t>(index)]; }
    // The stored name without the two prefixes.
    std::string GetDisplayName(std::int32_t index) const;
    std::int32_t FindByName(const std::string& name) const;
    // The new index, or -1 when an enabled trigger already uses a variable of that name.
    std::int32_t Add(const SoundDefinition& definition);
    // False when the user keeps it (its variable in use, or regions that use it as ambient sound).
    bool Remove(std::int32_t index);
    // False (after a message) when the new name is another variable's.
    bool Update(std::int32_t index, const SoundDefinition& definition);
    void Swap(std::int32_t a, std::int32_t b);
    // By stored name, letter case aside, empty names last.
    void SortByName();

    // The maintenance commands: a file the table does not know takes the primary sound extension
    // when the table knows it so; a pitch that differs from the table's takes the table's; both
    // integer parameters become 10. Each answers whether anything changed.
    bool CompleteFileNames();
    bool ResetPitchFromTable();
    bool ResetParams();

    bool IsChanged() const { return changed_; }
    void SetChanged(bool on) { changed_ = on; }

    // No file (and true) for an empty list.
    bool Save(const std::string& baseName);
    bool Load(const char* baseName);
    void WriteStream(platform::objects::MemoryStream& stream);
    // All or nothing, with the reason in the error log: the list is replaced by the file's sounds.
    bool ReadStream(platform::objects::MemoryStream& stream);

  private:
    void Append(const SoundDefinition& definition);
    int TableEntry(const std::string& file) const;

    DocumentTriggers* triggers_;
    RegionLayer* regions_;
    ImportedFiles* imports_;
    const SoundDataTable* table_ = nullptr;
    std::vector<SoundDefinition> items_;
    bool changed_ = false;
};

}  // namespace tessera
