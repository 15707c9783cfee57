#pragma once
// "Agyd" (below the ability root): a building that keeps a ring of corpses around it. Every
// interval (per-level value 1) a corpse of type "ugho" for player 15 is laid at the first free
// place of the ring (per-level value 2 places, at most 10, place s at 2π·s/n, per-level value 4
// from the building) and held there ("Agyc"); a full ring disables the spawner until a corpse
// goes. Markers stand at the places (per-level value 3 from the building). A construction on the
// building holds the spawner while it lasts.
// Field block: the ability base, then the places' corpses, the interval, the distance and the
// number of places. State: the ability's, then the markers and the spawn timer.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAgyd : public AgentClass<AbilityAgyd, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Agyd");
    static constexpr const char* kClassName = "Agyd";
    static constexpr std::int32_t kMaxPlaces = 10;
    static constexpr TypeCode kCorpseType = CodeFromString("ugho");
    static constexpr std::int32_t kCorpsePlayer = 15;
    static constexpr std::uint32_t kSpawnEvent = 0xD01C1;
    // The owner's flags under which it does not spawn (an unfinished body), unless the second is set.
    static constexpr std::uint32_t kOwnerFlagHeld = 0x2000000;
    static constexpr std::uint32_t kOwnerFlagReleased = 0x4000000;
    // A spawner leaving play: its corpses are released without being told back.
    static constexpr std::uint32_t kOwnerFlagLeaving = 0x100;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("corpseSlots", self.corpseSlots);
        v("spawnInterval", self.spawnInterval);
        v("corpseRadius", self.corpseRadius);
        v("maxCorpses", self.maxCorpses);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.markerEffects);
        v(self.spawnTimer);
    }

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnAbilityAdded(const Agent& ability) override;
    void OnAbilityRemoved(const Agent& ability) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // The number of places (0 to 10).
    std::int32_t Places() const;
    // Where place s lies: 2π·s/n around the building at the distance.
    Vector2 PlacePoint(std::int32_t place, Real distance) const;
    // The live corpse of a place, or null.
    Unit* CorpseAt(std::int32_t place) const;
    // A corpse of the ring went: its place is free again.
    void OnCorpseGone(const Unit& corpse);
    void StartSpawnTimer(bool restart);
    void SpawnCorpse();

    CountedArray<AgentHandleField, kMaxPlaces> corpseSlots{};
    RealMember spawnInterval;
    RealMember corpseRadius;
    std::int32_t maxCorpses = 0;
    CountedArray<AgentHandleField, kMaxPlaces> markerEffects{};
    TimerMember spawnTimer;

  private:
    void ShowMarkers(Real distance);
    // The owner left play: no timer, no markers (the corpses hear it themselves).
    void ClearCorpseSpawner();
};

}  // namespace tessera
