/*
 * Cuts paths at either kind of slash by scanning back from the end, and copies a file by holding
 * its bytes in memory until the writer takes them. Both path functions measure the path without
 * its trailing separators first, so they agree on where the last component starts.
 */
#include "platform/toolkit/text_helpers.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/support/files.h"

namespace tessera::platform::toolkit {
namespace {

bool IsSeparator(const char character) {
    return character == '/' || character == '\\';
}

std::string_view WithoutTrailingSeparators(std::string_view path) {
    while (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
    return path;
}

}  // namespace

// The result points into the caller's characters and lives no longer than they do.
std::string_view LastPathComponent(const std::string_view path) {
    const std::string_view trimmed = WithoutTrailingSeparators(path);
    std::size_t start = trimmed.size();
    while (start > 0 && !IsSeparator(trimmed[start - 1])) --start;
    return trimmed.substr(start);
}

void RemoveLastPathComponent(std::string& path) {
    // For "maps//two" the first loop stops at 6 and the second at 4, which leaves "maps".
    std::size_t end = WithoutTrailingSeparators(path).size();
    while (end > 0 && !IsSeparator(path[end - 1])) --end;
    while (end > 0 && IsSeparator(path[end - 1])) --end;
    path.resize(end);
}

bool CopyFileWhole(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    return support::WriteFileWhole(to.c_str(), bytes.data(), bytes.size());
}

}  // namespace tessera::platform::toolkit
