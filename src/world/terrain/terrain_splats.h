#pragma once
// Timed splats: round ground decals of kind 4 whose colour fades in from a start colour to a
// middle colour, holds, and fades out to an end colour, after which the decal goes. Callers name
// a splat by its slot; finished and removed slots are reused, the last freed first.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector3.h"

namespace tessera {

class Terrain;

struct TimedSplat {
    // Time units since the start; total = fade-in + hold + fade-out.
    std::uint32_t elapsed = 0;
    std::uint32_t total = 0;
    // Per channel alpha, red, green, blue: middle minus start, end minus middle.
    std::int32_t firstDeltas[4] = {};
    std::int32_t secondDeltas[4] = {};
    // -1 while the slot is idle.
    std::int32_t decal = -1;
    std::uint32_t start = 0;
    std::uint32_t middle = 0;
    std::uint32_t end = 0;
    std::int32_t fadeIn = 0;
    std::int32_t hold = 0;
    std::int32_t fadeOut = 0;
    bool endlessHold = false;
    // 0 fading in, 1 holding, 2 fading out.
    int phase = 0;

    // The colour the phase gives now.
    std::uint32_t CurrentColour() const;
    void ComputeDeltas();
};

class TimedSplatSet {
  public:
    explicit TimedSplatSet(Terrain& terrain) : terrain_(terrain) {}
    TimedSplatSet(const TimedSplatSet&) = delete;
    TimedSplatSet& operator=(const TimedSplatSet&) = delete;
    ~TimedSplatSet();

    // The slot, or -1 when the decal could not be made.
    std::int32_t Add(const Vector3& position, float radius, std::uint32_t start, std::uint32_t middle,
                     std::uint32_t end, float fadeIn, float hold, float fadeOut, const char* texture);
    std::int32_t Copy(std::int32_t slot);
    void Remove(std::int32_t slot);
    void SetShown(std::int32_t slot, bool on);
    void SetDrawnInGame(std::int32_t slot, bool on);
    void SetAlwaysDrawn(std::int32_t slot, bool on);
    void RestartPhase(std::int32_t slot);
    // The fade-out starts now from the colour reached; the new elapsed time.
    std::uint32_t FadeOutNow(std::int32_t slot);
    void Advance(float seconds);
    void ApplyColors();

    const std::vector<std::unique_ptr<TimedSplat>>& Slots() const { return slots_; }
    const std::vector<std::int32_t>& FreeSlots() const { return free_; }

  private:
    TimedSplat* At(std::int32_t slot);

    Terrain& terrain_;
    std::vector<std::unique_ptr<TimedSplat>> slots_;
    std::vector<std::int32_t> free_;
};

}  // namespace tessera
