// Laying out the interface after the screen changes size: a tree of 2,000 frames whose anchors
// chain them to each other and, through the first of each chain, to the root.

#include <benchmark/benchmark.h>

#include "ui/frames/frame.h"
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

}  // namespace
}  // namespace tessera
