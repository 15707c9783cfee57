#pragma once
// "Asac" (below "ATrn"): the sacrifice pit: a training queue of one entry that trains only the
// type "ushd". A worker of its own player is taken in (it leaves the world), the pit trains an
// "ushd" in its place, and when the training ends the worker dies; a cancelled entry gives the
// worker back to the world with the refund.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"

namespace tessera {

class Unit;

class AbilityAsac : public AgentClass<AbilityAsac, AbilityATrn> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asac");
    static constexpr const char* kClassName = "Asac";
    static constexpr TypeCode kSacrificeType = CodeFromString("ushd");
    static constexpr std::int32_t kUnitSlots = 1;
    // The pit's own order and the right click, each on a unit: the unit is sent in with the
    // worker's sacrifice order.
    static constexpr OrderId kSmartOrder = 0xD0003;
    static constexpr OrderId kSacrificeOrder = 0xD00ED;
    static constexpr OrderId kWorkerSacrificeOrder = 0xD00E9;
    // Refusals of the acceptance test.
    static constexpr OrderCheckStatus kStatusPitUnavailable = 46;
    static constexpr OrderCheckStatus kStatusResearching = 83;
    static constexpr OrderCheckStatus kStatusOtherPlayer = 97;
    static constexpr OrderCheckStatus kStatusNoUnit = 116;
    static constexpr OrderCheckStatus kStatusTimedLife = 144;
    static constexpr OrderCheckStatus kStatusFlagged = 147;
    static constexpr OrderCheckStatus kStatusBusy = 159;
    // The pit's flag word bits that keep it from taking anybody, and the unit's that refuses.
    static constexpr std::uint32_t kPitUnavailableFlags = 0x2000000 | 0x4000000;
    static constexpr std::uint32_t kUnitRefusedFlag = 0x40000000;

    AbilityAsac() { capacity = kUnitSlots; }

    // 0 when the unit may be sacrificed here now, else the refusal.
    OrderCheckStatus AcceptanceTest(const Unit* unit) const;
    // The unit goes in and its "ushd" is queued; false (nothing changed) when the test refuses.
    bool TakeUnit(Unit& unit);
    // The unit being sacrificed, or null.
    Unit* SacrificedUnit() const;

    std::vector<TypeCode> TrainableTypes() const override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoTargetOrder(OrderId orderId, std::int32_t player, Agent* target) override;
    // The pit's orders on a unit it accepts send the unit in; the rest are the queue's.
    void DeliverOrder(OrderId orderId, Order& order) override;
    void CancelSlot(std::int32_t slot, bool fireEvent, Player* payer) override;
    void CompleteFront() override;
    // The unit inside leaving play cancels its entry with the refund.
    void DeliverEvent(platform::objects::Event& event) override;

    // The per-level value 8 read at data loading (kept and saved only), the number of unit
    // handles and the handles.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("rangeValue", self.rangeValue);
        v("units", self.units);
    }

    RealMember rangeValue;
    CountedArray<AgentHandleField, kUnitSlots> units;
};

}  // namespace tessera
