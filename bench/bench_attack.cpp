// Target acquisition of the attack ability on the demo map: 500 footmen of one player against 500
// of another in one cluster of 1,500 by 1,500, made from the demo data as a game makes them. Each
// unit's acquisition searches its acquisition range and scores every enemy it finds; an idle unit
// does so every 0.5 seconds of game time and an engaged one every second. Reported as searches a
// second and as the cost per unit per second of game time for an idle and an engaged unit; the
// outcome counter sums the handles of the targets found, the same in every run.
//
// Damage over time on the same world: 300 of the footmen carry a damage-over-time buff, and one
// pass ticks all 300 (each tick a hit through the damage rules) and heals the units again.
// Reported in ticks a second.
//
// The neutral units' seek beyond their acquisition range, 1,500 around them: its cost per unit
// per second of game time.
//
// A hit of a large fight: those ticks, with 50 marker buffs created and expired on their carriers
// while the timer queue holds 50,000 entries. Reported in hits a second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "demo_game.h"
#include "entry/game_classes.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "object/typed_ref.h"
#include "platform/objects/event_dispatch.h"
#include "shared_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_queue.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

constexpr int kUnitsPerSide = 500;
constexpr Real kClusterSize = 1500.0f;
// Searches of a unit in a second of game time.
constexpr double kIdleSearchesPerSecond = 2.0;
constexpr double kEngagedSearchesPerSecond = 1.0;

class AcquisitionBench {
  public:
    AcquisitionBench() {
        if (!world_.ok()) return;
        // Two interleaved grids: every footman has enemies all around it.
        const int side = 32;
        const Real spacing = kClusterSize / static_cast<Real>(side);
        for (int i = 0; i < 2 * kUnitsPerSide; ++i) {
            Real x = -kClusterSize / 2 + spacing * static_cast<Real>(i % side);
            Real y = -kClusterSize / 2 + spacing * static_cast<Real>(i / side);
            Real facing = 0;
            Unit* const unit = CreateUnit(i % 2, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
            auto* const attack = unit != nullptr ? dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit)) : nullptr;
            if (attack == nullptr) return;
            // The searches are run by the benchmark alone.
            attack->AttackSuspendAcquire();
            attacks_.push_back(attack);
        }
        ok_ = true;
    }
    bool ok() const { return ok_; }
    const std::vector<AttackAbility*>& attacks() const { return attacks_; }

  private:
    bench::DemoWorld world_;
    bool ok_ = false;
    std::vector<AttackAbility*> attacks_;
};

AcquisitionBench& Bench() {
    return bench::SharedFixture<AcquisitionBench>();
}

