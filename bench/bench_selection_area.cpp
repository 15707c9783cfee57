// The selection area of a running game on the demo data: the panel filled afresh for a group of
// 12 selected units, and for one unit's card with its bars and stat frames; then one interface
// pass of the whole frame tree with the 12 units selected and the hero bar holding five heroes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "demo_game.h"
#include "game/selection.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_update.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/panels/unit_list_panel.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// A single-player game on the demo map with its interface, as the program starts one.
class RunningGame {
  public:
    bool ok() const { return game_.ok(); }
    static void Frames(const int count) { bench::DemoSinglePlayerGame::Frames(count); }
    Unit* Make(const char* type, const float dx, const float dy) {
        const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
        Real x = 0.5f * (box.minX + box.maxX) + dx;
        Real y = 0.5f * (box.minY + box.maxY) + dy;
        Real facing = 0;
        return CreateUnit(0, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    // Twelve units of three kinds selected through the selection controller, and five heroes.
    bool SelectTwelve() {
        std::vector<Unit*> units;
        const char* const kinds[] = {"kfot", "karc", "kwar"};
        for (int i = 0; i < 12; ++i)
            units.push_back(
                Make(kinds[i % 3], 60.0f * static_cast<float>(i % 6), 60.0f * static_cast<float>(i / 6)));
        for (int i = 0; i < 5; ++i) Make("Kpal", 60.0f * static_cast<float>(i), -200.0f);
        Frames(10);
        GetGameUI()->input().selectionController().SelectUnits(units, false, true);
        for (int i = 0; i < 100 && LocalSelection()->Count() != 12; ++i) Frames(1);
        Frames(15);
        return LocalSelection()->Count() == 12;
    }

  private:
    bench::DemoSinglePlayerGame game_;
};

QueuePanel* Panel() {
    return dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
}

void BM_GroupOfTwelveRefresh(benchmark::State& state) {
    RunningGame game;
    if (!game.ok() || !game.SelectTwelve() || Panel() == nullptr) {
        state.SkipWithError("no running game");
        return;
    }
    const Selection& selection = *LocalSelection();
    for (auto _ : state) Panel()->Refresh(selection);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GroupOfTwelveRefresh)->Unit(benchmark::kMicrosecond);

void BM_UnitCardRefresh(benchmark::State& state) {
    RunningGame game;
    if (!game.ok() || !game.SelectTwelve() || Panel() == nullptr) {
        state.SkipWithError("no running game");
        return;
    }
    Selection one;
    one.Add(LocalSelection()->FirstUnit(), 0);
    for (auto _ : state) Panel()->Refresh(one);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnitCardRefresh)->Unit(benchmark::kMicrosecond);

void BM_InterfacePassWithTwelveSelected(benchmark::State& state) {
    RunningGame game;
    if (!game.ok() || !game.SelectTwelve()) {
        state.SkipWithError("no running game");
        return;
    }
    for (auto _ : state) UpdateFrames(0.02f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterfacePassWithTwelveSelected)->Unit(benchmark::kMicrosecond);

// The idle workers' button counting its listed units once per frame, over 200 workers.
void BM_UnitListRefreshOver200Units(benchmark::State& state) {
    RunningGame game;
    UnitListPanel* const list = GetGameUI() != nullptr ? GetGameUI()->panels().unitList() : nullptr;
    if (!game.ok() || list == nullptr) {
        state.SkipWithError("no running game");
        return;
    }
    for (int i = 0; i < 200; ++i) {
        Unit* const worker =
            game.Make("kwkr", 30.0f * static_cast<float>(i % 20), 30.0f * static_cast<float>(i / 20));
        if (worker == nullptr) {
            state.SkipWithError("no worker made");
            return;
        }
        list->UpdateUnit(*worker, false);
    }
    for (auto _ : state) list->Refresh();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_UnitListRefreshOver200Units)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
