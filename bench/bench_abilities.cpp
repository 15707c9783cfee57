// What a unit's abilities cost the order road and a saved game: a unit with 30 abilities is asked
// for an order none of them knows (the accept pass walks all 30) and for its last ability by code
// (FindAbility walks the list to its end); then 1,000 units with 6 abilities each are counted and
// saved, as a saved game walks them. Reported in passes, searches and abilities per second, and
// in saved bytes per ability.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "entry/game_classes.h"
#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

namespace po = platform::objects;

constexpr OrderId kUnknownOrder = 0xD0300;
constexpr int kAbilitiesOnOneUnit = 30;
constexpr int kSavedUnits = 1000;
constexpr int kAbilitiesPerSavedUnit = 6;

// The order-family bases, each ability with its own data code.
const TypeCode kClasses[] = {CodeFromString("AAbt"), CodeFromString("AAin"), CodeFromString("powr"),
                             CodeFromString("AAsp"), CodeFromString("AAsm"), kAbilityCode};

struct World {
    World() {
        BindGameClasses();
        CreateTypeRegistry();
        RegisterAgentClasses();
        if (StartGame() == nullptr) std::abort();
    }
    ~World() {
        EndGame();
        DestroyTypeRegistry();
        po::DestroySubscriptionTable();
    }

    Unit* UnitWith(int abilities, std::uint32_t firstCode) {
        auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
        if (unit == nullptr) std::abort();
        for (int i = 0; i < abilities; ++i) {
            auto* const ability = dynamic_cast<Ability*>(CreateAgent(kClasses[i % std::size(kClasses)]));
            if (ability == nullptr) std::abort();
            ability->AttachAbilityToOwner(*unit);
            ability->code = firstCode + static_cast<std::uint32_t>(i);
            AddAbility(*unit, *ability);
        }
        units.push_back(unit);
        return unit;
    }

    std::vector<Unit*> units;
};

void BM_OrderPassOverThirtyAbilities(benchmark::State& state) {
    World world;
    Unit* const unit = world.UnitWith(kAbilitiesOnOneUnit, 0x41000000);
    for (auto _ : state) benchmark::DoNotOptimize(CheckOrderWithAbilities(*unit, kUnknownOrder, 0));
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (Unit* const u : world.units) RemoveAllAbilities(*u);
}
BENCHMARK(BM_OrderPassOverThirtyAbilities);

void BM_FindTheLastOfThirtyAbilities(benchmark::State& state) {
    World world;
    Unit* const unit = world.UnitWith(kAbilitiesOnOneUnit, 0x41000000);
    // The first added is the last in the list.
    for (auto _ : state) benchmark::DoNotOptimize(FindAbility(*unit, 0x41000000, false, true, true, false));
    state.counters["searches/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (Unit* const u : world.units) RemoveAllAbilities(*u);
}
BENCHMARK(BM_FindTheLastOfThirtyAbilities);

void BM_SaveSixThousandAbilities(benchmark::State& state) {
    World world;
    for (int u = 0; u < kSavedUnits; ++u) world.UnitWith(kAbilitiesPerSavedUnit, 0x42000000);
    std::vector<Ability*> abilities;
    for (Unit* const unit : world.units) {
        ForEachAbility(*unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            abilities.push_back(static_cast<Ability*>(&agent));
            return true;
        });
    }
    std::uint32_t bytes = 0;
    std::int64_t items = 0;
    for (auto _ : state) {
        po::MemoryStream stream;
        for (Ability* const ability : abilities) {
            items += ability->CountFields(0);
            ability->SaveState(stream);
        }
        bytes = stream.Length();
        benchmark::DoNotOptimize(stream.Data());
    }
    benchmark::DoNotOptimize(items);
    state.counters["abilities/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(abilities.size()), benchmark::Counter::kIsRate);
    state.counters["bytes/ability"] = static_cast<double>(bytes) / static_cast<double>(abilities.size());
    for (Unit* const u : world.units) RemoveAllAbilities(*u);
}
BENCHMARK(BM_SaveSixThousandAbilities)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
