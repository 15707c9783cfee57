#pragma once
// The input mode of a frame the game shows over the world and waits on (a script's dialog): while
// the frame is up the interface takes no input, the menu buttons are off and, outside network
// games, the game is paused with the synchronized pause and resume commands. One of the frame's
// two closing events ends the mode.

#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/input_mode.h"

namespace tessera {

class GameUI;

// The shown frame tells its mode that it is done.
inline constexpr std::uint32_t kModalFrameDoneEvent = 0xF0101u;
inline constexpr std::uint32_t kModalFrameCancelledEvent = 0xF0102u;

// What both modal modes do to the console while they hold it: the menu buttons off and the
// cursor in its plain state, its former state saved; and the reverse.
void HoldConsoleForModal(GameUI& root);
void ReleaseConsoleFromModal(GameUI& root);

class ModalFrameMode final : public InputMode, public platform::objects::EventListener {
  public:
    // Whether the game is played over a network; the session's answer unless a test gives one.
    using NetworkTest = bool (*)();
    explicit ModalFrameMode(GameUI& root, NetworkTest isNetworkGame = nullptr);

    // The frame the mode shows; held until another replaces it.
    void SetFrame(LayoutFrame* frame) { frame_ = platform::objects::RefPtr<LayoutFrame>(frame); }
    LayoutFrame* frame() const { return frame_.Get(); }
    bool pausedByInterface() const { return pausedByInterface_; }

    bool Enter() override;
    void Leave() override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    bool IsModal() const override { return true; }
    bool HoldsCameraKeys() const override { return true; }
    bool MayBeStacked() const override { return false; }

  protected:
    ~ModalFrameMode() override;

  private:
    GameUI& root_;
    NetworkTest isNetworkGame_;
    platform::objects::RefPtr<LayoutFrame> frame_;
    bool pausedByInterface_ = false;
    // Input was on when the frame came up: it goes on again when it goes.
    bool inputWasOn_ = false;
};

}  // namespace tessera
