#pragma once
// "ANdp" (below "AAsm"): a spell cast on a point that, after the level's delay, drops a random
// number of units there for the caster's player, each of a type drawn from the level's list.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;

class AbilityANdp : public AgentClass<AbilityANdp, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANdp");
    static constexpr const char* kClassName = "ANdp";
    static constexpr std::uint32_t kOrderId = 0xD0105;
    static constexpr std::uint32_t kTargetKinds = 0x100004;
    static constexpr std::uint32_t kDropEvent = 0xD01C1;
    // The stream of the number of units and of their types.
    static constexpr std::uint32_t kDropStream = 19;
    static constexpr std::int32_t kStatusUnpathable = 58;
    static constexpr std::int32_t kMostDropTypes = 10;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The list of the first level is read with the rest of the row.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // A raised level reads its own list at once.
    void AbilityLevelUp() override;
    // The targeted base's checks, then 58 where the point cannot carry a unit.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // Keeps the point and (re)starts the delay: a second cast while waiting moves the drop.
    void SpellEffect() override;
    // The drop at the delay's end; other events go to the targeted base.
    void DeliverEvent(platform::objects::Event& event) override;
    // The button reset cancels a waiting drop too.
    void OnDisabled() override;

    // The level's list of unit types from the row's text in the dataA column: up to ten
    // comma-separated codes; an item that names no code leaves its slot as it was.
    void ReadDropTypes(const AbilityDataRow& row);
    // The number of units of a drop: dataB when dataC equals it, else one die of dataC - dataB
    // sides plus dataB (dataB + 1 to dataC) from kDropStream.
    std::int32_t DropCount() const;
    // Makes the units at the kept point, facing as the caster does; stops at the first unit that
    // cannot be made.
    void Drop();

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.dropTimer);
        v(self.dropTypes);
        v(self.dropTypeCount);
        v(self.dropX);
        v(self.dropY);
        v(self.indicatorRef);
    }

    // The unit types of the current level; the array's count is its capacity.
    CountedArray<std::uint32_t, kMostDropTypes> dropTypes;
    std::int32_t dropTypeCount = 0;
    // Where the units come down.
    RealMember dropX;
    RealMember dropY;
    TimerMember dropTimer;
    // Released with the buttons; nothing of this class sets it.
    platform::objects::RefPtr<ListenerRef> indicatorRef;
};

}  // namespace tessera
