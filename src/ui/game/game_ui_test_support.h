#pragma once
// Test support: the end of a test that made an interface root of its own: the root goes, and the
// frame layer's pending layouts, frames, focus scopes, input state and names are reset.

#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/pending_layouts.h"
#include "ui/game/game_ui.h"

namespace tessera::testing {

inline void ReleaseTestGameUI() {
    ReleaseGameUI();
    ClearPendingLayouts();
    CloseAllFrames();
    ClearFocusScopes();
    ResetFrameInput();
    ResetFrameUpdate();
    ClearNamedFrames();
}

}  // namespace tessera::testing
