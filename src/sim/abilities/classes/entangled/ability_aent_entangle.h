#pragma once
// "Aent" (below "powr"): a building that entangles a gold mine within its reach (per-level value
// 1): the mine is hidden under an entangled mine of type "egol" for the building's player, whose
// "Aegm" works the gold mine below. One that walks (its roots up) goes to a spot beside a mine
// beyond its reach first, puts its roots down there when it can ("Aroo") and then entangles it.
// The building keeps one entangled mine at a time; when it goes (its death, the ability's
// removal) the entangled mine dies and the gold mine stands again.
// Field block: the ability base, then the reach and the entangled mine's handle.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAent : public AgentClass<AbilityAent, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aent");
    static constexpr const char* kClassName = "Aent";
    static constexpr TypeCode kEntangledMineType = CodeFromString("egol");
    static constexpr std::uint32_t kOrderEntangle = 0xD00B3;
    static constexpr std::uint32_t kOrderSmart = 0xD0003;
    // The owner's agent flag while it can entangle.
    static constexpr std::uint32_t kOwnerFlagEntangles = 0x20000;
    static constexpr std::int32_t kStatusNoMine = 41;
    static constexpr std::int32_t kStatusRefused = 170;
    // The mine lies beyond the building's reach and the building cannot walk up to it (it has no
    // walk, or its roots are down); the game message of a walk that ended out of reach too.
    static constexpr std::int32_t kStatusOutOfReach = 74;
    // The task that entangles the mine once the walk has brought the building beside it.
    static constexpr std::uint32_t kTaskMineReached = 0xD018B;
    // How far beyond the two bodies' reach the building stops beside the mine.
    static constexpr Real kSpotGap = 32.0f;
    static constexpr std::int32_t kRangeSlot = 1;
    // The entangled mine's creation: counted unfinished, using and providing its supply.
    static constexpr std::uint32_t kCreateOptions = 0x502;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("entangleRange", self.entangleRange);
        v("entangledMine", self.entangledMine);
    }

    // 0 for a live, uncovered gold mine this building may entangle, else kStatusNoMine or the
    // mine's refusal.
    std::int32_t CheckEntangleTarget(const Agent* target) const;
    bool IsEntangling() const;
    Unit* EntangledMine() const;

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    std::uint32_t GetOrderId() const override { return kOrderEntangle; }
    bool UsesOrder(OrderId orderId) const override { return orderId == kOrderEntangle; }
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    RealMember entangleRange;
    AgentHandleField entangledMine;

    // Where a walking building stops beside the mine: on the line from the mine towards it, clear
    // of the mine's footprint.
    Vector2 SpotBeside(const Unit& mine) const;

  private:
    bool WithinReach(const Unit& mine) const;
    // The walk to the spot, the roots put down there, and the entangling.
    void WalkToMine(Unit& owner, Unit& mine);
    void OnMineReached(Unit& mine);
    void Entangle(Unit& mine);
    void Release();
};

}  // namespace tessera
