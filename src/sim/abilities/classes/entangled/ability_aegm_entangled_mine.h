#pragma once
// "Aegm" (below "Apgm"): the mine of an entangled gold mine. Its workers ride inside the mine's
// hold ("Aenc"), which tells it the share of its room in use: the gold comes in deliveries of its
// load (per-level value 1) at the rate base (per-level value 2) times that share. Only the
// sprites (type "ewsp", race 4) of the mine's player may use it.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/economy/ability_apgm_worked_mine.h"

namespace tessera {

class Unit;

// The worker type and race an entangled mine takes, and its refusals: a worker of another race,
// of another type, of another player.
inline constexpr TypeCode kEntangledMineWorkerType = CodeFromString("ewsp");
inline constexpr std::int32_t kEntangledMineWorkerRace = 4;
inline constexpr std::int32_t kStatusWrongRace = 30;
inline constexpr std::int32_t kStatusWrongWorker = 32;

// 0 when the worker may use the entangled mine, else why not.
std::int32_t CheckEntangledMineUser(const Unit& worker, const Unit& mine);

class AbilityAegm : public AgentClass<AbilityAegm, AbilityApgm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aegm");
    static constexpr const char* kClassName = "Aegm";
    static constexpr std::int32_t kLoadSlot = 1;
    static constexpr std::int32_t kRateSlot = 2;

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // Works the gold mine below from now on, until this mine leaves play.
    void Bind(Unit& goldMine);
    // The gold mine below is free again and stands in the open.
    void FreeCoveredMine();
    std::int32_t CheckMineUser(const Unit& unit) const override;
    // The share of the hold's room in use (0 to 1): the shown rate and the deliveries follow it.
    void SetWorkerShare(Real share);
    Real WorkerShare() const { return workerShare.Value(); }
    // Seconds between two deliveries at the present share; 0 with nobody inside.
    Real DeliveryInterval() const;
    // The load each delivery takes grows by the amount (the upgrades' mine link), never below 0.
    void AddLoadSize(std::int32_t amount);
    void DeliverEvent(platform::objects::Event& event) override;
    void OnPaused() override;
    void OnResumed() override;
    // The gold mine it covered stands in the open again.
    void OnRemoval() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("workerShare", self.workerShare);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.deliveryTimer);
    }

    RealMember workerShare;
    TimerMember deliveryTimer;

  private:
    void FollowShare();
};

}  // namespace tessera
