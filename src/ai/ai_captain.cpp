#include "ai/ai_captain.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"

namespace tessera {

TESSERA_BIND_CLASS(AICaptain, "AI-C")

void AICaptain::Setup(const std::int32_t player, const std::int32_t captainMode, const Real x, const Real y) {
    destX.SetValue(kRealZero);
    destY.SetValue(kRealZero);
    mode = captainMode;
    playerIndex = player;
    captainFlags = 0;
    groupOrder = kDefaultGroupOrder;
    updateTimer.Start(1.0f, kEventUpdate, this, true, false);
    memberListHead.Clear();
    peakMemberCount = memberCount = regularCount = readyCount = outerCount = siegeReadyCount = 0;
    homeX.SetValue(x);
    homeY.SetValue(y);
    homeRadius.SetValue(200.0f);
    approachX.SetValue(-1.0f);
    approachY.SetValue(-1.0f);
    SetGoal(x, y);
    goalTarget.Clear();
    attackTarget.Clear();
    secondTarget.Clear();
    idleTicks = 0;
    sweepPlayer = -1;
    rallyPoint.Clear();
    rallyHandleB.Clear();
    rallyHandleC.Clear();
    transportShop.Clear();
}

void AICaptain::SetGoal(const Real x, const Real y) {
    goalX.SetValue(x);
    goalY.SetValue(y);
}

void AICaptain::OnBeforeRemoval() {
    updateTimer.Cancel();
    sweepTimer.Cancel();
}

AICaptain* CreateAICaptain(const std::int32_t player, const std::int32_t mode, const Real x, const Real y) {
    Agent* const made = CreateAgent(AICaptain::kTypeCode);
    if (made == nullptr) return nullptr;
    AICaptain* const captain = static_cast<AICaptain*>(made);
    captain->Setup(player, mode, x, y);
    return captain;
}

}  // namespace tessera
