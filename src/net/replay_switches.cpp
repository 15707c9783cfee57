/*
 * Holds the three replay choices and the observer view in one function-local object, created on
 * first use, which the setters overwrite and the getters read.
 */
#include "net/replay_switches.h"

#include <array>
#include <cstddef>

namespace tessera {
namespace {

struct ReplaySwitches {
    std::array<bool, 3> chosen{};
    bool observerView = false;
};

ReplaySwitches& Switches() {
    static ReplaySwitches switches;
    return switches;
}

}  // namespace

void NetSetReplaySwitches(const bool first, const bool second, const bool third) {
    Switches().chosen = {first, second, third};
}

bool NetGetReplaySwitch(const int index) {
    // The range test runs before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < 3 && Switches().chosen[static_cast<std::size_t>(index)];
}

bool NetGetObserverSwitch() {
    return NetGetReplaySwitch(0);
}

void NetSetObserverView(const bool on) {
    Switches().observerView = on;
}

bool NetGetObserverView() {
    return Switches().observerView;
}

}  // namespace tessera
