#pragma once
// AICaptain ("AI-C"): the invisible widget that leads one group of a computer player's units.
// Every computer player has two: its attack captain (mode 2), made at its town's site point, and
// its defense captain (mode 1), made at its town's gather point. This is the captain's state, its
// set-up and its saved form; its movement, members' orders and target sweep are the attack work.

#include <cstdint>

#include "ai/ai_names.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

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
        v(self.updateTimer);
        v(self.sweepTimer);
    }

    void Setup(std::int32_t player, std::int32_t captainMode, Real x, Real y);
    // Heads for the point (the goal the group moves to).
    void SetGoal(Real x, Real y);
    void OnBeforeRemoval() override;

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
};

// A captain of the player, set up at the point; null when creation fails.
AICaptain* CreateAICaptain(std::int32_t player, std::int32_t mode, Real x, Real y);

}  // namespace tessera
