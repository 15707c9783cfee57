#pragma once
// The fuzz targets the replay program holds, each under the name of its seed folder.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessera::fuzzing {

struct ReplayTarget {
    const char* name;
    int (*one_input)(const std::uint8_t* data, std::size_t size);
    // Null for a target without one.
    int (*initialize)(int* argc, char*** argv);
};

std::span<const ReplayTarget> ReplayTargets();

}  // namespace tessera::fuzzing
