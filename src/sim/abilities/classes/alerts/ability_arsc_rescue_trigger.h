#pragma once
// "Arsc" (below "abil"): a unit that waits to be rescued. When a unit of one of the players its
// mask names comes within its radius (a flier only while held on the ground), its owner is told
// it was found (the rescue event, "ursc"), the ability leaves it, and the unit joins the
// rescuer's player.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityArsc : public AgentClass<AbilityArsc, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arsc");
    static constexpr const char* kClassName = "Arsc";
    static constexpr std::uint32_t kUnitInRangeEvent = 0xD01D7;

    // Whether a unit of the player (0 to 15) would rescue the owner.
    bool RescuedBy(std::int32_t player) const;
    // Whether the unit, come within the radius, rescues the owner: alive, on the ground (a flier
    // held down counts) and of a player of the mask.
    bool Rescues(const Unit& unit) const;

    // The unit's players that rescue it (bit i: player i), and its set-up with the radius: the
    // ability joins the unit and watches its surroundings.
    std::uint32_t ResourceSourceMask() const override { return playerMask; }
    void SetResourceSourceMask(std::uint32_t mask) override { playerMask = mask; }
    void InitResourceAbility(Unit& unit, Real range) override;
    // The listener on the owner's point is made again with the radius.
    void StartListening();
    void StopListening();
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("playerMask", self.playerMask);
        v("radius", self.radius);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.rangeListener);
    }

    std::uint32_t playerMask = 0;
    RealMember radius;
    platform::objects::RefPtr<ListenerRef> rangeListener;
};

}  // namespace tessera
