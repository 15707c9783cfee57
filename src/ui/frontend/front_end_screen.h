#pragma once
// What the front end's screens share: a screen enters by playing its backdrop word's birth on
// background frames 1 and 2 with its stand queued, and fades in over the front end's fade time
// before keys reach it; it leaves by fading out, playing its death on background frame 2 and
// switching rows once that animation ends. Fades, animation ends and clicks arrive at the one
// listener operation with the handler numbers below.

#include <cstdint>
#include <span>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/frame_fader.h"

namespace tessera {

class FrontEndScreen : public LayoutFrame, public platform::objects::EventListener {
  public:
    // Handler numbers of the shared steps; screens number their own from kFirstScreenHandler.
    static constexpr std::int32_t kEnterFaded = 23;
    static constexpr std::int32_t kLeaveAnimated = 24;
    static constexpr std::int32_t kLeaveFaded = 19;
    static constexpr std::int32_t kEntryAnimated = 25;
    static constexpr std::int32_t kFirstScreenHandler = 100;

    FrontEndScreen(Frame* parent, std::uint32_t backdropWord);

    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    int OnChildEvent(FrameEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    void Enter();
    // Enters with other animations on background frames 1 and 2: the entry tokens, the queued
    // ones behind them. With showAfterEntry the screen stays hidden until the entry has played.
    void Enter(std::span<const std::uint32_t> entry, std::span<const std::uint32_t> queued,
               bool showAfterEntry = false);
    void LeaveToRow(int row);
    bool leaving() const { return nextRow_ >= 0; }

  protected:
    ~FrontEndScreen() override = default;
    // A screen's own handler numbers.
    virtual int OnScreenEvent(std::int32_t /*value*/, platform::objects::Event* /*event*/) { return 1; }
    // The leave animation has ended: the default switches to the row.
    virtual void FinishLeaving(int row);
    // The background frame (or kAllBackgroundFrames) whose death the leave waits for.
    void SetLeaveFrames(int index) { leaveFrames_ = index; }

  private:
    void FadeIn();

    std::uint32_t backdropWord_;
    int nextRow_ = -1;
    int leaveFrames_ = 2;
    // While the screen waits hidden for its entry animation: when it shows anyway; else -1.
    float entryDeadline_ = -1.0f;
    FrameFader fader_;
};

}  // namespace tessera
