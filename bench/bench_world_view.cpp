// The world view's per-frame drawing and picking, and the command card's refresh: one frame of
// layers whose agent list holds 10,000 instances, all queued and flushed each frame; a pick under
// the cursor over 100 and 2,000 instances that all meet the ray, with and without an order being
// aimed; the frame's collection of the agents the local player sees, over 200 and 2,000 units
// with the fog on; and the command card refreshed for a selection of 12 units that each report ten
// commands.

#include <benchmark/benchmark.h>

#include <vector>

#include "entry/game_classes.h"
#include "game/game.h"
#include "game/player.h"
#include "game/vision_grid.h"
#include "model/model_instance_list.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_services.h"
#include "object/classes/agent_class_table.h"
#include "object/classes/visible_model.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "ui/frames/frame.h"
#include "ui/game/input/command_card.h"
#include "ui/game/world/world_frame.h"
#include "ui/game/world/world_layers.h"
#include "ui/game/world/world_pick.h"

namespace tessera {
namespace {

// Draws nothing: the models hand what they queue to a counting scene, whose flush walks and
// empties its queue as a device's would.
class CountingScene final : public ModelInstanceScene {
  public:
    void QueueDraw(ModelInstance& instance) override { queued.push_back(&instance); }
    void FlushDraws() override {
        for (const ModelInstance* const instance : queued) drawn += instance != nullptr ? 1 : 0;
        queued.clear();
    }
    std::vector<ModelInstance*> queued;
    long drawn = 0;
};

// The world view's layers drawn from its three draw lists, list 0 holding the queued agents.
class ListOutput final : public WorldLayerOutput {
  public:
    explicit ListOutput(ModelInstanceList& agents) : agents_(agents) {}
    void SwitchOffSceneLights() override {}
    void MarkCursorDecal(std::int32_t) override {}
    void SetLightSet(std::int32_t, bool) override { ++switches; }
    void SetStateSet(std::int32_t, bool) override { ++switches; }
    void FlushModelQueues() override { agents_.Flush(); }
    void TintHighlightList(bool) override {}
    void DrawSky() override {}
    void DrawWorldLayer(std::int32_t) override {}
    void DrawList(std::int32_t list) override {
        if (list == 0) agents_.Draw();
    }
    void DrawInterfaceOverlays() override {}
    void DrawDebugOverlays() override {}
    void DrawOverlayInstance() override {}
    void DrawCursorDecal(std::int32_t) override {}
    void DrawScreenOverlay() override {}
    long switches = 0;

  private:
    ModelInstanceList& agents_;
};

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

// The agents' draw list holds 10,000 instances for the whole run, as a frame's does; each frame
// walks them into the model queues and the flush empties those, so every iteration queues all.
void BM_DrawLayers(benchmark::State& state) {
    constexpr int kQueued = 10000;
    PickWorld world(kQueued);
    CountingScene scene;
    SetModelInstanceScene(&scene);
    ListOutput out(world.list);
    WorldLayerState layers;
    layers.skyShown = true;
    layers.cursorDecal = 0;
    for (auto _ : state) {
        DrawWorldLayers(layers, out);
        benchmark::DoNotOptimize(scene.drawn);
    }
    if (scene.drawn != static_cast<long>(state.iterations()) * kQueued) {
        state.SkipWithError("not every queued entry was drawn");
    }
    SetModelInstanceScene(&world.scene);
    state.SetItemsProcessed(state.iterations() * kQueued);
}
BENCHMARK(BM_DrawLayers);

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

class StandardHost final : public WorldViewHost {
  public:
    bool IsStandardModeCurrent() const override { return true; }
    bool IsReplayWatched() const override { return false; }
};

// Half the units are the local player's, half another player's, on a fog grid that nobody sees
// yet: with the fog on each frame asks the grid for every unit and draws none of them.
void BM_CollectVisibleAgents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PickWorld world(count);
    world.list.Reset();
    for (int i = 0; i < count; ++i) {
        Unit* const unit = world.units[static_cast<std::size_t>(i)];
        unit->ownerIndex = i % 2;
        static_cast<SceneModelInstance*>(unit->model.Get())->SetSharedAdvance(true);
    }
    VisionGrid& vision = GetGame()->Vision();
    vision.SizeToMap(Real(0), Real(0), 64, 64);
    StandardHost host;
    auto view = platform::objects::RefPtr<WorldFrame>::Adopt(WorldFrame::Create(nullptr, &host));
    // The units stand at the origin, inside the camera's ground.
    view->SetVisibleRect({-1024.0f, -1024.0f, 1024.0f, 1024.0f});
    view->CollectVisibleAgents();
    if (view->GetDrawnUnits().size() != static_cast<std::size_t>(count)) {
        state.SkipWithError("with the fog off not every unit was drawn");
    }
    vision.SetFogSwitches(true, false);
    for (auto _ : state) {
        view->CollectVisibleAgents();
        benchmark::DoNotOptimize(view->drawList(0));
    }
    if (!view->GetDrawnUnits().empty()) state.SkipWithError("the fog drew a unit nobody sees");
    state.SetItemsProcessed(state.iterations() * count);
    // The view goes before the game's lights do (a parentless frame stays until it is closed).
    view->Close(true);
    view = nullptr;
    DrainDeferredReleases();
}
BENCHMARK(BM_CollectVisibleAgents)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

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
