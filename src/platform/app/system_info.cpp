/*
 * Answers questions about the machine from compiler built-ins, kernel files and sysconf. Each
 * getter looks first at one process-wide override and returns its field when it is set, so an
 * override replaces all four answers together, including fields left at their defaults. Access to
 * the override has no lock, so it should be set while no other thread is asking.
 */
#include "platform/app/system_info.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace tessera::platform::app {
namespace {

std::optional<SystemInfo>& Override() {
    static std::optional<SystemInfo> info;
    return info;
}

// Clock rate from the frequency driver (kilohertz), else from the first "cpu MHz" line.
std::int64_t ReadProcessorClock() {
    if (std::FILE* file = std::fopen("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "r")) {
        long long kilohertz = 0;
        const int read = std::fscanf(file, "%lld", &kilohertz);
        std::fclose(file);
        // A failed read or a zero falls through to /proc/cpuinfo. The driver's 3600000 kHz becomes
        // 3600000000 Hz, which no longer fits in 32 bits.
        if (read == 1 && kilohertz > 0) {
            return kilohertz * 1000;
        }
    }
    std::FILE* file = std::fopen("/proc/cpuinfo", "r");
    if (file == nullptr) {
        return 0;
    }
    std::int64_t hertz = 0;
    char line[512];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, "cpu MHz", 7) != 0) {
            continue;
        }
        if (const char* colon = std::strchr(line, ':')) {
            const double megahertz = std::strtod(colon + 1, nullptr);
            // Text that is not a number parses as 0 and is refused; the upper bound keeps the
            // product far inside 64 bits. A value of 2400.000 gives 2400000000.
            if (megahertz > 0 && megahertz < 1e6) {
                hertz = static_cast<std::int64_t>(megahertz * 1e6);
            }
        }
        // Stops at the first matching line even when its value was refused, which leaves 0 for
        // unknown.
        break;
    }
    std::fclose(file);
    return hertz;
}

}  // namespace

std::uint32_t GetProcessorFeatures() {
    if (Override()) {
        return Override()->processorFeatures;
    }
    std::uint32_t features = 0;
    __builtin_cpu_init();
    if (__builtin_cpu_supports("mmx")) features |= kProcessorFeatureMmx;
    if (__builtin_cpu_supports("sse")) features |= kProcessorFeatureSse;
    if (__builtin_cpu_supports("sse2")) features |= kProcessorFeatureSse2;
    return features;
}

std::int64_t GetProcessorClock() {
    if (Override()) {
        return Override()->processorClock;
    }
    // Read once per process. The override is tested before this line, so it is never cached, and
    // clearing it brings back the measured value.
    static const std::int64_t clock = ReadProcessorClock();
    return clock;
}

std::uint64_t GetPhysicalMemoryBytes() {
    if (Override()) {
        return Override()->physicalMemoryBytes;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 on failure, which the unsigned casts below would turn into a huge size.
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

int GetPlatformKind() {
    return Override() ? Override()->platformKind : kPlatformKindLinux;
}

void SetSystemInfoOverride(const SystemInfo* info) {
    if (info != nullptr) {
        Override() = *info;
    } else {
        Override().reset();
    }
}

}  // namespace tessera::platform::app
