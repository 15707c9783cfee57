#pragma once
// The sound code's clock and sleep: the application's millisecond clock and a real sleep, which
// tests replace with a clock of their own (a sleep then advances it).

#include <cstdint>
#include <functional>

namespace tessera {

std::uint32_t SoundNow();
void SoundSleep(std::uint32_t ms);
// Empty functions go back to the real ones.
void SetSoundClock(std::function<std::uint32_t()> now, std::function<void(std::uint32_t)> sleep);

}  // namespace tessera
