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
void SetLoadingUpdate(void (*update)(float)) {
    static LoadingRefreshHooks hooks;
    hooks.updateFrames = update;
    LoadingRefreshPort::Set(update != nullptr ? &hooks : nullptr);
}

}  // namespace

void StartFrameTree() {
    if (gRoot != nullptr) return;
    const auto root = platform::objects::RefPtr<RootFrame>::Adopt(RootFrame::Create());
    root->Activate();
    // Frames made at start-up anchor to a root whose rectangle is known already.
    ResolvePendingLayouts();
    gRoot = root;
    root->SetAsRoot(true);
    SetLoadingUpdate(UpdateFrameTree);
}

void StopFrameTree() {
    if (GetLoadingRefreshHooks().updateFrames == UpdateFrameTree) SetLoadingUpdate(nullptr);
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
