/*
 * Decides whether a requested path may be handed out and reads the file behind it into memory.
 * ReadServedFile judges the text of the path first with IsServablePath, then resolves folder and
 * file on disk and compares the results, and only then reads through ReadWholeFile.
 */
#include "served_files.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "protocol/online_messages.h"

namespace tessera::online {

bool IsServablePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('/', start);
        const std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A doubled or trailing slash gives an empty part, so "maps//a" and "maps/" fail; "a/..b"
        // passes, since parts are compared whole.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

bool ReadWholeFile(const std::string& path, const std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::uint8_t buffer[8192];
    bool fits = true;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (n == 0) break;
        if (bytes.size() + n > maxBytes) {
            fits = false;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // fread returns 0 both at the end and on an error; the stream has to be asked before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (!fits || failed) bytes.clear();
    return fits && !failed;
}

bool ReadServedFile(const std::string& folder, const std::string& path, std::vector<std::uint8_t>& bytes) {
    if (folder.empty() || !IsServablePath(path)) return false;
    char folderReal[PATH_MAX];
    char fileReal[PATH_MAX];
    const std::string full = folder + "/" + path;
    if (realpath(folder.c_str(), folderReal) == nullptr || realpath(full.c_str(), fileReal) == nullptr)
        return false;
    // The closing slash keeps out siblings: "/srv/files2/x" does not begin with "/srv/files/".
    const std::string root = std::string(folderReal) + "/";
    if (std::string(fileReal).compare(0, root.size(), root) != 0) return false;
    struct stat status {};
    if (stat(fileReal, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return ReadWholeFile(fileReal, protocol::kMaxFileBytes, bytes);
}

}  // namespace tessera::online
