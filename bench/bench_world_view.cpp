// The world view's per-frame drawing and picking, and the command card's refresh: one frame of
// layers whose agent list holds 10,000 queued instances; a pick under the cursor over 100 and
// 2,000 instances that all meet the ray, with and without an order being aimed; and the command
// card refreshed for a selection of 12 units that each report ten commands.

#include <benchmark/benchmark.h>

#include <vector>

#include "entry/game_classes.h"
#include "game/game.h"
#include "game/player.h"
#include "model/model_instance_list.h"
#include "model/scene_model_services.h"
#include "object/classes/agent_class_table.h"
#include "object/classes/visible_model.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/units/unit.h"
#include "sim/units/unit_initialisation.h"
#include "ui/game/input/command_card.h"
#include "ui/game/world/world_layers.h"
#include "ui/game/world/world_pick.h"

namespace tessera {
namespace {

// Draws nothing: counts what a device would be handed.
class CountingOutput final : public WorldLayerOutput {
  public:
    explicit CountingOutput(const int queued) : queued_(queued) {}
    void SwitchOffSceneLights() override {}
    void MarkCursorDecal(std::int32_t) override {}
    void SetLightSet(std::int32_t, bool) override { ++switches; }
    void SetStateSet(std::int32_t, bool) override { ++switches; }
    void FlushModelQueues() override { drawn += pending; pending = 0; }
    void TintHighlightList(bool) override {}
    void DrawSky() override {}
    void DrawWorldLayer(std::int32_t) override { ++pending; }
    void DrawList(std::int32_t list) override {
        if (list == 0) pending += queued_;
    }
    void DrawInterfaceOverlays() override {}
    void DrawDebugOverlays() override {}
    void DrawOverlayInstance() override {}
    void DrawCursorDecal(std::int32_t) override {}
    void DrawScreenOverlay() override {}
    long drawn = 0;
    long pending = 0;
    long switches = 0;

  private:
    int queued_;
};

void BM_DrawLayers(benchmark::State& state) {
    CountingOutput out(10000);
    WorldLayerState layers;
    layers.skyShown = true;
    layers.cursorDecal = 0;
    for (auto _ : state) {
        DrawWorldLayers(layers, out);
        benchmark::DoNotOptimize(out.drawn);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DrawLayers);

// Every instance meets the ray, each at its own distance.
class EveryInstanceHit final : public ModelInstanceScene {
  public:
    std::uint32_t HitTest(ModelInstance& instance, const Vector3&, const Vector3&, std::uint32_t,
                          float distances[3]) override {
        const auto at = reinterpret_cast<std::uintptr_t>(&instance);
        distances[0] = distances[1] = distances[2] = static_cast<float>((at >> 4) % 997);
        return 8;
    }
};

std::int32_t GroundAt500(const Vector3&, const Vector3&, float* const distance) {
    *distance = 500.0f;
    return 1;
}

bool EveryOtherValid(const PickRequest&, Widget& widget, const Vector3&) {
    return (widget.Handle().index & 1) != 0;
}

// A game with units that show models and stand in a draw list.
struct PickWorld {
    explicit PickWorld(const int count) {
        BindGameClasses();
        CreateTypeRegistry();
        RegisterAgentClasses();
        StartGame();
        InstallSceneModelServices();
        SetModelInstanceScene(&scene);
        for (int i = 0; i < count; ++i) {
            auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
            unit->SetFlags(unit->Flags() | kAgentFlagSelectable);
            unit->model = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
            units.push_back(unit);
            agents.push_back(unit->Handle());
            list.Collect(*unit->model, 0.0f, nullptr, static_cast<std::int32_t>(agents.size()));
        }
        GetGame()->GetPlayer(0)->GetSelection().Add(units.front()->Handle(), 1);
    }
    ~PickWorld() {
        list.Reset();
        SetModelInstanceScene(nullptr);
        EndGame();
        RemoveSceneModelServices();
        DestroyTypeRegistry();
    }
    EveryInstanceHit scene;
    ModelInstanceList list;
    std::vector<Unit*> units;
    std::vector<ObjectHandle> agents;
};

void BM_PickUnderCursor(benchmark::State& state) {
    PickWorld world(static_cast<int>(state.range(0)));
    const bool aimed = state.range(1) != 0;
    const PickSource source{&world.list, world.agents, &GroundAt500, &EveryOtherValid};
    for (auto _ : state) {
        PickRequest request;
        request.wants = kPickWantsObjects | kPickWantsGround;
        request.targetKind = aimed ? kAimUnit : kPickSortMode1;
        benchmark::DoNotOptimize(PickUnderCursor({0, 0, 1000}, {0, 0, -1000}, request, !aimed, true, source));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PickUnderCursor)->Args({100, 0})->Args({100, 1})->Args({2000, 0})->Args({2000, 1});

// Ten commands from every unit.
class TenCommands final : public CommandReporter {
  public:
    void Report(Unit&, bool subgroup, bool, CommandCard& card) override {
        for (OrderId order = 0xD0100; order < 0xD0100 + 10; ++order) {
            if (card.FindCommand(order) == nullptr) {
                card.AddCommand(order, 0, 0xD0142, 0, static_cast<std::int32_t>(order % 4),
                                static_cast<std::int32_t>(order % 3), "", false);
            }
            card.CountProvider(order, subgroup);
            card.MergeUsable(order, false);
        }
    }
};

void BM_CommandCardRefresh(benchmark::State& state) {
    PickWorld world(12);
    Selection& selection = GetGame()->GetPlayer(0)->GetSelection();
    for (Unit* const unit : world.units) selection.Add(unit->Handle(), 1);
    CommandCard card;
    TenCommands reporter;
    for (auto _ : state) {
        card.Refresh(reporter, false);
        benchmark::DoNotOptimize(card.buttons());
    }
}
BENCHMARK(BM_CommandCardRefresh);

}  // namespace
}  // namespace tessera
