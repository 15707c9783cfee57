#pragma once
// The top of a frame tree: a parentless layout frame covering the whole screen that owns the
// frames every interface needs above its ordinary ones: four layers (layer 0 holds the tooltips)
// a model frame showing the cursor model at the mouse, and the message frame. One root frame is the current one.

#include <array>
#include <cstdint>

#include "ui/frames/layer_frame.h"
#include "ui/frames/message_frame.h"
#include "ui/frames/model_frame.h"

namespace tessera {

inline constexpr std::uint32_t kRootTickEvent = 0x40160064u;
inline constexpr int kRootLayerCount = 4;
inline constexpr std::int32_t kRootModelOrder = 10000;
inline constexpr std::int32_t kRootMessageOrder = 500;
inline constexpr float kRootMessageFontHeight = 0.015f;
// Layer 0 (tooltips) sits just under the cursor model; layer 3 under the ordinary frames.
inline constexpr std::array<std::int32_t, kRootLayerCount> kRootLayerOrders = {9900, 9000, 1000, -1000};

// Fired on the root each pass while a handler for it is registered there.
class RootTickEvent : public FrameEvent {
  public:
    RootTickEvent() : FrameEvent(kRootTickEvent) {}
    float elapsedSeconds = 0.0f;
};

class RootFrame;

// Shows the cursor model: mouse-transparent and above every ordinary frame.
class RootModelFrame : public ModelFrame {
  public:
    explicit RootModelFrame(RootFrame& root);
    // None clears the cursor model.
    void SetCursorModel(ModelInstance* instance) { SetModel(instance, kNoModelCamera); }
    // Moves the model to the mouse; false without a model or a current root.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  protected:
    ~RootModelFrame() override = default;
};

class RootFrame : public LayoutFrame {
  public:
    // Holds one reference for the caller.
    static RootFrame* Create();
    RootFrame();

    // Makes this the current root frame and queues its layout.
    void Activate();
    // Ends the current-root role and drops the extra frames; the shown messages are stashed.
    void Detach() override;

    // Made on first use, over the whole screen in the interface's text font; it shows on the
    // messages a root detached before it left on the screen.
    MessageFrame* GetMessageFrame();
    RootModelFrame* GetModelFrame(bool create);
    // Index 0..3; any other index answers none.
    LayerFrame* GetLayer(int index, bool create);

    // The whole screen.
    bool Resolve() override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  protected:
    ~RootFrame() override;

  private:
    void ReleaseExtras();

    platform::objects::RefPtr<MessageFrame> messageFrame_;
    platform::objects::RefPtr<RootModelFrame> modelFrame_;
    std::array<platform::objects::RefPtr<LayerFrame>, kRootLayerCount> layers_;
};

void ClearCurrentRootFrame();
// The current root frame when it is a RootFrame, else none.
RootFrame* GetCurrentRootFrameObject();
// The cursor display: the current root's model frame shows the instance (none clears it);
// nothing happens without a current root frame.
void ShowCursorModel(ModelInstance* instance);

}  // namespace tessera
