#pragma once
// Test support: a test's own interface root. The test owns the interface that makes it; its end
// drops the root and resets the frame layer's pending layouts, frames, focus scopes, input state
// and names.

#include <memory>

#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/pending_layouts.h"
#include "ui/game/game_test_clock.h"
#include "ui/game/game_ui.h"

namespace tessera::testing {

// Made by Open on the test clock; Close ends the interface and the frame layer's state with it.
class TestGameInterface {
  public:
    ~TestGameInterface() { Close(); }

    // A fresh root, current at once; null while another interface lives.
    GameUI* Open() {
        interface_ = GameInterface::Open(&TestClock);
        return interface_ != nullptr ? &interface_->root() : nullptr;
    }
    // Only the interface goes; the frame layer's state stays (a test opening again).
    void End() { interface_.reset(); }
    void Close() {
        End();
        ClearPendingLayouts();
        CloseAllFrames();
        ClearFocusScopes();
        ResetFrameInput();
        ResetFrameUpdate();
        ClearNamedFrames();
    }

  private:
    std::unique_ptr<GameInterface> interface_;
};

}  // namespace tessera::testing
