/*
 * Grows a disc of blight in timed steps. Setup stores the limits and places the centre,
 * StartGrowth starts the repeating timer and makes the first step, and each growth event comes
 * through DeliverEvent to another GrowthStep. The radius reached is derived from the step count,
 * not stored. Setup has to come before StartGrowth, which reads the interval it set.
 */
#include "sim/abilities/classes/effects/effect_xbli_blight_spreader.h"

#include "object/agent_link.h"
#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/blight/blight_geometry.h"
#include "sim/abilities/classes/blight/blight_painting.h"
#include "world/world_overlay_facade.h"

namespace tessera {

// The base class numbers its members first and center takes the next number; VisitRefMembers must
// keep the same order.
std::int32_t BlightSpreader::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterPositionMember(center, n, context, 0);
    return n + 1;
}

std::int32_t BlightSpreader::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(center, n, context);
    return n + 1;
}

Real BlightSpreader::ReachedRadius() const {
    return static_cast<Real>(steps) * radiusStep.Value();
}

void BlightSpreader::Setup(const Real x, const Real y, const Real radius, const Real growthInterval,
                           const Real growthStep, const std::uint32_t playerBits, const bool adds) {
    mode = adds ? 1 : 0;
    param = playerBits & 0xFFFF;
    maxRadius.SetValue(SnapBlightRadius(radius));
    interval.SetValue(growthInterval);
    radiusStep.SetValue(growthStep);
    // A path body is made only while center has none, so a repeated Setup moves the existing one.
    if (center.ResolveBody() == nullptr) {
        TypeRegistry* const registry = GetTypeRegistry();
        if (registry != nullptr && registry->Engine() != nullptr)
            center.SetFromBody(CreatePathBody(*registry->Engine(), GetAgentLink(this), false));
    }
    center.SetPosition({SnapBlightCoordinate(x), SnapBlightCoordinate(y)});
}

void BlightSpreader::StartGrowth() {
    const Real wait = interval.Value() < kLongestInterval ? interval.Value() : kLongestInterval;
    // Started before the first step, so that a step which already reaches the radius can cancel
    // it.
    stepTimer.Start(wait, kEventGrowth, this, true, false);
    GrowthStep(true);
}

bool BlightSpreader::Grown() const {
    const Real reached = ReachedRadius();
    const Real gap = reached - maxRadius.Value();
    // A gap under 0.001 counts as reached, which absorbs rounding. Overshoot counts too: steps of
    // 100 towards 256 end at the third, painted at 300.
    return (gap < 0.001f && gap > -0.001f) || reached > maxRadius.Value();
}

void BlightSpreader::GrowthStep(const bool counting) {
    if (counting) ++steps;
    const Vector3 at = center.GetPosition();
    BlightDisc(at.x, at.y, ReachedRadius(), mode != 0, static_cast<std::uint16_t>(param));
    if (stepTimer.IsScheduled() && Grown()) stepTimer.Cancel();
}

void BlightSpreader::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventGrowth) GrowthStep(true);
}

void BlightSpreader::AfterLoad() {
    // Paints without counting, so loading does not advance the growth.
    if (steps > 0 && WorldBlightRestoredFromSave() == 0) GrowthStep(false);
}

TESSERA_BIND_CLASS(BlightSpreader, "Xbli")

}  // namespace tessera
