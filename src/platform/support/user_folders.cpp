/*
 * Works out per-user folder paths from environment variables and creates folders on request. The
 * public getters hand their variable and default to UserFolder, which reads the environment anew
 * on each call and creates nothing. MakeFolders is the separate step that touches the disk, so a
 * returned path may not exist until it has run.
 */
#include "platform/support/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/support/files.h"

namespace tessera::platform::support {
namespace {

constexpr const char* kProgramFolder = "tessera";

std::string Absolute(const char* variable) {
    const char* value = std::getenv(variable);
    // Unset, empty and relative values all come back as the empty string, which is UserFolder's
    // signal to fall back.
    return value != nullptr && value[0] == '/' ? NormalizePath(value) : std::string();
}

std::string UserFolder(const char* variable, const char* belowHome) {
    std::string base = Absolute(variable);
    if (base.empty()) {
        std::string home = Absolute("HOME");
        if (home.empty()) return {};
        if (home.back() == '/') home.pop_back();
        base = home + belowHome;
    }
    if (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + kProgramFolder;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string UserConfigFolder() {
    return UserFolder("XDG_CONFIG_HOME", "/.config");
}

std::string UserStateFolder() {
    return UserFolder("XDG_STATE_HOME", "/.local/state");
}

std::string UserDataFolder() {
    return UserFolder("XDG_DATA_HOME", "/.local/share");
}

bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return false;
    // For "/a/b" this makes "/a" at i = 2 and "/a/b" at i = 4; starting at 1 avoids an empty
    // prefix.
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '/') continue;
        const std::string path = folder.substr(0, i);
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir reports for a plain file, so only this check proves the last name
    // is a folder.
    return IsFolder(folder);
}

}  // namespace tessera::platform::support
