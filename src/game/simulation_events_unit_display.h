#pragma once
// What of a unit the view shows: its model, shadow, decals and fades.
// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser
// includes this header and game/simulation_events_raise.h.

#include <cstdint>

#include "object/object_handle.h"

namespace tessera {

// A unit's model, shadow and second decal are shown again (shown) or hidden.
struct UnitDisplayChanged {
    ObjectHandle unit;
    bool shown = false;
    friend bool operator==(const UnitDisplayChanged&, const UnitDisplayChanged&) = default;
};
// A unit's shadow, and its second decal, are shown again (shown) or hidden.
struct UnitShadowShown {
    ObjectHandle unit;
    bool shown = false;
    friend bool operator==(const UnitShadowShown&, const UnitShadowShown&) = default;
};
struct UnitSecondDecalShown {
    ObjectHandle unit;
    bool shown = false;
    friend bool operator==(const UnitSecondDecalShown&, const UnitSecondDecalShown&) = default;
};

// The players whose view shows the unit's model changed (mask of players 0 to 15).
struct UnitPlayerMaskChanged {
    ObjectHandle unit;
    std::uint32_t players = 0;
    std::int32_t mode = 0;
    friend bool operator==(const UnitPlayerMaskChanged&, const UnitPlayerMaskChanged&) = default;
};

// A unit's fade (its timed state): while a change runs its model's alpha follows the fade
// (bound), and no longer once it ends.
struct UnitFadeAlphaBound {
    ObjectHandle unit;
    bool bound = false;
    friend bool operator==(const UnitFadeAlphaBound&, const UnitFadeAlphaBound&) = default;
};
// The unit's model emitters go on or off (a faded unit's are off).
struct UnitEmittersSwitched {
    ObjectHandle unit;
    bool on = false;
    friend bool operator==(const UnitEmittersSwitched&, const UnitEmittersSwitched&) = default;
};
// The unit's model and shadow decal take the fade's alpha (0 to 255).
struct UnitFadeAlphaPushed {
    ObjectHandle unit;
    std::int32_t alpha = 255;
    friend bool operator==(const UnitFadeAlphaPushed&, const UnitFadeAlphaPushed&) = default;
};
// The faded unit's look is shown again.
struct UnitFadedLookRefreshDue {
    ObjectHandle unit;
    friend bool operator==(const UnitFadedLookRefreshDue&, const UnitFadedLookRefreshDue&) = default;
};
// A faded unit the local player no longer sees: the interface forgets it and the local selection
// drops it.
struct FadedUnitLeftLocalView {
    ObjectHandle unit;
    friend bool operator==(const FadedUnitLeftLocalView&, const FadedUnitLeftLocalView&) = default;
};

// A fade-out effect ("Xdis") on a target: the target's model alpha follows the effect's fade from
// now on, starting at the alpha (0 to 255).
struct FadeOutAlphaBound {
    ObjectHandle target;
    ObjectHandle effect;
    std::int32_t alpha = 255;
    friend bool operator==(const FadeOutAlphaBound&, const FadeOutAlphaBound&) = default;
};
// The target's model takes the alpha; a fade bound to it ends.
struct FadeOutAlphaSet {
    ObjectHandle target;
    std::int32_t alpha = 255;
    friend bool operator==(const FadeOutAlphaSet&, const FadeOutAlphaSet&) = default;
};
// The target's material layers blend in the mode from the effect's start on, or take their own
// modes back when it is cancelled.
struct FadeOutBlendModeSet {
    ObjectHandle target;
    std::int32_t blendMode = 0;
    friend bool operator==(const FadeOutBlendModeSet&, const FadeOutBlendModeSet&) = default;
};
struct FadeOutBlendModesRestored {
    ObjectHandle target;
    friend bool operator==(const FadeOutBlendModesRestored&, const FadeOutBlendModesRestored&) = default;
};

}  // namespace tessera
