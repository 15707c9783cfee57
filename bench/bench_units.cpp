// Units: create, save, load and destroy them, 1,000, 10,000 and 100,000 at a time, so that the
// growth shows, with the time and the bytes per unit (the goal: 10,000 in under 100 ms). Every
// game agent writes one subscription block for each of its 1,024 order ids; the "order_blocks"
// benchmark times that part alone on the smallest game agent ("uref"), and the counters give its
// share of a unit's record.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/types/unit_classes.h"

namespace tessera {
namespace {

namespace po = platform::objects;

constexpr int kUnits = 10000;

struct World {
    World() {
        const ClassBindingList lists[] = {UnitClassBindings()};
        BindAgentClasses(lists);
        CreateTypeRegistry();
        RegisterAgentClasses();
    }
    ~World() {
        DestroyTypeRegistry();
        po::DestroySubscriptionTable();
    }
};

std::vector<Agent*> MakeAgents(TypeCode code, int count) {
    std::vector<Agent*> agents;
    agents.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) agents.push_back(CreateAgent(code));
    return agents;
}

void RemoveAll(std::vector<Agent*>& agents) {
    for (Agent* agent : agents) RemoveAgent(agent);
    agents.clear();
}

void BM_UnitCreateSaveLoadDestroy(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        std::vector<Agent*> units = MakeAgents(kUnitCode, count);
        po::MemoryStream stream;
        for (Agent* unit : units) unit->SaveState(stream);
        bytes = stream.Length();
        std::vector<Agent*> loaded = MakeAgents(kUnitCode, count);
        po::MemoryStream in(stream.Data(), stream.Length());
        for (Agent* unit : loaded) unit->LoadState(in);
        if (in.Failed()) state.SkipWithError("load failed");
        RemoveAll(units);
        RemoveAll(loaded);
    }
    state.counters["units"] = count;
    state.counters["bytes_per_unit"] = static_cast<double>(bytes) / count;
    state.counters["order_block_bytes_per_unit"] = GameAgent::kOrderIdCount * 4.0;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnitCreateSaveLoadDestroy)->Arg(1000)->Arg(kUnits)->Arg(100000)->Unit(benchmark::kMillisecond);

// Each phase alone, on units made once.
void BM_UnitSave(benchmark::State& state) {
    World world;
    std::vector<Agent*> units = MakeAgents(kUnitCode, kUnits);
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        po::MemoryStream stream;
        for (Agent* unit : units) unit->SaveState(stream);
        bytes = stream.Length();
        benchmark::DoNotOptimize(stream.Data());
    }
    RemoveAll(units);
    state.counters["bytes_per_unit"] = static_cast<double>(bytes) / kUnits;
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_UnitSave)->Unit(benchmark::kMillisecond);

void BM_UnitLoad(benchmark::State& state) {
    World world;
    std::vector<Agent*> units = MakeAgents(kUnitCode, kUnits);
    po::MemoryStream stream;
    for (Agent* unit : units) unit->SaveState(stream);
    for (auto _ : state) {
        po::MemoryStream in(stream.Data(), stream.Length());
        for (Agent* unit : units) unit->LoadState(in);
        if (in.Failed()) state.SkipWithError("load failed");
    }
    RemoveAll(units);
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_UnitLoad)->Unit(benchmark::kMillisecond);

void BM_UnitCreateDestroy(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        std::vector<Agent*> units = MakeAgents(kUnitCode, kUnits);
        RemoveAll(units);
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_UnitCreateDestroy)->Unit(benchmark::kMillisecond);

// What the 1,024 order-id blocks cost: the smallest game agent's record is almost only them.
void BM_OrderBlocks(benchmark::State& state) {
    World world;
    std::vector<Agent*> agents = MakeAgents(CodeFromString("uref"), kUnits);
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        po::MemoryStream stream;
        for (Agent* agent : agents) agent->SaveState(stream);
        bytes = stream.Length();
        benchmark::DoNotOptimize(stream.Data());
    }
    RemoveAll(agents);
    state.counters["bytes_per_agent"] = static_cast<double>(bytes) / kUnits;
    state.counters["order_block_bytes"] = GameAgent::kOrderIdCount * 4.0;
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_OrderBlocks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
