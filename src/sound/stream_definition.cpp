/*
 * Builds a StreamDefinition from one table row and later picks one of its files for a play. The
 * row reader joins the directory cell to the file names, measures the results, then fills in the
 * numbers and flags. It writes into the caller's object as it goes, so a refused row can leave
 * files or fields behind, and the contents count only after a true return.
 */
#include "sound/stream_definition.h"

#include <algorithm>
#include <cstring>

#include "base/random_stream.h"
#include "platform/support/debug_log.h"
#include "sound/sound_definition.h"
#include "sound/sound_names.h"
#include "sound/sound_table_cells.h"

namespace tessera {

void StreamDefinition::AddFile(const char* path) {
    if (path != nullptr && *path != '\0') files.emplace_back(path);
}

void StreamDefinition::SetCompanionFile(const char* path) {
    if (path != nullptr && *path != '\0') companionFile = path;
}

// Cuts a long path to size - 1 characters and ends it with a zero. With no files the result is an
// empty string and no random number is drawn; a size of 0 leaves the buffer untouched.
void StreamDefinition::PickRandomFile(char* out, const std::size_t size, RandomStream& random) const {
    if (size == 0) return;
    out[0] = '\0';
    if (files.empty()) return;
    const std::string& file = files[random.UniformIndex(static_cast<std::uint32_t>(files.size()))];
    const std::size_t length = std::min(file.size(), size - 1);
    std::memcpy(out, file.data(), length);
    out[length] = '\0';
}

bool ReadStreamDefinitionRow(const DataTableFile& table, const int row, StreamDefinition& stream) {
    const char* const name = SoundCellText(table, row, 0);
    std::string directory = SoundCellText(table, row, 1) != nullptr ? SoundCellText(table, row, 1) : "";
    // An empty directory gets no separator, so the file cells then stand as whole paths.
    if (!directory.empty() && directory.back() != '\\') directory += sound_names::kDirectorySeparator;
    bool fits = true;
    // The call must stay left of &&: the lambda lowers fits while it runs, and only a read
    // afterwards sees that.
    fits = SplitSoundTokens(SoundCellText(table, row, 2), kSoundPathLength, [&](const char* file) {
        const std::string path = directory + file;
        fits = fits && path.size() <= kSoundPathLength;
        stream.AddFile(path.c_str());
    }) && fits;
    if (!stream.files.empty()) {
        if (const char* companion = SoundCellText(table, row, 3)) {
            const std::string path = directory + companion;
            fits = fits && path.size() <= kSoundPathLength;
            stream.SetCompanionFile(path.c_str());
        }
    }
    if (!fits) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                    "sound: a file path of stream %s is longer than %zu characters; row refused", name,
                                    kSoundPathLength);
        return false;
    }
    if (name == nullptr || stream.files.empty()) return false;
    stream.name = name;
    stream.volume = SoundCellInt(table, row, 4);
    stream.priority = SoundCellInt(table, row, 5);
    stream.pitch = SoundCellFloat(table, row, 6);
    stream.channel = SoundCellInt(table, row, 7);
    // The channel has to lie in 0 to 15, so 16 and -1 both refuse the row.
    if (stream.channel < 0 || stream.channel >= 16) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                    "sound: stream %s names channel %d, not 0 to 15; row refused", name, stream.channel);
        return false;
    }
    const float range = SoundCellFloat(table, row, 8);
    // Kept squared, to be compared with squared distances: a cell of 30 is stored as 900.
    stream.rangeSquared = range * range;
    stream.flags = ParseSoundFlags(SoundCellText(table, row, 9)) & ~kSoundPositional;
    return true;
}

}  // namespace tessera
