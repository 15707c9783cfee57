/*
 * Maintains the list of recently used files as numbered registry values, File0 being the newest.
 * Every function works on the stored entries directly, with no copy kept between calls. Adding
 * shifts entries down, removing shifts them up, and compacting rebuilds the list from the files
 * that still exist. A place is freed by writing an empty text, so an empty entry ends the list
 * just as a missing one does.
 */
#include "base/editor_support/recent_files.h"

#include <optional>
#include <string>
#include <vector>

#include "base/fixed_names.h"
#include "platform/support/files.h"
#include "platform/support/registry.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

namespace support = platform::support;

// Paths here are full file-system paths, which may be longer than the 260 characters of a
// name buffer; cutting one would turn it into a different file.
constexpr std::size_t kPathSize = 4096;

const char* RecentSection() {
    static const std::string section =
        std::string(fixed_names::kRegistryProductSection) + "\\Editor\\RecentFiles";
    return section.c_str();
}

std::string EntryName(const int n) {
    char name[16];
    // Sixteen characters are enough for any 32-bit number: "File-2147483648" takes 15 and the
    // terminator one.
    support::StrPrintF(name, sizeof name, "File%d", n);
    return name;
}

// The stored text of entry n; nothing when the value is missing.
std::optional<std::string> ReadEntry(const int n) {
    char text[kPathSize];
    if (!support::RegistryGetText(RecentSection(), EntryName(n).c_str(), text, sizeof text))
        return std::nullopt;
    return std::string(text);
}

void WriteEntry(const int n, const char* text) {
    support::RegistrySetText(RecentSection(), EntryName(n).c_str(), text);
}

bool IsPresent(const std::optional<std::string>& entry) {
    return entry.has_value() && !entry->empty();
}

}  // namespace

// Counts up to the first missing or empty entry, so entries behind a gap are not included.
int GetRecentFileCount() {
    int count = 0;
    while (count < kRecentFileCapacity && IsPresent(ReadEntry(count))) ++count;
    return count;
}

int GetRecentFileAt(const int n, char* const buffer, const std::size_t size) {
    if (buffer != nullptr && size != 0) buffer[0] = '\0';
    if (n < 0 || n >= kRecentFileCapacity) return 0;
    const std::optional<std::string> entry = ReadEntry(n);
    // Only a missing value gives 0; an entry stored as empty text gives 1 and an empty buffer.
    if (!entry) return 0;
    if (buffer != nullptr && size != 0) support::StrCopy(buffer, entry->c_str(), size);
    return 1;
}

void AddRecentFile(const char* path) {
    if (path == nullptr || path[0] == '\0') return;
    std::optional<std::string> entries[kRecentFileCapacity];
    // If the path is not in the list, the last place acts as the match, so the oldest entry of a
    // full list is overwritten.
    int match = kRecentFileCapacity - 1;
    bool found = false;
    for (int i = 0; i < kRecentFileCapacity; ++i) {
        entries[i] = ReadEntry(i);
        // Paths are compared exactly, and the first match is the one that counts.
        if (!found && entries[i] && *entries[i] == path) {
            match = i;
            found = true;
        }
    }
    // Entries above the match (or all but the oldest) each move one place down; missing ones
    // leave their target as it was.
    const support::RegistryBatch oneWrite;
    // With A, B, C, D stored, adding C finds match 2: B goes to place 2, A to 1 and C to 0, giving
    // C, A, B, D. Entries below the match stay put.
    for (int i = match - 1; i >= 0; --i) {
        if (entries[i]) WriteEntry(i + 1, entries[i]->c_str());
    }
    WriteEntry(0, path);
}

void RemoveRecentFileAt(const int n) {
    const int count = GetRecentFileCount();
    if (n < 0 || n >= count) return;
    const support::RegistryBatch oneWrite;
    for (int i = n + 1; i < count; ++i) {
        // Going upwards, each entry is read before its own place is overwritten. Removing place 1
        // from A, B, C moves C to place 1, and the old last place is then emptied.
        if (const std::optional<std::string> entry = ReadEntry(i)) WriteEntry(i - 1, entry->c_str());
    }
    WriteEntry(count - 1, "");
}

void CompactRecentFiles() {
    std::vector<std::string> kept;
    for (int i = 0; i < kRecentFileCapacity; ++i) {
        const std::optional<std::string> entry = ReadEntry(i);
        // Skips gaps as well as files that are gone, so later entries close up.
        if (!IsPresent(entry) || !support::FileExists(entry->c_str())) continue;
        bool repeated = false;
        for (const std::string& earlier : kept) repeated = repeated || earlier == *entry;
        if (!repeated) kept.push_back(*entry);
    }
    const support::RegistryBatch oneWrite;
    // All places are emptied first, so those behind the shorter new list do not keep their old
    // paths.
    for (int i = 0; i < kRecentFileCapacity; ++i) WriteEntry(i, "");
    for (std::size_t i = 0; i < kept.size(); ++i) WriteEntry(static_cast<int>(i), kept[i].c_str());
}

}  // namespace tessera
