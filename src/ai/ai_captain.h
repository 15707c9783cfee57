#pragma once
// AICaptain ("AI-C"): the invisible widget that leads one group of a computer player's units.
// Every computer player has two: its attack captain (mode 2), made at its town's site point, and
// its defense captain (mode 1), made at its town's gather point. The captain has a body of its
// own that walks over the path grid; its members follow it, gather round it (two position
// listeners count who is near) and attack what it heads for. Membership and movement are in
// ai_captain_group.cpp, the members' orders in ai_captain_orders.cpp, the target sweep in
// ai_captain_sweep.cpp.

#include <cstdint>
#include <span>

#include "ai/ai_names.h"
#include "ai/ai_saved_lists.h"
#include "object/classes/value_members.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "sim/units/orders/order.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

class AIPlayer;
class Item;
class Unit;
class UnitOwnedAgent;

class AICaptain : public AgentClass<AICaptain, Widget> {
  public:
    static constexpr TypeCode kTypeCode = ai_names::kCaptainCode;
    static constexpr const char* kClassName = "AICaptain";

    static constexpr std::int32_t kModeHome = 1;
    static constexpr std::int32_t kModeAttack = 2;
    static constexpr std::uint32_t kDefaultGroupOrder = 0xD0014;
    static constexpr std::int32_t kSweepSlots = 12;
    static constexpr std::uint32_t kEventUpdate = 0xD01C1;
    static constexpr std::uint32_t kEventSweepStep = 0xD01C2;
    static constexpr std::int32_t kModeSweepTarget = 3;
    // Events of its body's walks and of its two gathering listeners.
    static constexpr std::uint32_t kEventArrivedAtPoint = 0xD0196;
    static constexpr std::uint32_t kEventArrivedAtBody = 0xD0198;
    static constexpr std::uint32_t kEventUnitNear = 0xD01AA;
    static constexpr std::uint32_t kEventUnitFar = 0xD01AB;
    static constexpr std::uint32_t kEventEnterReady = 0xD01C9;
    static constexpr std::uint32_t kEventEnterOuter = 0xD01CA;
    static constexpr std::uint32_t kEventLeaveReady = 0xD01CC;
    static constexpr std::uint32_t kEventLeaveOuter = 0xD01CD;
    // Orders it gives its members.
    static constexpr OrderId kOrderAttackMove = 0xD000F;
    static constexpr OrderId kOrderMove = 0xD0012;
    static constexpr OrderId kOrderFollow = 0xD0014;
    static constexpr OrderId kOrderJob = 0xD0006;
    static constexpr OrderId kOrderBoard = 0xD004B;
    // flags bits.
    static constexpr std::uint32_t kFlagReady = 0x1;
    static constexpr std::uint32_t kFlagGoStraight = 0x2;
    static constexpr std::uint32_t kFlagSweepOwnedOnly = 0x4;
    static constexpr std::uint32_t kFlagBodyModeChanged = 0x8;
    static constexpr std::uint32_t kFlagLongRange = 0x20;
    static constexpr std::uint32_t kFlagAnswersAttackers = 0x40;
    static constexpr std::uint32_t kFlagSweepRankPlayer = 0x80;
    static constexpr std::uint32_t kFlagAllMoveKind4 = 0x100;
    static constexpr std::uint32_t kFlagFreeTransport = 0x200;
    static constexpr std::uint32_t kFlagStructureDropped = 0x400;
    static constexpr std::uint32_t kFlagMayAnswerAttackers = 0x800;
    static constexpr std::uint32_t kFlagMayKeepFighting = 0x1000;
    static constexpr std::uint32_t kFlagHeadingForTarget = 0x2000;
    // Our own: the body walks up to a body, whose arrival the engine tells under the same code as
    // a walk to a point's (the captain does not take it for one).
    static constexpr std::uint32_t kFlagWalkingToBody = 0x10000000;
    // Distances: the default arrival radius and what counts as the target being far.
    static constexpr Real kDefaultRadius = 200.0f;
    static constexpr Real kNearTargetRange = 800.0f;
    static constexpr std::int32_t kGiveUpAfterIdleUpdates = 3;
    // Ordering passes form move groups of twelve bodies, at most ten of them a pass.
    static constexpr std::int32_t kBodiesPerMoveGroup = 12;
    static constexpr std::int32_t kMoveGroupsPerPass = 10;
    // What ClassifyMember answers.
    static constexpr std::int32_t kKeepOrder = -98;
    static constexpr std::int32_t kLoose = -99;
    static constexpr std::int32_t kFormation = -100;

