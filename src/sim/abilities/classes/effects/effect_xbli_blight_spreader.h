#pragma once
// "Xbli" (below "+q5a"): the growing blight: a disc of blight painted larger by one step per tick
// (every growth interval, at most 8 seconds) around a lattice point until it reaches its radius,
// which snaps to a multiple of 128; then its timer stops.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/linear_value_ref.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr TypeCode kBlightSpreaderCode = CodeFromString("Xbli");

class BlightSpreader : public AgentClass<BlightSpreader, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kBlightSpreaderCode;
    static constexpr const char* kClassName = "BlightSpreader";
    static constexpr std::uint32_t kEventGrowth = 0xD01C1;
    static constexpr Real kLongestInterval = 8.0f;

    // Where and how it grows: the centre snaps to the nearest lattice point, the radius to a
    // multiple of 128; playerBits are the owner's bit.
    void Setup(Real x, Real y, Real radius, Real growthInterval, Real growthStep, std::uint32_t playerBits,
               bool adds);
    // The timer starts (the interval, at most kLongestInterval, repeating) and the first step is made.
    void StartGrowth();
    // Paints the disc of the radius reached; a counting step first grows it by one step. The
    // timer stops once the radius is reached.
    void GrowthStep(bool counting);
    bool Grown() const;
    void DeliverEvent(platform::objects::Event& event) override;
    // A loaded game's ground keeps its blight as it was saved, cleared points and all (the path
    // cells' flags come with the path grid); only a saved game whose blight part kept no more than
    // the tiles has its disc painted again.
    void AfterLoad() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("mode", self.mode);
        v("maxRadius", self.maxRadius);
        v("interval", self.interval);
        v("radiusStep", self.radiusStep);
        v("steps", self.steps);
        v("param", self.param);
    }

    // GameAgent's state, then stepTimer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.stepTimer);
    }

    // center.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // The radius reached: steps x radiusStep.
    Real ReachedRadius() const;

    // Fires the next spreading step.
    TimerMember stepTimer;
    // Passed as true or false to each step.
    std::uint32_t mode = 0;
    // Spreading stops at this radius.
    RealMember maxRadius;
    RealMember interval;
    RealMember radiusStep;
    std::int32_t steps = 0;
    // Its low 16 bits go to each step.
    std::uint32_t param = 0;
    MovingPointRef center;
};

}  // namespace tessera
