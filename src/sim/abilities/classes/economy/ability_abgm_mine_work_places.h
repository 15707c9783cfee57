#pragma once
// "Abgm" (below "Apgm"): a worked mine with up to eight working places in a ring around it. A
// worker that enters takes the free place nearest to it and stands there facing the mine; the
// shown rate follows the share of places in use, and so do the deliveries: while anyone works
// there, a load comes each time the rate has mined it. Per-level values: 1 the load of a
// delivery, 2 the base of the rate (gold a second with every place worked), 3 the number of
// places (at most eight), 4 the ring's radius. Each place shows the ability's effect art, turned
// away from the mine, until the mine goes or its unsummoning buff ends.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "game/simulation_events_sounds.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/economy/ability_apgm_worked_mine.h"

namespace tessera {

class AbilityDataRow;
class PointEffect;
class Unit;
enum class MineSound : std::uint8_t;

class AbilityAbgm : public AgentClass<AbilityAbgm, AbilityApgm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abgm");
    static constexpr const char* kClassName = "Abgm";
    static constexpr std::int32_t kMaxPlaces = 8;
    static constexpr std::int32_t kLoadSlot = 1;
    static constexpr std::int32_t kRateSlot = 2;
    static constexpr std::int32_t kPlacesSlot = 3;
    static constexpr std::int32_t kRadiusSlot = 4;
    // A worker stands this far off its place's point on both axes.
    static constexpr Real kStandOffset = 16.0f;

    struct Place {
        Real x;
        Real y;
        Real facing;
    };

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The load, the rate and the places from the current level's values (places cut to eight).
    void ApplyLevelValues();
    // Place i of the ring around the mine, its facing away from the mine (radians).
    Place PlaceAt(std::int32_t place) const;
    // The places the mine has (at most kMaxPlaces).
    std::int32_t Places() const;
    bool IsFull() const { return workerCount >= Places(); }
    // The worker takes the nearest free place; false when every place is taken.
    bool WorkerEnters(Unit& worker);
    // The worker's place is freed; nothing when no place holds it.
    void WorkerLeaves(const Unit& worker);
    // The place the worker stands at, or -1.
    std::int32_t PlaceOf(const Unit& worker) const;
    // Seconds between two deliveries at the present share of places worked; 0 with nobody there.
    Real DeliveryInterval() const;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnPaused() override;
    void OnResumed() override;
    void OnRemoval() override;
    // The mine's unsummoning buff ("Buns") went: its workers are sent off their places and the
    // places' models go.
    void OnAbilityRemoved(const Agent& ability) override;
    // The model standing at a place, or null.
    const PointEffect* PlaceModel(std::int32_t place) const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("placeCount", self.placeCount);
        v("workerCount", self.workerCount);
        v("ringRadius", self.ringRadius);
        v("placeWorkers", self.placeWorkers);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.deliveryTimer);
        v(self.placeModels);
    }

    std::int32_t placeCount = 0;
    std::int32_t workerCount = 0;
    RealMember ringRadius;
    // The worker standing at each place (empty when free).
    CountedArray<AgentHandleField, kMaxPlaces> placeWorkers;
    TimerMember deliveryTimer;
    // The model shown at each place (empty without art).
    CountedArray<AgentHandleField, kMaxPlaces> placeModels;

  private:
    // The places' models, made anew for the places the mine has now.
    void ShowPlaceModels();
    void RemovePlaceModels();
    // The shown rate and the delivery timer follow the workers present.
    void FollowWorkers();
    // The sound's record for the view, at the mine.
    void TellMineSound(MineSound sound) const;
};

}  // namespace tessera
