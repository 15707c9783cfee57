#pragma once
// "Adri" (below "AAsp"): unloads the whole cargo hold where the transport stands, one passenger
// per tick of the hold's unload timer. "Adro" (below "AAsm") first takes the transport to a point
// and unloads there; its cast lasts until the last passenger is down. Field block of "Adro": the
// "AAsm" part, then the unload point; state: the spell's, then its own timer.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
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

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // At the point: every passenger is queued, and the cast holds the transport until the last
    // one is down.
    void SpellEffect() override;
    void OnRemoval() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("unloadX", self.unloadX);
        v("unloadY", self.unloadY);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.unloadTimer);
    }

    RealMember unloadX;
    RealMember unloadY;
    TimerMember unloadTimer;
};

}  // namespace tessera