void BM_AcquisitionOfAThousandUnitsInOneCluster(benchmark::State& state) {
    AcquisitionBench& bench = Bench();
    if (!bench.ok()) {
        state.SkipWithError("the demo world could not be made");
        return;
    }
    std::uint64_t found = 0;
    for (auto _ : state) {
        for (AttackAbility* const attack : bench.attacks()) {
            if (const Unit* const target = attack->AttackFindTarget(false)) found += target->Handle().index;
        }
    }
    const double searches = static_cast<double>(state.iterations()) * static_cast<double>(bench.attacks().size());
    state.counters["searches/s"] = benchmark::Counter(searches, benchmark::Counter::kIsRate);
    // The time of one search, times the searches of a unit in a second of game time.
    state.counters["idle us/unit/game s"] =
        benchmark::Counter(searches / 1e6 / kIdleSearchesPerSecond,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["engaged us/unit/game s"] =
        benchmark::Counter(searches / 1e6 / kEngagedSearchesPerSecond,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["outcome"] = static_cast<double>(found / state.iterations());
}
BENCHMARK(BM_AcquisitionOfAThousandUnitsInOneCluster)->Unit(benchmark::kMillisecond);

constexpr int kNeutrals = 100;
// Below the acquisition range at which a neutral unit looks beyond it.
constexpr Real kNeutralAcquisition = 200.0f;

// A neutral unit with a short acquisition range also looks 1,500 around it for a unit that could
// not come for it, and walks at it when it finds one. 100 wolves of the neutral player stand along
// the cluster's edge; every footman could walk up to them, so each seek considers every unit
// within 1,500 and finds none (an attack-move it gives is taken back for the next seek). Reported
// as the cost per neutral unit per second of game time (a seek with each idle acquisition, twice a
// second); the outcome counts the seeks that found a unit.
void BM_NeutralSeekBesideTheCluster(benchmark::State& state) {
    AcquisitionBench& bench = Bench();
    if (!bench.ok()) {
        state.SkipWithError("the demo world could not be made");
        return;
    }
    std::vector<std::pair<Unit*, AttackAbility*>> neutrals;
    for (int i = 0; i < kNeutrals; ++i) {
        Real x = kClusterSize / 2 + 200.0f;
        Real y = -kClusterSize / 2 + kClusterSize * static_cast<Real>(i) / kNeutrals;
        Real facing = 0;
        Unit* const unit = CreateUnit(12, CodeFromString("nwlf"), x, y, facing, 0, 0, 0);
        auto* const attack =
            unit != nullptr ? dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit)) : nullptr;
        if (attack == nullptr) {
            state.SkipWithError("no neutral attacker");
            return;
        }
        attack->AttackSuspendAcquire();
        attack->AttackSetAcquireRange(kNeutralAcquisition);
        neutrals.emplace_back(unit, attack);
    }
    std::uint64_t found = 0;
    for (auto _ : state) {
        for (auto& [unit, attack] : neutrals) {
            attack->AttackNeutralSeek();
            if (ResolveOrder(unit->currentOrder) != nullptr) ++found;
            ClearUnitOrders(*unit);
            unit->animationKind = 0;
        }
    }
    const double seeks = static_cast<double>(state.iterations()) * kNeutrals;
    state.counters["us/unit/game s"] = benchmark::Counter(
        seeks / 1e6 / kIdleSearchesPerSecond, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["outcome"] = static_cast<double>(found / state.iterations());
    for (auto& [unit, attack] : neutrals) RemoveAgent(unit);
}
BENCHMARK(BM_NeutralSeekBesideTheCluster)->Unit(benchmark::kMillisecond);

constexpr int kBurningUnits = 300;

// A damage-over-time buff on each of the first 300 footmen, lasting as long as the benchmark.
bool SetBurning(AcquisitionBench& bench, std::vector<BuffBlDT*>& buffs, std::vector<Unit*>& units) {
    for (int i = 0; i < kBurningUnits; ++i) {
        Unit* const unit = bench.attacks()[static_cast<std::size_t>(i)]->OwnerUnitOfAbility();
        auto* const buff = dynamic_cast<BuffBlDT*>(CreateAgentOfClass(CodeFromString("BlDT")));
        if (unit == nullptr || buff == nullptr) return false;
        buff->DotBuffAttach(*unit, nullptr, 1e6f, 1.0f);
        AddAbility(*unit, *buff);
        buffs.push_back(buff);
        units.push_back(unit);
    }
    return true;
}

void BM_ThreeHundredDamageOverTimeTicks(benchmark::State& state) {
    AcquisitionBench& bench = Bench();
    if (!bench.ok()) {
        state.SkipWithError("the demo world could not be made");
        return;
    }
    std::vector<BuffBlDT*> buffs;
    std::vector<Unit*> units;
    if (!SetBurning(bench, buffs, units)) {
        state.SkipWithError("no buff");
        return;
    }
    for (auto _ : state) {
        for (BuffBlDT* const buff : buffs) buff->Tick();
        for (Unit* const unit : units) unit->SetLife(unit->GetLifeMaximum());
    }
    state.counters["ticks/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBurningUnits, benchmark::Counter::kIsRate);
    for (std::size_t i = 0; i < buffs.size(); ++i) RemoveAbility(*units[i], buffs[i]);
}
BENCHMARK(BM_ThreeHundredDamageOverTimeTicks)->Unit(benchmark::kMicrosecond);

constexpr int kMarkerCarriers = 50;
constexpr int kQueuedTimers = 50000;
constexpr Real kMarkerLife = 0.1f;

// One hit of a big fight: the 300 damage-over-time ticks, and 50 marker buffs ("BBAR") put on
// units and expired by their own timers, while 50,000 other timers (about 20 per attacker of a
// large battle) wait in the queue. Reported in hits a second.
void BM_HitsWithMarkerBuffsOnAFullTimerQueue(benchmark::State& state) {
    AcquisitionBench& bench = Bench();
    if (!bench.ok()) {
        state.SkipWithError("the demo world could not be made");
        return;
    }
    std::vector<BuffBlDT*> burns;
    std::vector<Unit*> units;
    if (!SetBurning(bench, burns, units)) {
        state.SkipWithError("no buff");
        return;
    }
    // Far off: none of them fires while the benchmark runs.
    std::vector<std::unique_ptr<TimerMember>> queued;
    queued.reserve(kQueuedTimers);
    for (int i = 0; i < kQueuedTimers; ++i) {
        queued.push_back(std::make_unique<TimerMember>());
        queued.back()->Start(1e5f + static_cast<Real>(i), 0,
                             bench.attacks()[static_cast<std::size_t>(i) % bench.attacks().size()], false,
                             false);
    }
    std::uint64_t expired = 0;
    for (auto _ : state) {
        for (BuffBlDT* const buff : burns) buff->Tick();
        for (int i = 0; i < kMarkerCarriers; ++i) {
            Unit* const carrier = units[static_cast<std::size_t>(kBurningUnits - 1 - i)];
            auto* const marker = dynamic_cast<BuffBBAR*>(CreateAgentOfClass(CodeFromString("BBAR")));
            if (marker == nullptr) {
                state.SkipWithError("no marker buff");
                return;
            }
            marker->BuffAttachTo(*carrier, 1.0f);
            marker->BuffSetExpiry(kMarkerLife, false);
            AddAbility(*carrier, *marker);
        }
        AdvanceFirstClock(kMarkerLife);
        for (Unit* const unit : units) unit->SetLife(unit->GetLifeMaximum());
        expired += kMarkerCarriers;
    }
    state.counters["hits/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["outcome"] = static_cast<double>(expired / state.iterations());
    for (auto& timer : queued) timer->Cancel();
    for (std::size_t i = 0; i < burns.size(); ++i) RemoveAbility(*units[i], burns[i]);
}
BENCHMARK(BM_HitsWithMarkerBuffsOnAFullTimerQueue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
