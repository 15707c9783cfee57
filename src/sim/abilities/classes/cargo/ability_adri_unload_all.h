#pragma once
// "Adri" (below "AAsp"): unloads the whole cargo hold where the transport stands, one passenger
// per tick of the hold's unload timer. "Adro" (below "AAsm") first takes the transport to a point
// and unloads there; its cast lasts until the last passenger is down. A computer player's transport
// keeps the point its passengers want to reach (the stored point) and is sent there once they are
// aboard; an empty one waits by its player's structures and asks for a job again every 5 s. Field
// block of "Adro": the "AAsm" part, then the unload point; state: the spell's, then its own timer.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAcar;

// The check both unload orders make without a target: their own order, and room at the
// transport for the passenger that would leave first.
std::int32_t CheckUnloadHere(Ability& spell, std::int32_t orderStatus, bool ownOrder);

class AbilityAdri : public AgentClass<AbilityAdri, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adri");
    static constexpr const char* kClassName = "Adri";
    static constexpr std::uint32_t kOrderId = 0xD0051;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    void SpellEffect() override;
};

class AbilityAdro : public AgentClass<AbilityAdro, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adro");
    static constexpr const char* kClassName = "Adro";
    static constexpr std::uint32_t kOrderId = 0xD0050;
    static constexpr std::uint32_t kTargetKinds = 0x4000004;
    // The first passenger's spot must lie this near the point on each axis (half a path cell).
    static constexpr Real kPointTolerance = 16.0f;
    // Flag of a stored unload point.
    static constexpr std::uint32_t kFlagStoredPoint = 0x80000;
    // The check timer of a computer player's transport that has nowhere to go.
    static constexpr std::uint32_t kEventCheck = 0xD01BF;
    static constexpr Real kCheckInterval = 5.0f;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // At the point: every passenger is queued, and the cast holds the transport until the last
    // one is down.
    void SpellEffect() override;
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;

    // The point the passengers want to reach, kept for the computer player.
    void StoreUnloadPoint(Real x, Real y);
    Vector2 UnloadPoint() const { return {unloadX.Value(), unloadY.Value()}; }
    void ClearStoredPoint() { flags &= ~kFlagStoredPoint; }
    bool HasStoredPoint() const { return (flags & kFlagStoredPoint) != 0; }
    // Whether someone rides aboard.
    bool HoldsCargo() const;
    // With a stored point: orders the owner to unload there and answers whether the order was taken;
    // without one: answers `otherwise`.
    bool UnloadAtStoredPoint(bool otherwise);
    // Whether a transport with passengers and no stored point may put them down where it stands,
    // and that order.
    bool CanActNow();
    void ActNow();
    // Asks the owner for a job every 5 s while it stands idle.
    void RestartCheckTimer();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("unloadX", self.unloadX);
        v("unloadY", self.unloadY);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.checkTimer);
    }

    RealMember unloadX;
    RealMember unloadY;
    TimerMember checkTimer;
};

}  // namespace tessera
