// Laying out the interface after the screen changes size: a tree of 2,000 frames whose anchors
// chain them to each other and, through the first of each chain, to the root. The interface's
// per-frame pass over that tree (layout and update), and routing mouse moves through a tree
// eight frames deep.

#include <benchmark/benchmark.h>

#include "ui/frames/frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/pending_layouts.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr int kPanels = 20;
constexpr int kFramesPerPanel = 99;

// Panels in a row from the root's right edge leftwards, each with a column of frames hanging
// from it, every frame anchored to the one above.
RefPtr<LayoutFrame> BuildTree() {
    auto root = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(nullptr, 0, 0));
    SetFrameAbsolutePoint(*root, 0, 0.0f, 0.6f, false);
    SetFrameAbsolutePoint(*root, 8, 0.8f, 0.0f, true);
    LayoutFrame* previousPanel = nullptr;
    for (int p = 0; p < kPanels; ++p) {
        LayoutFrame* const panel = LayoutFrame::Create(root.Get(), 0, p);
        if (previousPanel == nullptr) {
            SetFramePoint(*panel, 2, *root, 2, -0.01f, -0.01f, false);
        } else {
            SetFramePoint(*panel, 2, *previousPanel, 0, -0.001f, 0.0f, false);
        }
        SetFrameWidth(*panel, 0.035f);
        SetFrameHeight(*panel, 0.005f);
        LayoutFrame* above = panel;
        for (int f = 0; f < kFramesPerPanel; ++f) {
            LayoutFrame* const frame = LayoutFrame::Create(panel, 0, f);
            SetFramePoint(*frame, 0, *above, 6, 0.0f, -0.0005f, false);
            SetFramePoint(*frame, 2, *above, 8, 0.0f, -0.0005f, false);
            SetFrameHeight(*frame, 0.005f);
            above = frame;
            frame->Release();
        }
        previousPanel = panel;
        panel->Release();
    }
    ResolvePendingLayouts();
    return root;
}

void BM_LayoutAfterRootResize(benchmark::State& state) {
    RefPtr<LayoutFrame> root = BuildTree();
    float width = 0.8f;
    for (auto _ : state) {
        width = width == 0.8f ? 0.7f : 0.8f;
        SetFrameAbsolutePoint(*root, 8, width, 0.0f, true);
        ResolvePendingLayouts();
        benchmark::ClobberMemory();
    }
    if (PendingLayoutCount() != 0) state.SkipWithError("layouts were left pending");
    state.SetItemsProcessed(state.iterations() * (kPanels * (kFramesPerPanel + 1)));
    root = nullptr;
    CloseAllFrames();
    ClearPendingLayouts();
}
BENCHMARK(BM_LayoutAfterRootResize);

void StopTree(RefPtr<LayoutFrame>& root) {
    SetCurrentRootFrame(nullptr);
    root = nullptr;
    ClearPendingLayouts();
    CloseAllFrames();
    ResetFrameInput();
    ResetFrameUpdate();
}

// One interface pass per drawn frame: pending layouts, releases, the update walk and the hit test
// of the last mouse position.
void BM_RootLayoutAndUpdatePerFrame(benchmark::State& state) {
    RefPtr<LayoutFrame> root = BuildTree();
    SetCurrentRootFrame(root.Get());
    root->SetAsRoot(true);
    FrameMouseEvent move(kMouseMoveEvent);
    move.x = 0.78f;
    move.y = 0.55f;
    DispatchFrameEvent(move);
    for (auto _ : state) {
        UpdateFrames(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kPanels * (kFramesPerPanel + 1)));
    StopTree(root);
}
BENCHMARK(BM_RootLayoutAndUpdatePerFrame);

constexpr int kRoutingDepth = 8;
constexpr int kRoutingMoves = 10000;

// Eight nested frames, each with three siblings beside it, and 10,000 moves across them, each
// followed by the hit test that finds the hovered frame.
void BM_RouteMouseMovesEightDeep(benchmark::State& state) {
    auto root = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(nullptr, 0, 0));
    SetFrameAbsolutePoint(*root, 0, 0.0f, 0.6f, false);
    SetFrameAbsolutePoint(*root, 8, 0.8f, 0.0f, true);
    SetCurrentRootFrame(root.Get());
    root->SetAsRoot(true);
    LayoutFrame* parent = root.Get();
    for (int depth = 0; depth < kRoutingDepth; ++depth) {
        LayoutFrame* next = nullptr;
        for (int sibling = 0; sibling < 4; ++sibling) {
            LayoutFrame* const frame = LayoutFrame::Create(parent, 0, sibling);
            SetFrameAllPoints(*frame, *parent, false);
            SetFramePoint(*frame, 0, *parent, 0, 0.01f, -0.01f, false);
            SetFramePoint(*frame, 8, *parent, 8, sibling == 0 ? -0.01f : -0.3f, 0.01f, true);
            if (sibling == 0) next = frame;
            frame->Release();
        }
        parent = next;
    }
    ResolvePendingLayouts();
    FrameMouseEvent move(kMouseMoveEvent);
    for (auto _ : state) {
        for (int i = 0; i < kRoutingMoves; ++i) {
            move.x = 0.1f + 0.6f * static_cast<float>(i % 100) / 100.0f;
            move.y = 0.1f + 0.4f * static_cast<float>(i / 100) / 100.0f;
            DispatchFrameEvent(move);
            SetHoveredFrame(FindFrameAt(*root, move));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRoutingMoves);
    StopTree(root);
}
BENCHMARK(BM_RouteMouseMovesEightDeep);

}  // namespace
}  // namespace tessera
