#include "ui/frames/frame_tree.h"

#include "base/loading_refresh.h"

#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/root_frame.h"
#include "ui/frames/pending_layouts.h"

namespace tessera {
namespace {

platform::objects::RefPtr<RootFrame> gRoot;

// Long loads keep the tree moving through the loading screen's refresh.
class TreeRefresh final : public LoadingRefreshHooks {
  public:
    void UpdateFrames(const float elapsedSeconds) const override { UpdateFrameTree(elapsedSeconds); }
};
const TreeRefresh kTreeRefresh;

}  // namespace

void StartFrameTree() {
    if (gRoot != nullptr) return;
    const auto root = platform::objects::RefPtr<RootFrame>::Adopt(RootFrame::Create());
    root->Activate();
    // Frames made at start-up anchor to a root whose rectangle is known already.
    ResolvePendingLayouts();
    gRoot = root;
    root->SetAsRoot(true);
    LoadingRefreshPort::Install(kTreeRefresh);
}

void StopFrameTree() {
    if (&LoadingRefreshPort::Get() == &kTreeRefresh) LoadingRefreshPort::TakeBack();
    ClearCurrentRootFrame();
    gRoot = nullptr;
    ClearPendingLayouts();
    CloseAllFrames();
    ClearFocusScopes();
    ResetFrameInput();
    ResetFrameUpdate();
}

RootFrame* GetInterfaceRoot() {
    return gRoot.Get();
}

void UpdateFrameTree(const float elapsedSeconds) {
    UpdateFrames(elapsedSeconds);
}

}  // namespace tessera
