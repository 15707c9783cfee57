#pragma once
// "ABbs" (below "AAin"): the base of the abilities that run a timed job (construction,
// training, research, upgrades). Its field block has 44 items for the whole object.
//
// The job clock: progressLeft is the amount still to do, running down at progressRate
// while thresholdRef holds the run; listenerRef raises kJobDoneEvent on the ability when the
// amount reaches 0. progressTotal is the amount of the whole job.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Player;
class Unit;

class AbilityABbs : public AgentClass<AbilityABbs, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABbs");
    static constexpr const char* kClassName = "ABbs";
    // The owner's event the ability listens to while it is switched on (and the value it
    // subscribes with).
    static constexpr std::uint32_t kOwnerEventCode = 0xD0008;
    static constexpr std::uint32_t kJobDoneEvent = 0xD01C4;
    // Rates closer to 0 than this run no job; an amount left within kLeftEpsilon of 0 is done.
    static constexpr Real kRateEpsilon = 0.0000002f;
    static constexpr Real kLeftEpsilon = 0.001f;

    // Nonzero: subscribes to the owner's kOwnerEventCode; 0: removes that subscription. Nothing
    // without an owner.
    void SetOwnerSubscription(std::int32_t on);
    // The amount the unit type adds to its owner's player statistic 5.
    std::int32_t GetUnitTypeStat5(std::uint32_t unitType) const;
    // What a cancelled job gives back of a cost at the share: the product, rounded towards zero.
    static std::int32_t RefundedAmount(std::int32_t cost, Real share);

    // The menu order a job's card opens its list with, and the order each race's owners see it
    // as (races 1 to 4; any other race, and any other order, keep the id).
    static constexpr std::uint32_t kMenuOrder = 0xD001A;
    static std::uint32_t MenuOrderOfRace(std::uint32_t order, std::int32_t race);
    // That order as the owner's race shows it.
    std::uint32_t MenuOrderShown(std::uint32_t order) const;

    // A job of the amount (seconds at a rate of 1) starts for the owner at the game's build rate.
    void BeginJob(const Unit& owner, Real total);
    // Stores the rate and, unless it is about 0, runs the amount left down at it from now, with
    // the done event armed for when it reaches 0 (a job already running is replaced).
    void StartProgress(Real rate);
    // Stores the rate; a running job with work left goes on at the new rate from now.
    void ChangeProgressRate(Real rate);
    // Ends the run: the amount left keeps its value.
    void StopProgress();
    // The job goes on at the game's build rate (GetFlagScaledConstant), read again: after the
    // fast-build setting changed.
    void RefreshBuildState() override;

    // A structure at work does one thing at a time: while a job of this ability runs, the owner's
    // other abilities are disabled (the unit-wide count), but this one, the owner's call to arms
    // and gathering point, and its attack are spared. `alsoHide` spares the hide counts of all
    // but this one too.
    // Every begin is matched by one end, so that the counts come back to what they were.
    void BeginOwnerBusy(Unit& owner, bool alsoHide);
    void EndOwnerBusy(Unit& owner, bool alsoHide);
    // The owner shows its work (animation tag 37) and plays its stand animation again with it.
    static constexpr std::uint32_t kWorkingTag = 37;
    static void ShowOwnerWorking(Unit& owner, bool working);
    // Whether the player meets the requirements of a code at a level (a type to train, an
    // upgrade's next level): always without a tech tree, and when the missing ones may be waived
    // and the game waives them.
    static bool PlayerMeetsRequirements(const Player& player, TypeCode code, std::int32_t level);
    // Tells the owner's player, on its own machine, a game message about the job (a shortage of
    // food, a unit that found no room).
    static void TellOwnerPlayer(const Unit& owner, std::int32_t message);

    // GameAgent's state, then listenerRef and thresholdRef, each as index and serial.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.listenerRef);
        v(self.thresholdRef);
    }

    // progressLeft, numbered after the parent's members.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // The text dump keeps its earlier labels.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("progressRate", self.progressRate);
        v("progressTotal", self.progressTotal);
    }

    RealMember progressRate;
    RealMember progressTotal;
    LinearValueRef progressLeft;
    platform::objects::RefPtr<ListenerRef> listenerRef;
    platform::objects::RefPtr<ThresholdListenerRef> thresholdRef;
};

}  // namespace tessera
