/*
 * Ages round ground decals through a fade-in, a hold and a fade-out, and colours them for drawing.
 * Advance moves the clock and phase of each live splat, and ApplyColors, called just before
 * drawing, turns clock and phase into the decal's colour. The decals live in the terrain's decal
 * store: a slot keeps the decal's number, and a negative number marks a slot that ageing and
 * colouring pass over. Slots are freed and refilled but never erased, so an index stays in range
 * while the set lives.
 */
#include "world/terrain/terrain_splats.h"

#include <cmath>

#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

// Add files its decals under this kind and DrawTimedSplats draws by it, so both have to use the
// same value.
constexpr int kSplatDecalKind = 4;

// Shifts by 24, 16, 8 and 0 for i from 0 to 3: channel 1 of 0x80402010 is 0x40.
std::int32_t Channel(const std::uint32_t colour, const int i) {
    return static_cast<std::int32_t>((colour >> (24 - 8 * i)) & 0xFF);
}

// Adds the share t of each signed delta to its base channel and drops the fraction: base 0, delta
// 255 and t 0.5 give 127. t has to stay within 0 to 1, since a sum outside 0 to 255 is cut to its
// low byte, not clamped.
std::uint32_t Blend(const std::uint32_t base, const std::int32_t* const deltas, const float t) {
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const auto value = static_cast<std::int32_t>(t * static_cast<float>(deltas[i]) +
                                                     static_cast<float>(Channel(base, i)));
        out |= (static_cast<std::uint32_t>(value) & 0xFF) << (24 - 8 * i);
    }
    return out;
}

std::int32_t TimeUnits(const float seconds) {
    return static_cast<std::int32_t>(seconds * names::kSplatTimeUnits);
}

}  // namespace

void TimedSplat::ComputeDeltas() {
    for (int i = 0; i < 4; ++i) {
        firstDeltas[i] = Channel(middle, i) - Channel(start, i);
        secondDeltas[i] = Channel(end, i) - Channel(middle, i);
    }
}

std::uint32_t TimedSplat::CurrentColour() const {
    switch (phase) {
        case 0:
            return Blend(start, firstDeltas,
                         fadeIn > 0 ? static_cast<float>(elapsed) / static_cast<float>(fadeIn) : 1.0f);
        case 1:
            return middle;
        default:
            // The subtraction is done in signed 64 bits, because in unsigned 32 bits a negative
            // result would wrap. With fade-in 100, hold 50, fade-out 200 and elapsed 250, t is 100
            // / 200 = 0.5. A fade of zero length takes t as 1 instead of dividing by zero.
            return Blend(middle, secondDeltas,
                         fadeOut > 0
                             ? static_cast<float>(static_cast<std::int64_t>(elapsed) - hold - fadeIn) /
                                   static_cast<float>(fadeOut)
                             : 1.0f);
    }
}

// Destroying a slot does not remove its decal, so that is done here; the terrain's decal store
// must still exist at this point.
TimedSplatSet::~TimedSplatSet() {
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
        if (*slot != nullptr && (*slot)->decal >= 0) terrain_.Decals().RemoveDecal((*slot)->decal);
    }
}

TimedSplat* TimedSplatSet::At(const std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(slot)].get();
}

std::int32_t TimedSplatSet::Add(const Vector3& position, const float radius, const std::uint32_t start,
                                const std::uint32_t middle, const std::uint32_t end, const float fadeIn,
                                const float hold, const float fadeOut, const char* const texture) {
    std::int32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::int32_t>(slots_.size());
        slots_.push_back(std::make_unique<TimedSplat>());
    }
    TimedSplat& splat = *slots_[static_cast<std::size_t>(slot)];
    // The reset below would lose the number of a decal still held here.
    if (splat.decal >= 0) terrain_.Decals().RemoveDecal(splat.decal);
    splat = TimedSplat{};
    splat.phase = std::fabs(fadeIn) < names::kSplatEpsilon ? 1 : 0;
    // A hold of about zero seconds means a hold without end, which FadeOutNow can break off, not a
    // splat that skips its hold.
    splat.endlessHold = std::fabs(hold) < names::kSplatEpsilon;
    splat.start = start;
    splat.middle = middle;
    splat.end = end;
    splat.ComputeDeltas();
    splat.decal = terrain_.Decals().AddDecal(texture, 2.0f * radius, 2.0f * radius, radius, radius, position,
                                             kSplatDecalKind);
    // The slot goes back for the next Add; its negative decal number keeps Advance and ApplyColors
    // off it meanwhile.
    if (splat.decal < 0) {
        free_.push_back(slot);
        return -1;
    }
    splat.fadeIn = TimeUnits(fadeIn);
    splat.hold = TimeUnits(hold);
    splat.fadeOut = TimeUnits(fadeOut);
    splat.total = static_cast<std::uint32_t>(splat.fadeIn + splat.hold + splat.fadeOut);
    return slot;
}

std::int32_t TimedSplatSet::Copy(const std::int32_t slot) {
    const TimedSplat* const source = At(slot);
    if (source == nullptr) return -1;
    const std::int32_t copy = static_cast<std::int32_t>(slots_.size());
    // source stays valid when the vector grows, because each splat is allocated on its own. The
    // copy takes over clock, phase and colours, so it goes on from the same moment.
    slots_.push_back(std::make_unique<TimedSplat>(*source));
    TimedSplat& splat = *slots_.back();
    splat.decal = source->decal >= 0 ? terrain_.Decals().CopyDecal(source->decal) : -1;
    return copy;
}

