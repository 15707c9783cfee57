#pragma once
// "Acar" (below "powr"): the cargo hold of a transport. Up to eight passengers ride inside, out of
// the world, each marked by an "Acrg" ability that names the transport. A unit told to board is
// first kept in the boarding list (its place reserved while it walks up, through its move
// ability) and taken in when it arrives. Capacity is per-level value 1 (an integer), the range
// within which a unit boards per-level value 8; each unit takes its cargo size of the capacity.
// A hold with an attack-rate step (its cooldown value) lets its owner attack only while it carries
// someone, the faster by the step for each place taken.
// A hold that moves fetches its boarding units itself: its boarding timer sends it to the nearest
// one, whose load ("Aloa") takes it in. Passengers leave through the unload queue, one per tick of
// the unload timer (per-level value 5 apart), in the order they were queued, each at a free spot
// near the transport. A transport leaving play puts every passenger down around it; one that finds
// no room dies with it.
// Field block: the ability base, then the used and reserved capacity, the unload queue length, the
// passengers and the boarding units (eight handles each), and the unload position and mode of each
// passenger slot. State: the ability's, then the boarding and the unload timer, so that a game
// saved while units board or leave goes on doing so.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

// The cargo size of a unit: the one its "Bply" kept from before its change of type, else its
// type's (-1 when the type names none).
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
    static constexpr std::int32_t kStatusNoPlace = 69;
    // The order that puts one passenger down (its target), and the hold's timers' event.
    static constexpr std::uint32_t kOrderUnloadOne = 0xD004F;
    static constexpr std::uint32_t kEventHoldTimer = 0xD01C1;
    // The hold's flag while its unload queue runs.
    static constexpr std::uint32_t kFlagUnloading = 0x200;
    // The per-level value of the time between two put-downs.
    static constexpr std::int32_t kUnloadIntervalSlot = 5;
    // A put-down spot farther than this from the asked point (squared) is no place.
    static constexpr Real kMostPutDownDistanceSquared = 90000.0f;
    // The random stream that scatters units that refuse orders as they are put down.
    static constexpr std::uint32_t kScatterStream = 11;
    // The owner's tasks cut short (a new order): an unload under way is called off.
    static constexpr std::uint32_t kEventTasksAborted = 0xD0144;
    // The unload mode of a worker that goes back to its gathering once put down.
    static constexpr std::int32_t kModeResumeGathering = 0x1;
    // The hold class of a hold that carries the fallen: it alone takes units that are dead.
    static constexpr std::int32_t kHoldClassFallen = 11;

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
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.boardingTimer);
        v(self.unloadTimer);
    }

    // The base's load, then the owner is marked as a unit with a hold and heard when it leaves play.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The owner's mark goes with the hold; passengers still aboard are put down.
    void OnRemoval() override;
    // A transport leaving play (its death, its removal) puts its passengers down around it, killing
    // those that find no room; a passenger dying inside leaves its place; the passengers of a
    // transport that changes hands go with it; the timers fetch boarding units and unload.
    void DeliverEvent(platform::objects::Event& event) override;
    // The hold's own order: one passenger (the target) put down, when there is room for it.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void DeliverOrder(OrderId orderId, Order& order) override;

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
    // The nearest boarding unit the hold may still take (units it may no longer take leave the
    // list), or null.
    Unit* NearestBoarding();

    // Queues the passenger to be put down: false when it is no passenger or already queued.
    bool QueueUnload(Unit& passenger, std::int32_t mode);
    // Queues every passenger that finds room at the transport, in slot order; answers the first
    // refusal (the passengers before it stay queued), else 0. counter (may be null) counts them.
    std::int32_t UnloadAll(std::int32_t mode, std::int32_t* counter);
    // Whether the passenger can be put down at (x, y): 0 with (x, y) moved to the free spot, or
    // kStatusNoPlace. A transport that cannot move puts its passengers down where it is asked;
    // without noLimit the spot must lie within 300 of the point.
    std::int32_t FindPutDownPoint(Unit* passenger, Real& x, Real& y, bool noLimit);
    // The passenger queued first, else the first passenger, else null.
    Unit* FirstToUnload() const;
    bool IsQueued(const Unit& passenger) const;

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
    TimerMember boardingTimer;
    TimerMember unloadTimer;

    // Everyone aboard comes out at once at a free spot around the transport, or, without room,
    // dies there by `hand`'s doing (by the transport's killer's when null).
    void PutEveryoneOut(const Agent* hand);

    // Which kind of hold this is; the plain hold answers 0.
    virtual std::int32_t HoldClass() const { return 0; }

  protected:
    // Whether a unit that takes orders must be able to walk in to be taken.
    virtual bool TakesOnlyWalkers() const { return true; }
    // After a passenger came in (it is counted in usedCapacity), and after one left (it no longer
    // is): holds that show who rides in them follow their passengers here.
    virtual void OnPassengerLoaded(Unit& /*passenger*/) {}
    virtual void OnPassengerLeft(Unit& /*passenger*/) {}

  private:
    // The boarding slot that holds the unit, or -1.
    std::int32_t BoardingSlotOf(const Unit& unit) const;
    void DropBoardingSlot(std::int32_t slot, const Unit& unit);
    // Empties the slot: the passenger is no longer carried and its place is free, and it stands at
    // `at` (the transport's place when null). Put down, it comes back into the world.
    void ReleasePassenger(std::int32_t slot, bool putDown, const Vector2* at = nullptr);
    // Where passengers leave: the transport, or the outermost one carrying it.
    Vector2 ExitPoint() const;
    std::int32_t PassengerSlotOf(const Unit& unit) const;
    void RestartBoardingTimer();
    // The owner's attack follows the used capacity from `before` to `after` (see the class note).
    void FollowCargoWithAttack(std::int32_t before, std::int32_t after);
    // On the hold's coming and going: an owner with an attack-rate step attacks only when loaded.
    void HoldAttackWhileEmpty(bool hold);
    // A put-down passenger takes up its default tasks, and a worker unloaded to go on gathering
    // goes back to its work.
    void AfterPutDown(Unit& passenger, std::int32_t mode);
    // A new order of the owner calls the unload queue off; who is aboard stays.
    void CancelUnload();
    // The timers' work: the next put-down while unloading, else the fetch of the nearest boarding
    // unit.
    void OnHoldTimer();
    void UnloadStep();
    // The transport left play: each passenger comes out at a free spot around it or dies there.
    void EmptyOutOfPlay();
    void PassOnToNewOwner(std::int32_t oldOwner, std::int32_t newOwner);
};

}  // namespace tessera
