#pragma once
// "Aneu" (below "abil"): a building that heroes of any player may use. For each of the twelve
// playing seats it remembers at most one hero standing within its radius (level value 1): a hero
// is taken when it comes into range and its player has none there yet, and dropped when it leaves
// the range, leaves play or changes hands; after a drop the units in range are looked at again a
// moment later, so that another hero waiting there is taken. A registered hero's player shares
// the building. Shops ask it which players may buy and whose hero receives a bought item.
//
// State: the ability's, then the rescan timer and the range listener; fields: the heroes (twelve
// handles, slot i the hero of seat i) and the radius.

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

class Unit;

class AbilityAneu : public AgentClass<AbilityAneu, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aneu");
    static constexpr const char* kClassName = "Aneu";
    static constexpr std::int32_t kSeats = 12;
    // A unit came within the radius; a registered hero left it; the rescan.
    static constexpr std::uint32_t kEventUnitInRange = 0xD01AA;
    static constexpr std::uint32_t kEventHeroOutOfRange = 0xD01CB;
    static constexpr std::uint32_t kEventRescan = 0xD01C1;
    static constexpr Real kRescanDelay = 0.01f;

    // The registered hero of the seat; null for a seat of 12 or more, none registered, or a hero
    // no longer there.
    Unit* GetPlayerHero(std::int32_t player) const;
    // Whether some seat holds a live hero and that seat counts for the player: the player itself,
    // or a seat that shares control of its units with the player.
    bool HasHeroForPlayer(std::int32_t player) const;
    // The seat whose hero receives what the player buys: the player's own hero, else the first
    // seat (0 to 11) sharing control with the player whose hero passes `accepts`; null when none.
    template <typename Accepts>
    Unit* ReceiverFor(std::int32_t player, Accepts accepts) const;

    // The radius from the data, then the ability joins its building and watches the ground
    // around it.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // Seat p takes the unit when it is a hero of a playing seat without one registered here.
    void TakeHero(Unit& unit);
    // The unit's seat lets it go (previousOwner: the seat it was registered under, -1 for its
    // current one); with restart the units in range are looked at again shortly.
    void DropHero(Unit& unit, bool restart, std::int32_t previousOwner);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("heroes", self.heroes);
        v("radius", self.radius);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.rescanTimer);
        v(self.rangeListener);
    }

    CountedArray<AgentHandleField, kSeats> heroes{};
    RealMember radius;
    TimerMember rescanTimer;
    platform::objects::RefPtr<ListenerRef> rangeListener;

  private:
    // A seat that counts for the player: the player itself, or one sharing control with it.
    static bool SeatServes(std::int32_t seat, std::int32_t player);
    void StartListening();
    void StopListening();
    void DropAll();
    // The engine forgets who it reported in range, so that each unit there is reported again.
    void Rescan();
};

// The building's "Aneu", or null.
AbilityAneu* FindHeroRegistry(const Unit& building);

template <typename Accepts>
Unit* AbilityAneu::ReceiverFor(const std::int32_t player, Accepts accepts) const {
    if (Unit* const own = GetPlayerHero(player)) return own;
    for (std::int32_t seat = 0; seat < kSeats; ++seat) {
        if (seat == player || !SeatServes(seat, player)) continue;
        Unit* const hero = GetPlayerHero(seat);
        if (hero != nullptr && accepts(*hero)) return hero;
    }
    return nullptr;
}

}  // namespace tessera
