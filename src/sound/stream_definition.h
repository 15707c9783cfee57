#pragma once
// A streamed sound (music and other long sounds): the files of which one is chosen at random per
// play, a companion file, and the volume, priority, pitch, channel, range and flags of the stream.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

class DataTableFile;
class RandomStream;

struct StreamDefinition {
    std::string name;
    std::vector<std::string> files;
    std::string companionFile;
    std::int32_t volume = 0;
    std::int32_t priority = 0;
    float pitch = 1.0f;
    std::int32_t channel = 0;
    float rangeSquared = 0.0f;
    // Definition flags, never positional.
    std::uint32_t flags = 0;

    void AddFile(const char* path);
    void SetCompanionFile(const char* path);
    void PickRandomFile(char* out, std::size_t size, RandomStream& random) const;
};

// The stream of a row; false (row dropped, logged when a name or path is too long) for a row
// without a name or files.
bool ReadStreamDefinitionRow(const DataTableFile& table, int row, StreamDefinition& stream);

}  // namespace tessera
