// Fuzzing runs each target over millions of inputs, and the readers that keep a file write it
// whole and flush it to the disk every time: that flush, not the reading, was where most of a
// second went. The scratch folders of a fuzzing process therefore go to the memory-backed folder
// when the machine has one and no temporary folder was chosen.
#include <cstdlib>

#include <unistd.h>

namespace {

constexpr const char* kMemoryFolder = "/dev/shm";

[[maybe_unused]] const bool kScratchInMemory = [] {
    if (std::getenv("TMPDIR") == nullptr && ::access(kMemoryFolder, W_OK | X_OK) == 0)
        ::setenv("TMPDIR", kMemoryFolder, 0);
    return true;
}();

}  // namespace
