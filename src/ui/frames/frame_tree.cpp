#include "ui/frames/frame_tree.h"

#include "base/loading_refresh.h"

#include "ui/frames/layout_frame.h"
#include "ui/frames/pending_layouts.h"

namespace tessera {
namespace {

platform::objects::RefPtr<LayoutFrame> gRoot;

// Long loads keep the tree moving through the loading screen's refresh.
void SetLoadingUpdate(void (*update)(float)) {
    LoadingRefreshHooks hooks = GetLoadingRefreshHooks();
    hooks.updateFrames = update;
    SetLoadingRefreshHooks(hooks);
}

}  // namespace

void StartFrameTree() {
    if (gRoot != nullptr) return;
    const auto root = platform::objects::RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(nullptr, 0, 0));
    SetFrameAbsolutePoint(*root, 0, 0.0f, kInterfaceHeight, false);
    SetFrameAbsolutePoint(*root, 8, kInterfaceWidth, 0.0f, false);
    QueueFrameLayout(*root, true);
    gRoot = root;
    SetLoadingUpdate(UpdateFrameTree);
}

void StopFrameTree() {
    if (GetLoadingRefreshHooks().updateFrames == UpdateFrameTree) SetLoadingUpdate(nullptr);
    gRoot = nullptr;
    CloseAllFrames();
    ClearPendingLayouts();
}

LayoutFrame* GetInterfaceRoot() {
    return gRoot.Get();
}

void UpdateFrameTree(float /*elapsedSeconds*/) {
    ResolvePendingLayouts();
    DrainDeferredReleases();
}

}  // namespace tessera
