#pragma once
// The sound presets a map's sound may take (its preset key), from the editor's preset table: each a
// key and the name shown. The list is read on the first question and kept; a missing table leaves
// it empty (and is not tried again until Reset).

#include <string>

namespace tessera {

inline constexpr const char* kSoundPresetTable = "sound\\effect_presets";

class SoundPresetList {
  public:
    static int GetCount();
    // Empty for an index that is not there.
    static std::string GetKey(int index);
    static std::string GetDisplayName(int index);
    // The first preset of the key; -1 when none.
    static int FindKey(const std::string& key);
    // Forgets what was read (tests, and a change of the data archives).
    static void Reset();
};

}  // namespace tessera
