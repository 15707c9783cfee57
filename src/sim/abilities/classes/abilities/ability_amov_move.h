#pragma once
// "Amov" (below "powr"): the move ability of every unit that walks: it answers the movement orders
// (move, patrol, hold position, boarding, walking up to a target), turns each into a plan of unit
// tasks, carries out the walks and keeps the unit's movement speed. Its field block has 50 items
// for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class Order;
class Unit;
class Widget;
struct DamageInfo;
class PointTask;
class TargetTask;

// The move ability that every mobile unit holds: it answers the movement orders (move, patrol,
// hold position, the target forms), turns each into a plan of tasks on the unit's stack, carries
// out the walking tasks through the unit's moving point, and keeps the unit's movement speed.
class AbilityAmov : public AgentClass<AbilityAmov, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amov");
    static constexpr const char* kClassName = "Amov";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // Move speeds are kept within these bounds.
    static constexpr Real kMinimumMoveSpeed = 20;
    static constexpr Real kMaximumMoveSpeed = 400;
    // A speed base or factor this near the snap value becomes the snap value.
    static constexpr Real kSpeedSnap = 0.001f;
    // A patrol point nearer than 100 (squared 10000) starts no patrol.
    static constexpr Real kPatrolMinimumSquared = 10000;
    // A walk that joins a group looks this far for a unit of the same command heading the same way.
    static constexpr Real kJoinGroupRadius = 1000;
    // A watched walk polls its point's visibility this often.
    static constexpr Real kArrivalPoll = 0.5f;

    // Bits of the ability's flag word.
    static constexpr std::uint32_t kWalking = 0x4;
    static constexpr std::uint32_t kMoveMark = 0x80;
    static constexpr std::uint32_t kPatrolMark = 0x100;
    static constexpr std::uint32_t kHoldingPosition = 0x200;
    static constexpr std::uint32_t kFollowingTarget = 0x400;

    // Set up for a unit: speed base and factor 1, counters cleared, the unit's moving point takes
    // the base speed as it is.
    void Init(Unit& unit, Real speed);
    // Init, then the ability takes its unit's movement orders.
    void SetUpMoveAbility(Unit& unit, Real speed) override;
    // The new type's speed as the base, with the hero's bonus on it as Init gives it.
    void ChangeMoveSpeed(Real speed) override;
    // Registers (or unregisters) the ability with its unit for its order ids and task codes.
    void SetMoveOrdersRegistered(bool on);

    // --- Switched on and off with its unit's abilities. ---
    // The attack ability looks for targets at once; the ability hears its effect notifications.
    void Activate() override;
    // A live owner's walk is forgotten, and a walking task leaves the stack for the plan to go on.
    void Deactivate() override;
    // Leaving the unit: both timers stop.
    void OnRemoval() override;

    // --- Speed. ---
    // baseSpeed x speedFactor, within the bounds.
    Real ComputeMoveSpeed() const;
    // Zero while stopped, else ComputeMoveSpeed.
    Real GetMoveSpeed() const;
    Real CurrentMoveSpeed() const override { return GetMoveSpeed(); }
    // The owner's moving point takes GetMoveSpeed as its speed.
    void PushMoveSpeed();
    // baseSpeed through its set operation, then PushMoveSpeed.
    void SetMoveSpeedBase(const Real& value);
    void AddMoveSpeedBase(Real delta);
    void AddMoveSpeedFactor(Real delta) override;
    void BeginMoveStop();
    void EndMoveStop();
    void BeginMoveHold() override;
    void EndMoveHold() override;
    // Whether the unit may walk now: never while stopped, nor while holding position when asked,
    // nor asleep when asked, nor disabled beyond what sleep and the locked or paused state give.
    bool CanMoveNow(bool respectHold, bool checkSleep) const override;
    bool Has(std::uint32_t bit) const { return (Flags() & bit) != 0; }
    // The speed bonus (the speed above the base) goes into the second record for a unit with a
    // look of its own, else into the first.
    void ReportBonuses(AbilityBonusRecord& a, AbilityBonusRecord& b) override;

    // --- Being hit: the first damage pass tells the ability, which may move its unit away. ---
    std::int32_t DamageHandlerTier() const override { return 1; }
    void HandleDamage(DamageInfo& info) override { OnOwnerDamaged(info); }
    void OnOwnerDamaged(const DamageInfo& damage);

    // --- Orders. ---
    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    OrderCheckStatus CanDoPointOrder(OrderId orderId, std::int32_t player, Real x, Real y) override;
    OrderCheckStatus CanDoTargetOrder(OrderId orderId, std::int32_t player, Agent* target) override;
    OrderCheckStatus CanDoRecordOrder(OrderId orderId, std::int32_t player,
                                      const OrderTarget& record) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    // Task codes, the walk notifications of the moving point and the ability's timers.
    void DeliverEvent(platform::objects::Event& event) override;
    // 1 when the code is one of the ability's and was handled.
    int DispatchMoveOrder(std::uint32_t code, Agent* data);

    // --- Marks. ---
    void SetMoveMark();
    void SetPatrolMark();
    void ClearMoveMarks();

    // --- Walking. ---
    // The walk is over: the walking task leaves the stack and the plan goes on (a follow goes on
    // while its target stays valid).
    void FinishWalk();
    // The walk failed or lost its target: the walking task goes, the walk state is reset.
    void GiveUpWalk(bool afterFailure);
    // 0 for a widget a follow may keep up with, 154 for a dead one, else 170.
    OrderCheckStatus CheckFollowTarget(Agent* widget) const;
    // A move group heading for exactly the grid point of (x, y) that a unit of the owner's player
    // and command leads, with room for the owner; null when none.
    platform::objects::RefPtr<HandleRef> TryJoinMoveGroup(Real x, Real y);

    // The owner moves straight away from the attacker: 300, or for a computer's unit 1200 when it
    // is a hero low on life and else beyond the reach of the attacker's weapon; engaging on the way
    // when asked and the owner is no computer's.
    void ReactToAttacker(Unit& attacker, bool engage);

    // 3 for 0xD0002, 14 for 0xD0003, 1 for 0xD000F and 0xD0012, 12 for 0xD00BD, else 0.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override;

    // --- Command buttons. ---
    // The move, stop, patrol and hold-position buttons with their profile positions and icons,
    // and their texts and hot keys; both run when the command card is built.
    static void RegisterMoveButtons();
    static void SetMoveButtonTexts(OrderId orderId);
    // A status of 0 shows the four buttons by the ability's state and answers the last update;
    // any other status comes back unchanged.
    std::int32_t AddMoveButtons(std::int32_t status);

    // GameAgent's state, then arrivalTimer's and effectTimer's own records.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.arrivalTimer);
        v(self.effectTimer);
    }

    // followTarget leads the block although it is the last member.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("followTarget", self.followTarget);
        v("baseSpeed", self.baseSpeed);
        v("speedFactor", self.speedFactor);
        v("stopCount", self.stopCount);
        v("moveHoldCount", self.moveHoldCount);
        v("transportTarget", self.transportTarget);
        v("watchX", self.watchX);
        v("watchY", self.watchY);
    }

    // The unit's base move speed and the factor applied to it.
    RealMember baseSpeed;
    RealMember speedFactor;
    // While nonzero the unit's move speed is zero; while positive it cannot move.
    std::int32_t stopCount = 0;
    // Speed changes below zero in force.
    std::int32_t moveHoldCount = 0;
    // The transport the unit walks to board.
    AgentHandleField transportTarget;
    // The watched walk's poll and the effect signal's delay.
    TimerMember arrivalTimer;
    TimerMember effectTimer;
    // The point a watched walk heads for.
    RealMember watchX;
    RealMember watchY;
    // The widget a following walk keeps up with.
    AgentHandleField followTarget;

  private:
    Unit* OwnerUnitOf() const;
    void StartMoveOrder(Order& order, bool engage, bool direct);
    void StartTargetFormOrder(Order& order, bool direct, bool allowEngage);
    void StartPatrolOrder(Order& order);
    void StartPatrolLeg(Order& order);
    void StartHoldPosition();
    void StartBoardOrder(Order& order);
    void StartTargetAbilityWalk(Order& order);
    void BoardTransport(Agent* data);
    void UseTargetAbility(Agent* data);
    void ResolveGotoTarget(Agent* data);
    void OnFollowTargetGone(Agent* widget);
    void ShowPointEffectThenSignal();
    void AttachUnitEffect();
    void DropTransportReservation();
    void IssueNextPatrolLeg(Agent* data);
    void SetHoldingPosition(bool on);
    void WalkToPoint(Agent* data, bool watch, bool force);
    void WalkToTarget(Agent* data, bool listen, bool follow, bool track);
    void StartFollowWalk(Agent& widget, Real range, bool follow, bool track);
    void TurnToFacing(Agent* data);
    void ResetWalkState();
    void ForgetFollowTarget();
    void SetFollowTarget(Widget& widget, bool track);
    void ListenForWalkEnd(bool failureToo);
    void StopListeningForWalk();
    void OnArrivalTimer();
    void SetBit(std::uint32_t bit, bool on) { SetFlags(on ? (Flags() | bit) : (Flags() & ~bit)); }
};

}  // namespace tessera
