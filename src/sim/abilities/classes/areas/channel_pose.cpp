/*
 * Asks the caster for its channel and stand animations; tag 13 is on the unit just while the
 * channel animation is requested and comes off straight after, so later requests do not meet it.
 */
#include "sim/abilities/classes/areas/channel_pose.h"

#include <cstdint>

#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

constexpr std::int32_t kChannelAnimation = 9;
constexpr std::int32_t kChannelAnimationFlags = 1024;
constexpr std::uint32_t kChannelTag = 13;
constexpr std::int32_t kStandAnimation = 4;

}  // namespace

void PlayChannelPose(Unit& caster) {
    AddUnitAnimTag(caster, kChannelTag);
    caster.AnimationKindSecond(kChannelAnimation, kChannelAnimationFlags, 1);
    RemoveUnitAnimTag(caster, kChannelTag);
}

void EndChannelPose(Unit& caster) {
    caster.AnimationKindSecond(kStandAnimation, 0, 1);
}

}  // namespace tessera
