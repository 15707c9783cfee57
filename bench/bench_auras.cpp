// Twelve heroes with auras among 1,000 units of one player on the demo map: each Warden keeps its
// warding aura's buff on every unit within 600 of him, refreshing it every 2 seconds and hearing
// each unit that comes within range. Timed is one game second of the whole simulation step (200
// steps of 5 ms); the same world with the auras taken away shows what the rest of the step costs,
// so the difference is what the aura update costs a game second. The outcome counts the units
// that carry the warding buff at the end of a repetition.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "demo_game.h"
#include "shared_fixture.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

constexpr int kUnits = 1000;
constexpr int kHeroes = 12;
constexpr Real kSpacing = 48.0f;
constexpr int kStepsPerGameSecond = 200;
constexpr Real kStepSeconds = 0.005f;
constexpr TypeCode kAuraId = CodeFromString("Awda");
constexpr TypeCode kAuraBuff = CodeFromString("BHad");

class AuraField {
  public:
    explicit AuraField(const bool withAuras) {
        if (!world_.ok()) return;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kUnits))));
        const Real half = kSpacing * static_cast<Real>(side) / 2;
        for (int i = 0; i < kUnits; ++i) {
            Real x = -half + kSpacing * static_cast<Real>(i % side);
            Real y = -half + kSpacing * static_cast<Real>(i / side);
            Real facing = 0;
            // The heroes spread evenly through the block.
            const bool hero = i % (kUnits / kHeroes) == 0 && i / (kUnits / kHeroes) < kHeroes;
            Unit* const unit = CreateUnit(0, CodeFromString(hero ? "Kpal" : "kfot"), x, y, facing, 0, 0, 0);
            if (unit == nullptr) return;
            if (hero && !withAuras)
                RemoveAbility(*unit, FindAbility(*unit, kAuraId, false, true, true, false));
            units_.push_back(unit);
        }
        ok_ = true;
        GameSecond();
    }
    bool ok() const { return ok_; }

    static void GameSecond() {
        for (int step = 0; step < kStepsPerGameSecond; ++step) StepSimulation(kStepSeconds);
    }
    std::size_t Buffed() const {
        std::size_t buffed = 0;
        for (const Unit* const unit : units_)
            buffed += FindAbility(*unit, kAuraBuff, false, true, true, false) != nullptr ? 1 : 0;
        return buffed;
    }

  private:
    bench::DemoWorld world_;
    bool ok_ = false;
    std::vector<Unit*> units_;
};

// One field at a time: the other kind ends the one before it.
AuraField& FieldOf(const bool withAuras) {
    return bench::SharedFixtureFor<AuraField>(withAuras);
}

void BM_AGameSecondOfAThousandUnitsWithTwelveAuras(benchmark::State& state) {
    AuraField& field = FieldOf(state.range(0) != 0);
    if (!field.ok()) {
        state.SkipWithError("the units could not be set up on the demo map");
        return;
    }
    for (auto _ : state) AuraField::GameSecond();
    state.counters["seconds_per_game_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["outcome"] = static_cast<double>(field.Buffed());
}
BENCHMARK(BM_AGameSecondOfAThousandUnitsWithTwelveAuras)
    ->ArgName("auras")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
