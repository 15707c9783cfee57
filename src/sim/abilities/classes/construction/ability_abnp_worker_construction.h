#pragma once
// "ABnP" (below "AInP"): the construction a worker's build ability puts on a new structure. The
// structure starts at a tenth of its maximum life and gains the rest evenly over the build time;
// its own life regeneration waits until it is finished.
//
// The player pays the cost while it grows: the builders working on the site add what they bring
// (work, gold and lumber to pay), and one unit of gold (lumber) is taken at even intervals that
// spread their sum over the build time. A player who cannot pay the next unit holds the
// construction (kFlagWaitingForPayment) until a builder adds its contribution again. A site
// nobody works on waits the same way (neither growing nor paying) until a builder comes.

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"

namespace tessera {

class AbilityABnP : public AgentClass<AbilityABnP, AbilityAInP> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABnP");
    static constexpr const char* kClassName = "ABnP";
    static constexpr Real kStartingLifeShare = 0.1f;
    // The timers' events: the next unit of gold, of lumber is due.
    static constexpr std::uint32_t kPayGoldEvent = 0xD01D0;
    static constexpr std::uint32_t kPayLumberEvent = 0xD01D1;
    // Ability flag: held because the player could not pay the next unit.
    static constexpr std::uint32_t kFlagWaitingForPayment = 0x100;

    // The notice a finished structure of the race is pinged with (every race has the same one
    // for now).
    static const char* CompletionNotice(std::int32_t race);

    void BeginConstruction(Unit& unit, Real buildTime) override;
    void CompleteConstruction() override;
    // The life stops growing while the construction is paused, and grows on from where it stood.
    void OnPaused() override;
    void OnResumed() override;
    // Leaving the structure (finished, cancelled or with the structure gone) lets the linked
    // builder go.
    void OnAbilityRemoved(const Agent& ability) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void RefreshBuildState() override;

    // A builder starts (stops) working on the site with its work, the gold and the lumber it
    // brings to pay; the payments are spread again. Adding lifts a hold for want of payment.
    void AddBuilderContribution(Real work, Real gold, Real lumber);
    void RemoveBuilderContribution(Real work, Real gold, Real lumber);
    bool IsWaitingForPayment() const { return (flags & kFlagWaitingForPayment) != 0; }
    std::int32_t GoldPaid() const { return static_cast<std::int32_t>(goldPaid); }
    std::int32_t LumberPaid() const { return static_cast<std::int32_t>(lumberPaid); }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("builder", self.builder);
        v("keptRegeneration", self.keptRegeneration);
        v("contributedWork", self.contributedWork);
        v("contributedGold", self.contributedGold);
        v("contributedLumber", self.contributedLumber);
        v("builderCount", self.builderCount);
        v("goldInterval", self.goldInterval);
        v("lumberInterval", self.lumberInterval);
        v("goldPaid", self.goldPaid);
        v("lumberPaid", self.lumberPaid);
    }
    // AInP's state, then the two payment timers.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.goldTimer);
        v(self.lumberTimer);
    }

    // The build ability of the worker inside the structure; empty when it is built from outside.
    AgentHandleField builder;
    // The structure's life regeneration rate, given back when it is finished.
    RealMember keptRegeneration;
    // The sums of what the working builders bring, and how many contributions they are.
    RealMember contributedWork;
    RealMember contributedGold;
    RealMember contributedLumber;
    RealMember builderCount;
    // Seconds between two payments (0: nothing is paid).
    RealMember goldInterval;
    RealMember lumberInterval;
    // What the player has paid so far: never more than the type's cost, and what a cancel
    // gives a share of back.
    std::uint32_t goldPaid = 0;
    std::uint32_t lumberPaid = 0;
    TimerMember goldTimer;
    TimerMember lumberTimer;

  protected:
    // A cancel gives a share of what the player has paid so far back.
    std::int32_t PaidCost(bool gold) const override;

  private:
    // The regeneration that fills the rest of the life when the countdown ends.
    void GrowLifeOverRemainingTime(Unit& unit);
    // The life growth and the payments follow the builders and the build rate now.
    void Retime();
    void StopPayments();
    // One unit of the resource is paid and the next one timed, or the construction is held when
    // the player has less than one.
    void PayNextUnit(bool gold);
    void HoldForPayment();
    // The countdown, the life growth, the payments and the model stop where they stand.
    void HoldWork();
    bool HasBuilders() const;
    // The structure's model plays on, or stands still while the construction is held.
    void ShowProgress(bool running);
    bool IsRunning() const;
};

}  // namespace tessera
