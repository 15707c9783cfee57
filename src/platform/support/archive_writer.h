#pragma once
// Writes the data archives that OpenArchive reads: a file that starts with a header block of the
// caller's, zero padding up to a fixed size, then a zip of stored members. The zip's dates are
// fixed and its members keep the caller's order, so the same members always give the same bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessera::platform::support {

struct ArchiveMember {
    std::string name;  // inside the archive, '/'-separated
    std::string bytes;
};

// Every member is dated 2000-01-01 00:00.
inline constexpr unsigned kArchiveMemberDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
inline constexpr unsigned kArchiveMemberDosTime = 0;

// The whole archive file; nothing when the header is longer than headerArea, a name is empty or
// longer than a zip name field holds, a member or the archive passes 4 GiB, or there are more
// members than a zip without its large-file records counts.
std::optional<std::string> FormatArchive(const std::string& header, std::size_t headerArea,
                                         const std::vector<ArchiveMember>& members);

// Writes FormatArchive's bytes to path whole (a temporary file, then a rename), so a failed or
// interrupted write leaves the old file as it was. False when the bytes cannot be formed or written.
bool WriteArchive(const char* path, const std::string& header, std::size_t headerArea,
                  const std::vector<ArchiveMember>& members);

}  // namespace tessera::platform::support
