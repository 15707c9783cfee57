#pragma once
// The small window in which a map shows a countdown: a title over the time a timer has left, as
// hours, minutes and seconds, read again on an interval while the window is bound. The window
// reads a timer's time left through the timer source a running game installs; without one a
// bound window shows no time.

#include <cstdint>
#include <string>

#include "base/port.h"
#include "base/real.h"
#include "object/object_handle.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class TextFrame;

namespace timer_window_names {
inline constexpr const char* kDefinition = "TimerWindow";
inline constexpr const char* kBackdrop = "TimerWindowBackdrop";
inline constexpr const char* kTitle = "TimerWindowTitle";
inline constexpr const char* kTime = "TimerWindowTime";
// Three %s: hours, then minutes and seconds with two digits each.
inline constexpr const char* kTimeFormat = "TimerWindowTimeFormat";
}  // namespace timer_window_names

// What the window asks of the timers: the defaults know none.
class TimerRemainingSource {
  public:
    virtual ~TimerRemainingSource() = default;
    // The seconds a timer has left; false when the handle names no live timer.
    virtual bool Remaining(const ObjectHandle& /*timer*/, Real& /*seconds*/) const { return false; }
};
using TimerRemainingPort = Port<TimerRemainingSource>;

// The time text of the seconds left at the scale: whole seconds rounded to the nearest, split
// into hours, minutes and seconds and put into the format; empty for no time left.
std::string CountdownText(Real seconds, float scale, const std::string& format);

class TimerWindow final : public LayoutFrame {
  public:
    static constexpr float kRefreshInterval = 0.1f;
    static constexpr std::size_t kMaxTitleLength = 1024;
    static constexpr std::size_t kMaxTimeLength = 100;

    explicit TimerWindow(Frame* parent);

    // The backdrop, the title and the time are required.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Detach() override;

    // Binds the window to the timer and shows its time; none unbinds it and empties the time.
    void SetTimer(const ObjectHandle& timer);
    bool bound() const { return bound_; }
    void SetTitle(const char* text);
    std::string GetTitleText() const;
    std::string GetTimeText() const;
    void SetTitleColour(std::uint32_t colour);
    void SetTimeColour(std::uint32_t colour);
    void SetTimeScale(float scale) { scale_ = scale; }
    float GetTimeScale() const { return scale_; }
    // Reads the timer and writes its time.
    void UpdateTime();

  private:
    ~TimerWindow() override = default;

    LayoutFrame* backdrop_ = nullptr;
    TextFrame* title_ = nullptr;
    TextFrame* time_ = nullptr;
    ObjectHandle timer_;
    bool bound_ = false;
    float scale_ = 1.0f;
    float countdown_ = 0.0f;
};

}  // namespace tessera
