#pragma once
// "scal": animates one unit's model scale between its normal scale and a grown one. The scale is
// an engine value that runs at the speed of a whole change in kFullChangeSeconds and stops at
// either end, so a change turned back half-way takes half the time. Each change, its end and the
// release refresh the unit's model scale (sim/units/visuals/unit_scale.h), which its holder
// answers with ScaleEffectGrowth.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Unit;

class ScaleEffect : public AgentClass<ScaleEffect, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("scal");
    static constexpr const char* kClassName = "scal";
    static constexpr Real kFullChangeSeconds = 1.0f;
    // Raised on the object when the scale reaches the end it runs to.
    static constexpr std::uint32_t kEventGoalReached = 0xD01C4;
    // The flag word's direction of the last change: set growing, clear shrinking.
    static constexpr std::uint32_t kFlagGrowing = 0x1;

    // The unit's scale now is the normal end; the grown end is growth beyond it.
    void ScaleEffectInit(Unit& unit, Real growth);
    // Runs the scale towards the grown end (grow) or the normal one, from where it is now.
    void ScaleEffectAnimate(bool grow);
    // Runs again in the direction of the last change.
    void ScaleEffectRepeat() { ScaleEffectAnimate((flags & kFlagGrowing) != 0); }
    // Stops the change where the scale is.
    void ScaleEffectStop();
    // Puts the unit back to its normal scale and lets it go.
    void ScaleEffectRelease();
    Real ScaleEffectGetValue() const;
    // While the scale runs or stands away from the normal end: true, and growth how far beyond
    // it the scale is now (what the holder adds to its unit's model scale).
    bool ScaleEffectGrowth(Real& growth) const;
    bool Changing() const { return goalTimer.IsScheduled(); }
    // The time the change still takes; 0 when none runs.
    Real RemainingChangeTime() const;
    Unit* TargetUnit() const;

    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("scaleTarget", self.scaleTarget);
        v("baseScale", self.baseScale);
        v("grownScale", self.grownScale);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.goalTimer);
    }
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    AgentHandleField scaleTarget;
    RealMember baseScale;
    RealMember grownScale;
    // The scale now, held between the two ends.
    LinearValueRef scaleValue;
    // Due when the running change reaches its end (kEventGoalReached to the object itself).
    TimerMember goalTimer;
};

}  // namespace tessera
