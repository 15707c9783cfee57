#pragma once
// The one scratch file of a fuzzing process, in a folder of its own under the temporary folder
// that goes with everything in it when the process exits: for the readers that open a path.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/support/test_temp_dir.h"

namespace tessera::fuzzing {

inline const platform::support::TestTempDir& ScratchFolder() {
    static const platform::support::TestTempDir folder;
    if (folder.path().empty()) std::abort();
    return folder;
}

// The user's folders of settings, state and data (where the last replay is kept) in the scratch
// folder: a game the target plays writes nothing over the user's own.
inline void KeepUserFoldersInScratch() {
    for (const char* const variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        ::setenv(variable, ScratchFolder().path().c_str(), 1);
}

// The path of the process's one scratch file; the first call names it.
inline const std::string& ScratchFilePath(std::string_view name) {
    static const std::string path = ScratchFolder() / name;
    return path;
}

// The input written whole as the scratch file; false when it cannot be written.
inline bool WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(file.flush());
}

}  // namespace tessera::fuzzing
