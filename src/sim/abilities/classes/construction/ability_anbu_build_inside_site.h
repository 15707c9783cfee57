#pragma once
// "ANbu" (below "ABld"): the build ability whose worker goes inside the site while the structure is
// built: hidden, its orders locked, its buffs and other abilities held, and linked to the site's
// construction, which lets it out again beside the structure when the construction ends.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"

namespace tessera {

class AbilityANbu : public AgentClass<AbilityANbu, AbilityABld> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANbu");
    static constexpr const char* kClassName = "ANbu";
    static constexpr AbilityAnswers<1> kAnswers = {1};
    // Ability flag: the worker is inside the site.
    static constexpr std::uint32_t kFlagInside = 0x4;

    bool IsInside() const { return (flags & kFlagInside) != 0; }
    void ReleaseFromSite(Unit& site, bool removed) override;
    Unit* SiteWorkedOn() const override;
    // While inside, the worker takes no build orders.
    OrderCheckStatus CanDoPointOrder(OrderId orderId, std::int32_t player, Real x, Real y) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildTarget", self.buildTarget);
    }

    // The structure being built from inside.
    AgentHandleField buildTarget;

  protected:
    bool GoesInside() const override { return true; }
    void LinkToSite(Unit& worker, Unit& site, AbilityABnP& construction) override;
};

}  // namespace tessera
