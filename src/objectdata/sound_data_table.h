#pragma once
// The catalogue of the sounds a map may use: each entry names a sound, the folder and files that
// play it (one is picked when it plays), a short effect text, a kind flag and fourteen playback
// settings. The map editor fills its sound list and dialogs from it, a map's sound definitions
// keep only the settings that differ from their entry's, and destructables play their death
// sounds through it. It also holds two lists of the game text for the editor's controls.
//
// Entries come from a fixed list of table files. A file may list the same sound file as an earlier
// entry: the earlier entry keeps it, and an entry left without files is dropped. File paths are
// compared without regard to letter case, as the data archives find them; names exactly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/hash_table.h"
#include "base/object_data_tables.h"

namespace tessera {

class DataTableFile;

// The fourteen playback settings in their order. A block handed to ClearDefaults and ApplyDefaults
// may hold the unset markers kUnsetInt and kUnsetFloat.
struct SoundSettings {
    std::int32_t volume = 0;
    float pitch = 1.0f;
    float pitchVariance = 0.0f;
    std::int32_t priority = 0;
    std::int32_t channel = 0;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float cutoffDistance = 0.0f;
    float coneInside = 0.0f;
    float coneOutside = 0.0f;
    std::int32_t coneOutsideVolume = 0;
    float coneOrientX = 0.0f;
    float coneOrientY = 0.0f;
    float coneOrientZ = 0.0f;

    static constexpr std::int32_t kUnsetInt = -1;
    // 2 to the power 32.
    static constexpr float kUnsetFloat = 4294967296.0f;
};

struct SoundEntry {
    // Field sizes, the terminator included.
    static constexpr std::size_t kNameSize = 50;
    static constexpr std::size_t kFolderSize = 100;
    static constexpr std::size_t kEffectSize = 25;
    static constexpr std::size_t kFileNameSize = 50;

    std::string name;
    // Always ends with a backslash (unless a 99-character folder left no room for one).
    std::string folder;
    std::string effectText;
    std::int32_t kindFlag = 0;
    // At least one.
    std::vector<std::string> files;
    SoundSettings settings;
};

class SoundDataTable final : public ObjectDataTableInterface {
  public:
    static constexpr std::size_t kTextSize = 260;
    static constexpr std::size_t kLabelSize = 100;

    // Loads every file of the list (one that cannot be loaded adds nothing), sorts the entries by
    // folder and then first file (letter case ignored, empty texts last), and reads the two lists.
    SoundDataTable();
    SoundDataTable(const SoundDataTable&) = delete;
    SoundDataTable& operator=(const SoundDataTable&) = delete;

    // Entry and file indices must be valid.
    int GetCount() const { return static_cast<int>(entries_.size()); }
    const SoundEntry& GetEntry(int n) const { return entries_[static_cast<std::size_t>(n)]; }
    const char* GetFolder(int n) const { return GetEntry(n).folder.c_str(); }
    const char* GetEffectText(int n) const { return GetEntry(n).effectText.c_str(); }
    std::int32_t GetKindFlag(int n) const { return GetEntry(n).kindFlag; }
    int GetFileCount(int n) const { return static_cast<int>(GetEntry(n).files.size()); }
    const char* GetFileName(int n, int i) const {
        return GetEntry(n).files[static_cast<std::size_t>(i)].c_str();
    }
    void CopySettings(int n, SoundSettings& out) const { out = GetEntry(n).settings; }

    // The first entry of the name; -1 when none.
    int FindByName(const char* name) const;
    // The first entry one of whose files, joined to its folder, is the path; -1 when none. Both
    // lookups are hashed: the editor asks them for every sound definition of a map.
    int FindByPath(const char* path) const;

    // Every setting equal to entry n's (floats within the shared tolerance) becomes unset, so that
    // only changed settings are stored.
    void ClearDefaults(int n, SoundSettings& settings) const;
    // Every unset setting takes entry n's value.
    void ApplyDefaults(int n, SoundSettings& settings) const;

    int GetTextCount() const { return static_cast<int>(texts_.size()); }
    const char* GetText(int i) const { return texts_[static_cast<std::size_t>(i)].c_str(); }
    int GetLabelCount() const { return static_cast<int>(labels_.size()); }
    std::int32_t GetLabelValue(int i) const { return labels_[static_cast<std::size_t>(i)].value; }
    const char* GetLabelText(int i) const { return labels_[static_cast<std::size_t>(i)].label.c_str(); }

    // Base's view: the catalogue names no object types.
    bool GetCategoryText(TypeCode code, char* buffer, std::size_t size) const override;
    std::int32_t GetSortInteger(TypeCode code) const override;
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;

  private:
    struct Label {
        std::int32_t value = 0;
        std::string label;
    };
    void LoadFile(DataTableFile& file);
    static void AddText(const char* key, const char* value, void* user);
    static void AddLabel(const char* key, const char* value, void* user);

    // The entry of each text key, the first added winning: open addressing at most half full, each
    // slot holding the key's address and hash, so that a lookup reads one slot and then the text.
    // The keys are the caller's and must outlive the index.
    template <bool kNoCase>
    class TextIndex {
      public:
        explicit TextIndex(std::size_t keys);
        void Add(const char* key, int entry);
        int Find(const char* key) const;

      private:
        struct Slot {
            const char* key = nullptr;
            std::uint32_t hash = 0;
            std::int32_t entry = -1;
        };
        const Slot& Probe(const char* key, std::uint32_t hash) const;
        std::vector<Slot> slots_;
        std::uint32_t mask_ = 0;
        int shift_ = 0;
    };

    // Fills the two indexes below from the sorted entries.
    void IndexEntries();

    std::vector<SoundEntry> entries_;
    HashTable<NoCaseTextKey, NoValue> takenPaths_{"SoundTakenPaths"};
    // Each file joined to its folder, one terminated text after another: the path index's keys.
    std::string joinedPaths_;
    // The first entry of each name, and of each file joined to its folder.
    TextIndex<false> entryByName_{0};
    TextIndex<true> entryByPath_{0};
    std::vector<std::string> texts_;
    std::vector<Label> labels_;
};

}  // namespace tessera
