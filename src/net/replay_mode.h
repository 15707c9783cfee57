#pragma once
// What the session does with its replay stream:
//
// | mode | accepted from | meaning                                                    |
// |------|---------------|------------------------------------------------------------|
// | 0    | any           | no replay                                                  |
// | 1    | 0, 1          | a replay file is open and its game has been read           |
// | 2    | 1             | the session serves its replay stream over record 1         |
// | 3    | 0             | a stream is played as it is received                       |
// | 4    | 2, 3          | finished                                                   |
//
// Setting the current mode again is always accepted.

#include <cstdint>

namespace tessera {

enum class ReplayMode : std::uint8_t { kNone = 0, kOpen = 1, kServing = 2, kReceiving = 3, kFinished = 4 };

constexpr bool IsReplayModeChangeAccepted(ReplayMode from, ReplayMode to) {
    if (from == to || to == ReplayMode::kNone) return true;
    switch (to) {
        case ReplayMode::kOpen:
            return from == ReplayMode::kNone;
        case ReplayMode::kServing:
            return from == ReplayMode::kOpen;
        case ReplayMode::kReceiving:
            return from == ReplayMode::kNone;
        case ReplayMode::kFinished:
            return from == ReplayMode::kServing || from == ReplayMode::kReceiving;
        default:
            return false;
    }
}

constexpr const char* ReplayModeName(ReplayMode mode) {
    constexpr const char* kNames[] = {"none", "open", "serving", "receiving", "finished"};
    const auto index = static_cast<std::uint8_t>(mode);
    return index < 5 ? kNames[index] : "unknown";
}

}  // namespace tessera
