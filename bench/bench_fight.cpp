// A large fight on the demo map: twelve players' footmen in one block, each unit with footmen of
// other players on every side, so that every unit is engaged from the first steps: acquisition,
// attacks and their missiles, the walking of those that close in, the sight and the fog. Timed is
// the whole simulation step, run as the session's clock runs it: five 5 ms steps a 25 ms slice.
// At 250 and 1,000 units a player (3,000 and 12,000 units); reported as the time a slice takes.
// Units are healed between repetitions (untimed), so that the fight goes on without deaths; the
// outcome counts the units wounded in a repetition.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "demo_game.h"
#include "shared_fixture.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr int kPlayers = 12;
// Four by three players in a repeating tile: a unit's neighbours all belong to other players.
constexpr int kTileColumns = 4;
constexpr int kTileRows = 3;
constexpr Real kSpacing = 48.0f;
constexpr int kStepsPerSlice = 5;
constexpr Real kStepSeconds = 0.005f;
constexpr int kSlicesPerRepetition = 20;
// The fight is under way before timing begins.
constexpr int kWarmUpSlices = 40;

class Fight {
  public:
    explicit Fight(const int unitsPerPlayer) {
        if (!world_.ok()) return;
        const int count = unitsPerPlayer * kPlayers;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const Real half = kSpacing * static_cast<Real>(side) / 2;
        for (int i = 0; i < count; ++i) {
            const int col = i % side;
            const int row = i / side;
            Real x = -half + kSpacing * static_cast<Real>(col);
            Real y = -half + kSpacing * static_cast<Real>(row);
            Real facing = 0;
            const int player = col % kTileColumns + kTileColumns * (row % kTileRows);
            Unit* const unit = CreateUnit(player, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
            if (unit == nullptr) return;
            units_.push_back(unit);
        }
        ok_ = true;
        for (int i = 0; i < kWarmUpSlices; ++i) Slice();
        warmedUpHash_ = Hash();
        Heal();
    }
    bool ok() const { return ok_; }
    std::size_t size() const { return units_.size(); }
    // Every unit's position, life and current order once the fight is under way: a faster step
    // must leave it as it was.
    std::uint32_t warmedUpHash() const { return warmedUpHash_; }

    static void Slice() {
        for (int step = 0; step < kStepsPerSlice; ++step) StepSimulation(kStepSeconds);
    }
    // Back to full life; answers how many had been wounded.
    std::size_t Heal() {
        std::size_t wounded = 0;
        for (Unit* const unit : units_) {
            if (unit->GetLife() >= unit->GetLifeMaximum()) continue;
            ++wounded;
            unit->SetLife(unit->GetLifeMaximum());
        }
        return wounded;
    }

  private:
    // FNV-1a, 32 bits, so that the benchmark's counter shows it exactly.
    std::uint32_t Hash() const {
        std::uint32_t hash = 2166136261u;
        const auto mix = [&hash](const void* data, const std::size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
        };
        for (const Unit* const unit : units_) {
            const Vector3 at = unit->position.GetPosition();
            const Real values[] = {at.x, at.y, at.z, unit->GetLife()};
            mix(values, sizeof values);
            const Order* const order = ResolveOrder(unit->currentOrder);
            const OrderId id = order != nullptr ? order->orderId : 0;
            mix(&id, sizeof id);
        }
        return hash;
    }

    bench::DemoWorld world_;
    bool ok_ = false;
    std::uint32_t warmedUpHash_ = 0;
    std::vector<Unit*> units_;
};

// One game at a time: a fight of another size ends the one before it.
Fight& FightOf(const int unitsPerPlayer) {
    return bench::SharedFixtureFor<Fight>(unitsPerPlayer);
}

void BM_TwelvePlayersFighting(benchmark::State& state) {
    Fight& fight = FightOf(static_cast<int>(state.range(0)));
    if (!fight.ok()) {
        state.SkipWithError("the fight could not be set up on the demo map");
        return;
    }
    std::size_t wounded = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSlicesPerRepetition; ++i) Fight::Slice();
        state.PauseTiming();
        wounded += fight.Heal();
        state.ResumeTiming();
    }
    const double slices = static_cast<double>(state.iterations()) * kSlicesPerRepetition;
    state.counters["units"] = static_cast<double>(fight.size());
    // The inverted rate is the time a slice takes, shown with its own unit (ms, us).
    state.counters["seconds_per_slice"] =
        benchmark::Counter(slices, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["outcome"] = static_cast<double>(wounded / state.iterations());
    state.counters["warmed_up_hash"] = static_cast<double>(fight.warmedUpHash());
}
BENCHMARK(BM_TwelvePlayersFighting)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
