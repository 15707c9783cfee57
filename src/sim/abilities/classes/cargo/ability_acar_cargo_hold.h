#pragma once
// "Acar" (below "powr"): the cargo hold of a transport. Up to eight passengers ride inside, out of
// the world, each marked by an "Acrg" ability that names the transport. A unit told to board is
// first kept in the boarding list (its place reserved while it walks up, through its move
// ability) and taken in when it arrives. Capacity is per-level value 1 (an integer), the range
// within which a unit boards per-level value 8; each unit takes its cargo size of the capacity.
// Field block: the ability base, then the used and reserved capacity, the unload queue length, the
// passengers and the boarding units (eight handles each), and the unload position and mode of each
// passenger slot.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

// The cargo size of a unit: its type's (-1 when the type names none).
std::int32_t GetUnitCargoSize(const Unit& unit);
// The room the unit takes in a hold; 0xFFFFFFFF for a size of 0 or none (such a unit never fits).
std::uint32_t GetUnitTransportSize(const Unit& unit);

class AbilityAcar : public AgentClass<AbilityAcar, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acar");
    static constexpr const char* kClassName = "Acar";
    static constexpr std::int32_t kSlots = 8;
    static constexpr std::int32_t kCapacitySlot = 1;
    static constexpr std::int32_t kBoardingRangeSlot = 8;
    // The owner's agent flag while it has a hold.
    static constexpr std::uint32_t kOwnerFlagCarrying = 0x400000;
    // The hold's flag: one passenger at a time.
    static constexpr std::uint32_t kFlagSinglePassenger = 0x80;
    // Answers of the load check.
    static constexpr std::int32_t kStatusNoRoom = 10;
    static constexpr std::int32_t kStatusRefused = 170;
    static constexpr std::int32_t kStatusDead = 154;
    static constexpr std::int32_t kStatusBlocked = 165;
    static constexpr std::int32_t kStatusSpellsLocked = 147;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("usedCapacity", self.usedCapacity);
        v("reservedCapacity", self.reservedCapacity);
        v("unloadQueueLength", self.unloadQueueLength);
        v("passengers", self.passengers);
        v("boarding", self.boarding);
        v("unloadPosition", self.unloadPosition);
        v("unloadMode", self.unloadMode);
    }

    // The base's load, then the owner is marked as a unit with a hold and heard when it leaves play.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The owner's mark goes with the hold; passengers still aboard are put down.
    void OnRemoval() override;
    // A transport leaving play (its death, its removal) puts its passengers down where it stands;
    // a passenger dying inside leaves its place.
    void DeliverEvent(platform::objects::Event& event) override;

    std::int32_t Capacity() const;
    // 0 when the unit may be loaded now, else the refusing status.
    std::int32_t CheckLoad(Unit* unit);
    // 0 when the free capacity takes a unit of that transport size (unsigned comparison), else
    // kStatusNoRoom; a size of 0xFFFFFFFF is refused.
    std::int32_t RoomCheck(std::uint32_t size) const;
    // Keeps a place for the unit walking up: true when it is (or already was) listed. With all
    // eight places taken the farthest boarding unit gives its place up to a nearer unit.
    bool AddBoarding(Unit& unit);
    // The unit's place is given up; nothing when it holds none.
    void CancelBoarding(const Unit& unit);
    // Takes the unit in: true when it was taken in, or the hold had room but no free slot.
    bool LoadUnit(Unit& unit);

    // The passenger of a slot (0 to 7), or null.
    Unit* Passenger(std::int32_t slot) const;
    std::int32_t PassengerCount() const;
    // The players any passenger is shared with.
    std::uint32_t PassengerShareMask() const;

    std::int32_t usedCapacity = 0;
    std::int32_t reservedCapacity = 0;
    std::int32_t unloadQueueLength = 0;
    CountedArray<AgentHandleField, kSlots> passengers{};
    CountedArray<AgentHandleField, kSlots> boarding{};
    CountedArray<std::int32_t, kSlots> unloadPosition{};
    CountedArray<std::int32_t, kSlots> unloadMode{};

  private:
    // The boarding slot that holds the unit, or -1.
    std::int32_t BoardingSlotOf(const Unit& unit) const;
    void DropBoardingSlot(std::int32_t slot, const Unit& unit);
    // Empties the slot: the passenger is no longer carried and its place is free. Put down, it
    // comes back into the world at the transport (the outermost one, when that is carried too).
    void ReleasePassenger(std::int32_t slot, bool putDown);
};

}  // namespace tessera