    // The visited fields, in their saved order.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("mode", self.mode);
        v("playerIndex", self.playerIndex);
        v("groupOrder", self.groupOrder);
        v("flags", self.captainFlags);
        v("memberListHead", self.memberListHead);
        v("peakMemberCount", self.peakMemberCount);
        v("memberCount", self.memberCount);
        v("readyCount", self.readyCount);
        v("outerCount", self.outerCount);
        v("siegeReadyCount", self.siegeReadyCount);
        v("regularCount", self.regularCount);
        v("destX", self.destX);
        v("destY", self.destY);
        v("homeX", self.homeX);
        v("homeY", self.homeY);
        v("approachX", self.approachX);
        v("approachY", self.approachY);
        v("homeRadius", self.homeRadius);
        v("sweepPlayer", self.sweepPlayer);
        v("idleTicks", self.idleTicks);
        v("goalX", self.goalX);
        v("goalY", self.goalY);
        v("attackTarget", self.attackTarget);
        v("secondTarget", self.secondTarget);
        v("goalTarget", self.goalTarget);
        v("rallyPoint", self.rallyPoint);
        v("rallyHandleB", self.rallyHandleB);
        v("rallyHandleC", self.rallyHandleC);
        v("transportShop", self.transportShop);
        v("sweepBest", self.sweepBest);
        v("sweepBestDistance", self.sweepBestDistance);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.nearListener);
        v(self.farListener);
        v(self.readyListener);
        v(self.outerListener);
        v(self.updateTimer);
        v(self.sweepTimer);
        v(self.sweepCandidates);
    }

    void Setup(std::int32_t player, std::int32_t captainMode, Real x, Real y);
    void OnBeforeRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;
    MovingPointRef* PositionPoint() override { return &body; }
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // --- queries (ai_captain_group.cpp) ---
    AIPlayer* Owner() const;
    Vector2 Position() const;
    Unit* ChooseTarget() const;
    bool IsNearPoint(Real x, Real y, Real radius) const;
    bool IsAtTarget() const;
    bool IsAtHome() const;
    static bool IsSiegeUnit(const Unit& unit);
    bool HasMember(const Unit& unit) const;
    bool IsGathered() const { return siegeReadyCount + readyCount >= memberCount; }
    bool IsAreaClear(const Unit* unit) const;
    // Notes whether the player has a free transport; true when the group has members and every
    // one of them flies (the body may then fly too).
    bool CheckFlying();
    // Whether the unit stands within 1,000 of the point the members were last told to gather at.
    bool IsNearDestination(const Unit& unit) const;
    // How near the captain a member fighting something else must stay.
    Real EngageRange(const Unit& unit) const;
    // 100 x life over maximum life of the group (combined: the weaker of heroes and others), or of
    // its mana without combined; members lost since the peak count as 400 missing life each.
    std::int32_t Strength(bool combined) const;
    // The speed the body walks at: the slowest member's, faster while a large group is still
    // gathering on its way.
    Real GroupSpeed();
    // The members' units from the head of the list; the visit answers false to stop.
    template <typename Visit>
    void ForEachMember(Visit&& visit) const;

    // --- movement ---
    void Place(Real x, Real y);
    void HeadFor(Real x, Real y, bool setHome, Real radius, bool startMove);
    void AttackTarget(Unit* target, bool setHome, Real radius);
    void ReturnHome();
    void AttackUnit(Unit* unit);
    void AttackPointInt(std::int32_t x, std::int32_t y);
    bool MaybeRetreat();
    void SetGoal(Real x, Real y);
    void SetApproachPoint(Real x, Real y);
    void Teleport(Real x, Real y);
    // Brings the group to the widget by a hero's teleport when one saves enough of the walk
    // (ai_captain_teleport.cpp).
    void TeleportTo(Widget& widget);
    // The captain stands at the point as its new goal, its targets given up; on the go, the
    // members come without gathering.
    void JumpTo(Real x, Real y, bool onTheGo);
    // A member of the group brings the whole group to the widget, on the go; others are ignored.
    void JumpToWidgetIfMember(Unit& unit, Widget& widget);
    // An item the group came by goes to a hero of it with room, or to one whose cheapest item is
    // worth less (ai_captain_items.cpp).
    void PickUpItem(Item& item);
    // An allied transport shop near the group that sells the flying transport becomes the group's
    // target, at the radius given (ai_captain_transport_shop.cpp); false when there is none.
    bool UseTransportShop(Real radius);
    void AttackPoint(Real x, Real y);
    void ClearTargets();

    // --- membership ---
    void AddUnit(Unit& unit);
    void RemoveUnit(Unit& unit);
    void UpdateMemberCount(const Unit& unit, std::int32_t delta);
    // The all-members-fly flag from CheckFlying, after every change of the members.
    void SetAllMembersFlyFlag();
    bool CountArea(bool ready, const Unit& unit, std::int32_t delta);
    void OnEnterReady(Unit& unit);
    void OnEnterOuter(Unit& unit);
    void OnLeaveArea(bool ready, Unit& unit);
    void MemberEngage(Unit& member, Unit& target);
    // Whether none of the members could attack the unit (or it is out of the player's sight).
    bool NoMemberCanAttack(const Unit* unit) const;
    // A unit came near the group: an ally's structure may serve it, an enemy becomes its target.
    void OnUnitNear(Unit& unit);
    // Takes the unit as the attack target unless the current one is attackable and nearer.
    bool SwitchIfCloser(Unit* current, Unit& unit);
    void Watch(Unit& unit, bool on);

    // --- answers to attackers (ai_captain_reactions.cpp) ---
    // Clears the may-keep-fighting flag when the group is outweighed near its targets and no
    // member hero is still healthy.
    void ProbeThreat();
    // A unit came into the near area (or, far, into the wider one).
    void OnProximity(bool far, Unit& unit);
    // A member was attacked by the unit.
    void OnAttacked(Unit& attacker);
    // Takes the unit in place of the attack target when it stands nearer.
    void PreferCloserTarget(Unit& unit);
    // Siege weapons go at an attacking structure; a hero attacker is taken on when nothing else is.
    void RespondToAttacker(Unit& attacker);
    void SendSpecialMembers(Unit& target);
    // The heroes' own targets become the group's.
    void TakeHeroTarget(Unit& attacker);
    void AskAlliesForHelp(Unit& enemy);
    // Whether the update lets the group answer attacks on the target: siege weapons against a
    // fortified one.
    bool AnswersAttacksOn(const Unit& target) const;

    // --- the members' orders (ai_captain_orders.cpp) ---
    std::int32_t ClassifyMember(OrderId order, Real x, Real y, Unit& unit) const;
    // With a target the orders are aimed at it: the attack ability takes a target only from its
    // order.
    void OrderMembers(OrderId order, Real x, Real y, const Agent* target = nullptr);
    void OrderMember(Unit& unit, OrderId order, const Agent* target, Real x, Real y);
    static bool CanRegroup(const Unit& unit);
    void Advance();
    void AttackWidget(Widget& widget);
    void TransferWoundedMembers(AICaptain* other);
    // Members with a long-range siege weapon go to the other captain's group (none: nothing).
    void TransferRangedMembers(AICaptain* other);
    void Update();
    // Whether a member's attack is under way (its attack timer runs).
    bool AnyMemberFighting() const;
    void DropUnit(Unit& unit);
    void ResumeGoal();
    // A member with nothing to do goes back to the group (or engages what it fights).
    void TakeIdleMember(Unit& unit);

    // --- the target sweep (ai_captain_sweep.cpp) ---
    void StartSweep(std::int32_t player, bool rankPlayerFirst, bool ownedOnly);
    void AddSweepCandidate(Agent* unit);
    void SweepStep();
    // The slot of a candidate: by its owner, its kind and whether a path reaches it.
    static std::int32_t SweepSlotOf(bool ownedBySweepPlayer, bool hallOrMine, bool structure, bool reachable);
    // The slots in the order the choice tries them, for the two flags.
    static std::span<const std::int32_t> SweepSlotOrder(bool rankPlayerFirst, bool mayCrossUnpathed);
    // The entry point of the path region map round the player's structures, for a target at
    // (x, y); unchanged without one.
    void FindApproachPoint(Real& x, Real& y, std::int32_t player) const;
    // With a free transport of the player, each member that one of them will carry to the point
    // is sent to board it.
    void BoardTransportsFor(Vector2 point);

    std::int32_t mode = 0;
    std::int32_t playerIndex = 0;
    std::uint32_t groupOrder = kDefaultGroupOrder;
    std::uint32_t captainFlags = 0;
    AgentHandleField memberListHead;
    std::int32_t peakMemberCount = 0;
    std::int32_t memberCount = 0;
    std::int32_t readyCount = 0;
    std::int32_t outerCount = 0;
    std::int32_t siegeReadyCount = 0;
    std::int32_t regularCount = 0;
    RealMember destX;
    RealMember destY;
    RealMember homeX;
    RealMember homeY;
    RealMember approachX;
    RealMember approachY;
    RealMember homeRadius;
    std::int32_t sweepPlayer = -1;
    std::int32_t idleTicks = 0;
    RealMember goalX;
    RealMember goalY;
    AgentHandleField attackTarget;
    AgentHandleField secondTarget;
    AgentHandleField goalTarget;
    AgentHandleField rallyPoint;
    AgentHandleField rallyHandleB;
    AgentHandleField rallyHandleC;
    AgentHandleField transportShop;
    CountedArray<AgentHandleField, kSweepSlots> sweepBest;
    CountedArray<std::uint32_t, kSweepSlots> sweepBestDistance;
    TimerMember updateTimer;
    TimerMember sweepTimer;
    // The captain's moving point: every distance test and move of the captain goes through it.
    MovingPointRef body;
    // Who comes near the group (the enemies it takes on), and who of the members is near: within
    // the ready radius they count as gathered.
    platform::objects::RefPtr<ListenerRef> nearListener;
    // Who comes into the wider area: attackers the group may answer.
    platform::objects::RefPtr<ListenerRef> farListener;
    platform::objects::RefPtr<ListenerRef> readyListener;
    platform::objects::RefPtr<ListenerRef> outerListener;
    // Units the sweep has still to look at, newest first.
    AISavedReferenceList<1> sweepCandidates;

  private:
    void OnArrivedAtPoint();
    void OnArrivedAtBody();
    // A walk that no way completes fails again at once: while the failure is handled the captain
    // starts no walk up to a body and none to the point that failed, and its next update sends it
    // on (home, as after any walk up to a body).
    void OnWalkFailed();
    bool StartsFailedWalkAgain(Real x, Real y) const;
    void SetListenerRadii();
    void MakeListeners();
    // The listener reports every unit within its range once more at its next look (one it passed
    // over may matter now).
    static void LookAgain(ListenerRef* listener);

    // Set only while a failed walk is handled.
    bool handlingFailedWalk_ = false;
    Real failedX_ = 0;
    Real failedY_ = 0;
};

// A captain of the player, set up at the point; null when creation fails.
AICaptain* CreateAICaptain(std::int32_t player, std::int32_t mode, Real x, Real y);

}  // namespace tessera
