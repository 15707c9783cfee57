#pragma once
// "AInP" (below "ABbs"): the base of the abilities a structure carries while it is being built.
// The structure itself is the thing under construction: the job clock counts its build time down
// at the game's build rate, and when it runs out the structure is finished (counted as finished,
// its supply provided to its player) and the ability leaves it. Meanwhile every other ability of
// the structure is held; its player may cancel the construction for part of the cost back.

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

namespace tessera {

class Unit;

class AbilityAInP : public AgentClass<AbilityAInP, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AInP");
    static constexpr const char* kClassName = "AInP";
    // The structure's cancel button.
    static constexpr OrderId kCancelOrder = 0xD0008;
    // The game constant of the share of the cost a cancelled construction gives back.
    static constexpr const char* kRefundSection = "Misc";
    static constexpr const char* kRefundKey = "ConstructionRefundRate";

    // Attaches the ability to the unit (marked as under construction) and starts the countdown
    // of the build time (seconds at a build rate of 1).
    virtual void BeginConstruction(Unit& unit, Real buildTime);
    // The countdown ran out: the structure is finished and the ability removed.
    virtual void CompleteConstruction();
    // The structure goes; its player gets the refund share of the type's gold and lumber back.
    virtual void CancelConstruction();
    void DeliverEvent(platform::objects::Event& event) override;
    // Joining the structure holds its other abilities (this one stays usable).
    void OnAbilityAdded(const Agent& ability) override;
    // A paused construction stops its countdown; the amount left waits for the resume.
    void OnPaused() override;
    void OnResumed() override;
    // The model of a loaded structure still being built starts its build animation again, timed
    // to end with the build that is left, or standing still while the construction is held.
    void AfterLoad() override;

    bool UsesOrder(OrderId orderId) const override { return orderId == kCancelOrder; }
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    // The owner's remaining build time at the current build rate (0 without a countdown).
    Real RemainingBuildTime() const;

  protected:
    // The structure's model plays its build animation over the build time: at the game's build
    // rate times the animation's length over the amount of the build left, and stands still while
    // the construction is held. The length is the view's answer when the animation starts; it
    // stays out of the game's state, since a game without models has none (the model then plays at
    // its plain rate). A loaded game asks for it again (AfterLoad).
    void StartBuildAnimation(Unit& owner, bool running);
    void TimeBuildAnimation(Unit& owner, bool running) const;
    // The gold (lumber) paid for the structure, of which a cancel gives the refund share back:
    // the type's whole cost.
    virtual std::int32_t PaidCost(bool gold) const;
    // The other abilities are let go again.
    void ReleaseHeldAbilities(Unit& owner);

  private:
    Real buildAnimationLength_ = 0;
};

}  // namespace tessera
