/*
 * Reads sound definitions from table rows and settles, for each play, the file, the pitch and the
 * flags the library gets. A row's file tokens are joined with its directory and kept in a name
 * store that has to outlive the entry, which holds bare pointers into it. The entry remembers its
 * last choice of file, so a pick can depend on the picks before it. A single file or a fixed pitch
 * takes no draw from the random stream.
 */
#include "sound/sound_definition.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "base/random_stream.h"
#include "base/table_file.h"
#include "platform/support/debug_log.h"
#include "sound/sound_name_blocks.h"
#include "sound/sound_names.h"
#include "sound/sound_table_cells.h"

namespace tessera {
namespace {

using platform::support::DebugLog;
using platform::support::LogLevel;

void CopyBounded(char* out, const std::size_t size, const char* text) {
    // Without this, size - 1 would wrap around to the largest value.
    if (size == 0) return;
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

}  // namespace

bool NamedSoundEntry::AddFile(const char* directory, const char* file, SoundNameBlocks& store) {
    std::string path = directory != nullptr ? directory : "";
    if (!path.empty() && path.back() != '\\') path += sound_names::kDirectorySeparator;
    path += file != nullptr ? file : "";
    if (path.size() > kSoundPathLength) return false;
    if (path.empty()) {
        // A place with no path still counts as a file, so indexes keep their meaning; PickFile
        // yields an empty string for it.
        files.push_back(nullptr);
        return true;
    }
    const char* const stored = store.Store(path.c_str());
    if (stored == nullptr) return false;
    files.push_back(stored);
    return true;
}

void NamedSoundEntry::SetSingleFile(const char* path, SoundNameBlocks& store) {
    if (path == nullptr || *path == '\0') return;
    const char* const stored = store.Store(path);
    if (stored == nullptr) return;
    files.assign(1, stored);
}

void NamedSoundEntry::PickFile(char* out, const std::size_t size, const int mode, const int index,
                               RandomStream& random) {
    if (size > 0) out[0] = '\0';
    const auto n = static_cast<std::int32_t>(files.size());
    if (n == 0) return;
    std::int32_t chosen = 0;
    if ((mode & kPickNextInOrder) != 0) {
        // Starts at file 0 from -1 and wraps: after file 2 of three, (2 + 1) % 3 is 0.
        chosen = (lastChosenFile + 1) % n;
        if (chosen < 0) chosen = 0;
    } else if ((mode & kPickByIndex) != 0) {
        if (index < 0 || index >= n) {
            // A bad index also forgets the last file, so the next pick in order starts at the
            // first.
            lastChosenFile = -1;
            return;
        }
        chosen = index;
    } else if (n > 1) {
        // Draws again while the last file comes up. The bound ends the loop, so a repeat can still
        // get through: with two files about once in 2048 picks.
        for (int draw = 0; draw < kMaxRandomPickDraws; ++draw) {
            chosen = static_cast<std::int32_t>(random.UniformIndex(static_cast<std::uint32_t>(n)));
            if (chosen != lastChosenFile) break;
        }
    }
    lastChosenFile = chosen;
    const char* const path = files[static_cast<std::size_t>(chosen)];
    CopyBounded(out, size, path != nullptr ? path : "");
}

float NamedSoundEntry::GetPitch(RandomStream& random) const {
    if ((flags & kSoundVaryPitch) == 0) return pitch;
    const std::uint32_t value = random.Next();
    // The low 23 bits as the fraction of a float in [1, 2); the top bit gives the sign.
    const float magnitude = std::bit_cast<float>(0x3F800000u | (value & 0x7FFFFFu)) - 1.0f;
    // Low bits of 0x400000 make 1.5 - 1 = 0.5, so a pitch of 1 with a variance of 0.25 becomes
    // 1.125, or 0.875 with the top bit set.
    const float r = (value & 0x80000000u) != 0 ? -magnitude : magnitude;
    return pitch + pitchVariance * r;
}

std::uint32_t SoundLibraryFlags(const std::uint32_t f) {
    static constexpr std::uint32_t kMap[][2] = {{0x1, 0x2},    {0x2, 0x4},    {0x4, 0x8},     {0x8, 0x10},
                                                {0x10, 0x20},  {0x20, 0x40},  {0x40, 0x80},   {0x80, 0x400},
                                                {0x100, 0x800}, {0x8000, 0x8000}, {0x80000, 0x20000}};
    // 0x2000 is on unless the definition has 0x200: 0x201 gives 0x2, 0x1 gives 0x2002. Bits
    // without a row in the map, such as kSoundVaryPitch, are dropped.
    std::uint32_t g = 0x2000;
    for (const auto& [from, to] : kMap) {
        if ((f & from) != 0) g |= to;
    }
    if ((f & 0x200) != 0) g &= ~0x2000u;
    return g;
}

std::uint32_t ParseSoundFlags(const char* text) {
    std::uint32_t bits = 0;
    SplitSoundTokens(text, kSoundPathLength, [&bits](const char* token) {
        for (const auto& row : sound_names::kFlagKeywords) {
            // Exact match, case included; a token that matches no keyword is passed over without a
            // message.
            if (std::strcmp(row.keyword, token) == 0) {
                bits |= row.bit;
                break;
            }
        }
    });
    return bits;
}

// On false the entry may already hold some of the files, so the caller has to discard it.
bool ReadSoundDefinitionRow(const DataTableFile& table, const int row, NamedSoundEntry& entry, SoundNameBlocks& store,
                            const FindEffectSetFn findEffectSet) {
    const char* const name = SoundCellText(table, row, 0);
    const char* directory = SoundCellText(table, row, 2);
    if (directory != nullptr && std::strlen(directory) > kSoundPathLength) {
        DebugLog(LogLevel::kWarning, "sound: the directory of sound %s is longer than %zu characters; row refused",
                 name, kSoundPathLength);
        return false;
    }
    bool filesFit = true;
    // After the first path that fails, AddFile is not called for the remaining tokens. The
    // right-hand filesFit is read once the split is done, so it carries what the lambda found.
    filesFit = SplitSoundTokens(SoundCellText(table, row, 1), kSoundPathLength, [&](const char* file) {
        filesFit = filesFit && entry.AddFile(directory, file, store);
    }) && filesFit;
    if (!filesFit) {
        DebugLog(LogLevel::kWarning, "sound: a file path of sound %s is longer than %zu characters; row refused",
                 name, kSoundPathLength);
        return false;
    }
    const std::int32_t channel = SoundCellInt(table, row, 7);
    if (channel < 0 || channel >= 16) {
        DebugLog(LogLevel::kWarning, "sound: sound %s names channel %d, not 0 to 15; row refused", name, channel);
        return false;
    }
    entry.volume = SoundCellInt(table, row, 3);
    entry.pitch = SoundCellFloat(table, row, 4);
    if (entry.pitch == 0.0f) entry.pitch = 1.0f;
    entry.pitchVariance = SoundCellFloat(table, row, 5);
    entry.priority = SoundCellInt(table, row, 6);
    entry.channel = channel;
    entry.flags = ParseSoundFlags(SoundCellText(table, row, 8));
    entry.minDistance = SoundCellFloat(table, row, 9);
    entry.maxDistance = SoundCellFloat(table, row, 10);
    entry.cutoffDistance = SoundCellFloat(table, row, 11);
    // Squared once here, so that distance checks need no square root.
    entry.cutoffDistanceSquared = entry.cutoffDistance * entry.cutoffDistance;
    entry.coneInside = SoundCellFloat(table, row, 12);
    entry.coneOutside = SoundCellFloat(table, row, 13);
    entry.coneOutsideVolume = SoundCellInt(table, row, 14);
    for (int i = 0; i < 3; ++i) entry.coneOrientation[i] = SoundCellFloat(table, row, 15 + i);
    const char* const effect = SoundCellText(table, row, 18);
    entry.effectSet = effect != nullptr && findEffectSet != nullptr ? findEffectSet(effect) : nullptr;
    return true;
}

}  // namespace tessera
