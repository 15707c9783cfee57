#pragma once

#include <cstdint>

namespace tessera::platform::app {

// Processor feature bits.
constexpr std::uint32_t kProcessorFeatureMmx = 0x2;
constexpr std::uint32_t kProcessorFeatureSse = 0x4;
constexpr std::uint32_t kProcessorFeatureSse2 = 0x8;

// Platform kinds; kind 7 would turn on the alternative sound output by default.
constexpr int kPlatformKindLinux = 1;

std::uint32_t GetProcessorFeatures();
// Processor clock rate in hertz; 0 when unknown.
std::int64_t GetProcessorClock();
std::uint64_t GetPhysicalMemoryBytes();
int GetPlatformKind();

// Replaces the machine's answers (tests of code that adapts to the hardware); null restores them.
struct SystemInfo {
    std::uint32_t processorFeatures = 0;
    std::int64_t processorClock = 0;
    std::uint64_t physicalMemoryBytes = 0;
    int platformKind = kPlatformKindLinux;
};
void SetSystemInfoOverride(const SystemInfo* info);

}  // namespace tessera::platform::app
