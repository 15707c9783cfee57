#include "ui/frames/frame_tree.h"

#include "ui/frames/layout_frame.h"
#include "ui/frames/pending_layouts.h"

namespace tessera {
namespace {

platform::objects::RefPtr<LayoutFrame> gRoot;

}  // namespace

void StartFrameTree() {
    if (gRoot != nullptr) return;
    const auto root = platform::objects::RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(nullptr, 0, 0));
    SetFrameAbsolutePoint(*root, 0, 0.0f, kInterfaceHeight, false);
    SetFrameAbsolutePoint(*root, 8, kInterfaceWidth, 0.0f, false);
    QueueFrameLayout(*root, true);
    gRoot = root;
}

void StopFrameTree() {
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
