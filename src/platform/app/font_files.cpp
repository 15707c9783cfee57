/*
 * Turns a font file name into the path of an existing file by trying places in a fixed order and
 * stopping at the first regular file. ResolveFontFile() guards the caller's buffer and leaves the
 * search to Resolve(), which reports "not found" as an empty string, as the helpers do. The base
 * directory is tried before the system folders, so a font shipped there wins over an installed one
 * of the same name.
 */
#include "platform/app/font_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/app/application.h"
#include "platform/support/files.h"
#include "platform/support/text.h"

namespace tessera::platform::app {
namespace {

namespace fs = std::filesystem;

// Deep enough for the distributions' layouts (fonts/truetype/<family>/file).
constexpr int kMaxSearchDepth = 4;

// The user's folder comes first and so wins over the system-wide ones. HOME is used only when
// XDG_DATA_HOME is unset or not absolute; relative values are ignored, as they would depend on the
// working directory.
std::vector<std::string> SystemFontFolders() {
    std::vector<std::string> folders;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        folders.push_back(std::string(data) + "/fonts");
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        folders.push_back(std::string(home) + "/.local/share/fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::string LastComponent(const std::string& normalized) {
    const auto slash = normalized.rfind('/');
    return slash == std::string::npos ? normalized : normalized.substr(slash + 1);
}

// The first file under folder (depth-first, sorted per folder so the answer is stable) whose name
// equals leaf without regard to letter case.
std::string FindInTree(const fs::path& folder, const std::string& leaf, const int depth) {
    std::error_code error;
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    // The error_code forms keep a missing or unreadable folder from throwing; it just yields no
    // entries.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) {
            folders.push_back(it->path());
        } else if (support::StrCompareNoCase(it->path().filename().c_str(), leaf.c_str()) == 0) {
            files.push_back(it->path());
        }
    }
    // A match in this folder beats any in its subfolders. Sorting matters because directory order
    // is unspecified and names differing only in case can coexist.
    if (!files.empty()) {
        std::sort(files.begin(), files.end());
        return files.front().string();
    }
    // Starting at 4, the search reaches four levels below the root folder. The limit also ends
    // loops made by symbolic links, since is_directory follows them.
    if (depth <= 0) {
        return {};
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& sub : folders) {
        if (std::string found = FindInTree(sub, leaf, depth - 1); !found.empty()) {
            return found;
        }
    }
    return {};
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string Resolve(const std::string& name) {
    const std::string normalized = support::NormalizePath(name.c_str());
    if (normalized.empty()) {
        return {};
    }
    // An absolute name is final: when it is missing, no other folder is searched.
    if (normalized.front() == '/') {
        const std::string found = support::FindPathNoCase(normalized.c_str());
        return IsRegularFile(found) ? found : std::string();
    }
    char base[4096];
    if (GetBaseDirectory(base, sizeof base) != 0) {
        // Both candidates are joined without a separator, so the base must end in one.
        // "data\Arial.ttf" gives base + "data/Arial.ttf", then base + "fonts/Arial.ttf".
        for (const std::string& candidate :
             {std::string(base) + normalized, std::string(base) + "fonts/" + LastComponent(normalized)}) {
            const std::string found = support::FindPathNoCase(candidate.c_str());
            if (IsRegularFile(found)) {
                return found;
            }
        }
    }
    const std::string leaf = LastComponent(normalized);
    // A name ending in a separator has an empty last component; neither that nor a dot name can be
    // a file.
    if (leaf.empty() || leaf == "." || leaf == "..") {
        return {};
    }
    for (const auto& folder : SystemFontFolders()) {
        if (std::string found = FindInTree(folder, leaf, kMaxSearchDepth); !found.empty()) {
            return found;
        }
    }
    return {};
}

}  // namespace

int ResolveFontFile(const char* fileName, char* output, const std::size_t size) {
    if (output == nullptr || size == 0) {
        return 0;
    }
    // Cleared before the name is read, so fileName must not point into output.
    output[0] = '\0';
    if (fileName == nullptr || fileName[0] == '\0') {
        return 0;
    }
    const std::string found = Resolve(fileName);
    // The strict comparison leaves room for the terminator: a 10-character path needs a size of at
    // least 11.
    if (!found.empty() && found.size() < size) {
        std::memcpy(output, found.c_str(), found.size() + 1);
        return 1;
    }
    support::StrCopy(output, fileName, size);
    return 0;
}

}  // namespace tessera::platform::app
