// Gathering on the demo map: twelve players with a hall, a gold mine and 25 laborers each (300
// workers) that walk to their mine, wait for a shaft, come out with a load, carry it home and go
// back. Timed is the whole simulation step, as the session's clock runs it, over one second of
// game time (200 steps of 5 ms); reported in milliseconds per game second. The outcome counts the
// gold the players were credited in a repetition.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "demo_game.h"
#include "game/game.h"
#include "game/player.h"
#include "shared_fixture.h"
#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr int kPlayers = 12;
constexpr int kWorkersPerPlayer = 25;
constexpr int kColumns = 4;
// Each player's camp: a hall, its mine to the east, the laborers between them.
constexpr Real kCampWidth = 1700.0f;
constexpr Real kCampHeight = 1500.0f;
constexpr Real kMineOffset = 800.0f;
constexpr std::int32_t kPassiveNeutral = 15;
constexpr int kStepsPerSecond = 200;
constexpr Real kStepSeconds = 0.005f;
// The trips are under way, with queues at the mines, before timing begins.
constexpr int kWarmUpSeconds = 20;

class Gathering {
  public:
    Gathering() {
        if (!world_.ok()) return;
        for (int player = 0; player < kPlayers; ++player) {
            const Real x = kCampWidth * static_cast<Real>(player % kColumns - kColumns / 2);
            const Real y = kCampHeight * static_cast<Real>(player / kColumns - 1);
            if (Make(player, "khal", x, y) == nullptr) return;
            Unit* const mine = Make(kPassiveNeutral, "ngol", x + kMineOffset, y);
            if (mine == nullptr) return;
            for (int i = 0; i < kWorkersPerPlayer; ++i) {
                Unit* const worker = Make(player, "kwkr", x + 250.0f + 16.0f * static_cast<Real>(i % 5),
                                          y - 300.0f + 40.0f * static_cast<Real>(i / 5));
                if (worker == nullptr) return;
                OrderTargetArgs args;
                args.target = mine;
                const Vector3 at = mine->position.GetPosition();
                args.x = at.x;
                args.y = at.y;
                QueueUnitOrder(*worker, CreateTargetOrder(AbilityAhrb::kOrderSmart, worker->ownerIndex, args),
                               true, true);
                workers_.push_back(worker);
            }
        }
        ok_ = true;
        for (int i = 0; i < kWarmUpSeconds; ++i) GameSecond();
    }
    bool ok() const { return ok_; }
    std::size_t size() const { return workers_.size(); }

    static void GameSecond() {
        for (int step = 0; step < kStepsPerSecond; ++step) StepSimulation(kStepSeconds);
    }
    static std::int64_t GoldCredited() {
        std::int64_t gold = 0;
        for (int player = 0; player < kPlayers; ++player)
            if (const Player* const p = GetGame()->GetPlayer(player)) gold += p->Stat(kStatGold) / 10;
        return gold;
    }

  private:
    static Unit* Make(const std::int32_t owner, const char* type, Real x, Real y) {
        Real facing = 0;
        return CreateUnit(owner, CodeFromString(type), x, y, facing, 0, 0, 0);
    }

    bench::DemoWorld world_;
    bool ok_ = false;
    std::vector<Unit*> workers_;
};

Gathering& TheGathering() {
    static std::unique_ptr<Gathering> gathering;
    if (gathering == nullptr) {
        gathering = std::make_unique<Gathering>();
        bench::AtBenchmarksEnd([] { gathering.reset(); });
    }
    return *gathering;
}

void BM_ThreeHundredWorkersGathering(benchmark::State& state) {
    Gathering& gathering = TheGathering();
    if (!gathering.ok()) {
        state.SkipWithError("the camps could not be set up on the demo map");
        return;
    }
    std::int64_t gold = 0;
    for (auto _ : state) {
        const std::int64_t before = Gathering::GoldCredited();
        Gathering::GameSecond();
        state.PauseTiming();
        gold += Gathering::GoldCredited() - before;
        state.ResumeTiming();
    }
    state.counters["workers"] = static_cast<double>(gathering.size());
    state.counters["ms_per_game_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1e3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["outcome"] = static_cast<double>(gold) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThreeHundredWorkersGathering)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