void TimedSplatSet::Remove(const std::int32_t slot) {
    TimedSplat* const splat = At(slot);
    if (splat == nullptr) return;
    if (splat->decal >= 0) terrain_.Decals().RemoveDecal(splat->decal);
    splat->decal = -1;
    // A later Add may hand out this index again, so the caller has to forget it.
    free_.push_back(slot);
}

void TimedSplatSet::SetShown(const std::int32_t slot, const bool on) {
    if (const TimedSplat* const splat = At(slot); splat != nullptr && splat->decal >= 0)
        terrain_.Decals().SetDecalFlag(splat->decal, kDecalShown, on);
}

void TimedSplatSet::SetDrawnInGame(const std::int32_t slot, const bool on) {
    if (const TimedSplat* const splat = At(slot); splat != nullptr && splat->decal >= 0) {
        terrain_.Decals().SetDecalFlag(splat->decal, kDecalDrawnThisFrame, on);
        terrain_.Decals().MarkDecalVisible(splat->decal);
    }
}

void TimedSplatSet::SetAlwaysDrawn(const std::int32_t slot, const bool on) {
    if (const TimedSplat* const splat = At(slot); splat != nullptr && splat->decal >= 0)
        terrain_.Decals().SetDecalFlag(splat->decal, kDecalAlwaysDrawn, on);
}

// Sets the clock to where the current phase begins: with fade-in 100 and hold 50, a splat in its
// fade-out goes back to 150.
void TimedSplatSet::RestartPhase(const std::int32_t slot) {
    TimedSplat* const splat = At(slot);
    if (splat == nullptr) return;
    splat->elapsed = splat->phase == 0   ? 0u
                     : splat->phase == 1 ? static_cast<std::uint32_t>(splat->fadeIn)
                                         : static_cast<std::uint32_t>(splat->fadeIn + splat->hold);
}

std::uint32_t TimedSplatSet::FadeOutNow(const std::int32_t slot) {
    TimedSplat* const splat = At(slot);
    if (splat == nullptr) return static_cast<std::uint32_t>(slot);
    // The mixed colour becomes the new middle, so the fade-out starts without a jump. It must be
    // read before the phase changes, and the deltas depend on it.
    if (splat->phase == 0 && splat->elapsed < static_cast<std::uint32_t>(splat->fadeIn)) {
        splat->middle = splat->CurrentColour();
        splat->ComputeDeltas();
    }
    splat->endlessHold = false;
    splat->phase = 2;
    splat->elapsed = static_cast<std::uint32_t>(splat->fadeIn + splat->hold);
    return splat->elapsed;
}

void TimedSplatSet::Advance(const float seconds) {
    // A step shorter than one time unit moves nothing, however many such steps come.
    if (!(seconds > 1.0f / names::kSplatTimeUnits)) return;
    // Fractions of a unit are dropped: a step worth 2.7 units counts as 2.
    const auto step = static_cast<std::uint32_t>(TimeUnits(seconds));
    // Going down puts the lowest slot freed in this call on top of the free list: if 5 and 2 end
    // together, the next Add takes 2.
    for (auto n = static_cast<std::int32_t>(slots_.size()) - 1; n >= 0; --n) {
        TimedSplat& splat = *slots_[static_cast<std::size_t>(n)];
        if (splat.decal < 0) continue;
        const auto fadeIn = static_cast<std::uint32_t>(splat.fadeIn);
        const auto held = static_cast<std::uint32_t>(splat.fadeIn + splat.hold);
        // A splat crosses at most one phase boundary per call, so a long step can't skip the hold
        // or the fade-out.
        if (splat.phase == 0) {
            splat.elapsed += step;
            if (splat.elapsed < fadeIn) continue;
            // The hold begins with nothing left of the step.
            splat.phase = 1;
            if (splat.endlessHold) splat.elapsed = fadeIn;
            continue;
        }
        if (splat.phase == 1) {
            if (splat.endlessHold) {
                // Pinning the clock keeps a hold without end from ever counting up to its end.
                splat.elapsed = fadeIn;
                continue;
            }
            splat.elapsed += step;
            if (splat.elapsed >= held) splat.phase = 2;
            continue;
        }
        splat.elapsed += step;
        if (splat.elapsed >= splat.total) {
            terrain_.Decals().RemoveDecal(splat.decal);
            splat.decal = -1;
            splat.elapsed = 0;
            free_.push_back(n);
        }
    }
}

void TimedSplatSet::ApplyColors() {
    for (auto n = static_cast<std::int32_t>(slots_.size()) - 1; n >= 0; --n) {
        const TimedSplat& splat = *slots_[static_cast<std::size_t>(n)];
        if (splat.decal >= 0) terrain_.Decals().SetDecalColor(splat.decal, splat.CurrentColour());
    }
}

// --- The terrain's set -------------------------------------------------------------------------------

TimedSplatSet& Terrain::GetTimedSplats() {
    // Made on first use, and again after DestroyTimedSplats, which leaves earlier references to
    // the set dangling.
    if (splats_ == nullptr) splats_ = std::make_unique<TimedSplatSet>(*this);
    return *splats_;
}

void Terrain::AdvanceTimedSplats(const float elapsed) {
    GetTimedSplats().Advance(elapsed);
}

// With the option off nothing is coloured or drawn, but AdvanceTimedSplats does not check it, so
// splats still age and end while hidden.
void Terrain::DrawTimedSplats() {
    if ((options_ & kOptionSplats) == 0) return;
    GetTimedSplats().ApplyColors();
    decals_.DrawDecalsOfKind(kSplatDecalKind);
}

void Terrain::DestroyTimedSplats() {
    splats_.reset();
}

}  // namespace tessera
