/*
 * Sends the sound code's time and sleep calls to replaceable functions, and to the platform clock
 * and a thread sleep where none is set.
 */
#include "sound/sound_clock.h"

#include <chrono>
#include <thread>

#include "platform/app/application.h"

namespace tessera {
namespace {

struct Clock {
    std::function<std::uint32_t()> now;
    std::function<void(std::uint32_t)> sleep;
};

// Built on first use, so it is ready whenever the first call comes.
Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

std::uint32_t SoundNow() {
    return TheClock().now ? TheClock().now() : platform::app::GetTimeMs();
}

void SoundSleep(const std::uint32_t ms) {
    if (TheClock().sleep) {
        TheClock().sleep(ms);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

void SetSoundClock(std::function<std::uint32_t()> now, std::function<void(std::uint32_t)> sleep) {
    TheClock() = Clock{std::move(now), std::move(sleep)};
}

}  // namespace tessera
