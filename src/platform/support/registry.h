#pragma once
// Registry values: numbers and texts by (section, value name), kept in a settings file of ours in
// the user's configuration folder (user_folders.h; the format is settings_file.h). The file is read
// once into a cache; every change writes the whole file again (temporary file, then rename), and
// temporary files of a save that was killed are removed at the next read. A file that exists but
// cannot be read is never written: the values read as missing and changes stay in the cache. A
// damaged file is read line by line, skipping the bad ones, and is copied to
// "<file>.corrupt-<n>" (the first free n) before it is written again. Each of these, and a save
// that is impossible (no folder, an unwritable one), is reported once through
// ReportLibraryWarning. Sections and names compare without regard to letter case. Thread-safe.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessera::platform::support {

// True when the value exists and is a number (decimal, optional sign; values up to 4294967295
// wrap into the 32-bit range). out may be null.
bool RegistryGetNumber(const char* section, const char* name, std::int32_t* out);
// True when the value exists; its text (a number reads as its decimal text) is copied bounded.
bool RegistryGetText(const char* section, const char* name, char* buffer, std::size_t size);
// Store the value and write the file. False when the names are unusable (settings_file.h) or the
// file could not be written; after a failed write the value is kept in the cache and the next
// write or RegistryFlush tries again.
bool RegistrySetNumber(const char* section, const char* name, std::int32_t value);
bool RegistrySetText(const char* section, const char* name, const char* text);
bool RegistryDeleteValue(const char* section, const char* name);
// Writes the file when a change is not yet on disk. True when nothing is pending afterwards.
bool RegistryFlush();

// Groups many changes into one write of the file: while a batch lives, changes stay in the cache
// and the Set functions report only whether the names were usable; the end of the outermost
// batch writes the file (and a failed write stays pending for RegistryFlush).
class RegistryBatch {
  public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
};

// Full path of the settings file in use (empty when no folder can be found).
std::string RegistryFilePath();
// Tests and restarts: drop the cache (unsaved changes are lost) so the next access reads the file
// again. A non-empty folder replaces the configuration folder; "" goes back to the environment.
void ResetRegistry(const char* folder = "");

}  // namespace tessera::platform::support
