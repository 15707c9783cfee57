#pragma once
// A frame over the whole screen that tells its target when the mouse touches the screen's
// edges: an event whose code is the edge bits (1 top, 2 bottom, 4 left, 8 right) and whose data
// is 1 while scrolling there, 0 when it ends. The mouse passes through it.

#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layered_object.h"

namespace tessera {

class EdgeScrollFrame final : public LayeredObject {
  public:
    static constexpr std::uint32_t kTop = 1;
    static constexpr std::uint32_t kBottom = 2;
    static constexpr std::uint32_t kLeft = 4;
    static constexpr std::uint32_t kRight = 8;
    // How near an edge the mouse has to be, in interface units.
    static constexpr float kMarginX = 0.004f;
    static constexpr float kMarginY = 0.004f;

    explicit EdgeScrollFrame(Frame* parent);

    // With a target (a new one replaces the old) the frame follows the mouse.
    void Start(platform::objects::EventListener* target);
    // Stops following; edges in force end with one event.
    void Stop();
    bool following() const { return following_; }
    // The mouse at (x, y) of the frame's rectangle.
    void Track(float x, float y);
    std::uint32_t edgeBits() const { return edgeBits_; }
    // Follows the mouse's last move each frame.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  protected:
    ~EdgeScrollFrame() override = default;

  private:
    void Send(std::uint32_t bits, bool on);

    std::uint32_t edgeBits_ = 0;
    platform::objects::EventListener* target_ = nullptr;
    bool following_ = false;
};

}  // namespace tessera
