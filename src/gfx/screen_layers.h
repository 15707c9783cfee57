#pragma once
// Frame rendering: each draw event begins a frame on the device, draws the screen layers from back
// to front with their own viewport and projection, handles a pending screenshot and presents.
//
// A screen layer is a rectangle of the window (fractions 0 to 1, y growing upward, so `top` holds
// the lower edge) with a priority (larger is further back) and a draw callback. An opaque layer
// hides what lies behind it: a layer's visible rectangle is what the layers in front leave of the
// window. Inside a layer the default drawing space is 0 to 0.8 wide and 0 to 0.6 high.

#include <cstdint>

#include "base/port.h"
#include "platform/objects/ref_object.h"

namespace tessera {

namespace platform::objects {
class Event;
}

struct LayerRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const LayerRect&) const = default;
};

// Layer flags.
inline constexpr std::uint32_t kLayerTransparent = 0x1;
// The visible rectangle is both the viewport and the orthographic space.
inline constexpr std::uint32_t kLayerOwnProjection = 0x2;
// The viewport covers the whole window (the space stays the default one without kLayerOwnProjection).
inline constexpr std::uint32_t kLayerFullWindowViewport = 0x4;

// (user data, layer rectangle, visible rectangle, seconds since the last drawn frame).
using ScreenLayerCallback = void (*)(void* userData, const LayerRect& layer, const LayerRect& visible,
                                     float elapsedSeconds);

class ScreenLayer : public platform::objects::RefObject {
  public:
    ScreenLayer(const LayerRect& rect, std::uint32_t flags, float priority, void* userData,
                ScreenLayerCallback callback);

    const LayerRect& rect() const { return rect_; }
    const LayerRect& visible() const { return visible_; }
    std::uint32_t flags() const { return flags_; }
    float priority() const { return priority_; }

  protected:
    // Unlinks the layer from the list.
    ~ScreenLayer() override;

  private:
    friend void SetScreenLayerRect(ScreenLayer* layer, const LayerRect& rect);
    friend void SetScreenLayerFlags(ScreenLayer* layer, std::uint32_t flags);
    friend int RenderFrame(std::int32_t value, platform::objects::Event* event);

    LayerRect rect_;
    LayerRect visible_;
    std::uint32_t flags_;
    float priority_;
    void* userData_;
    ScreenLayerCallback callback_;
};
using ScreenLayerRef = platform::objects::RefPtr<ScreenLayer>;

// The whole window.
inline constexpr LayerRect kDefaultLayerRect{0.0f, 0.0f, 1.0f, 1.0f};

// Adds a layer before the first one whose priority is not greater (so among equal priorities the
// newest is in front). A null rectangle takes kDefaultLayerRect. Releasing the last reference
// removes the layer.
ScreenLayerRef AddScreenLayer(const LayerRect* rect, std::uint32_t flags, float priority, void* userData,
                              ScreenLayerCallback callback);
void SetScreenLayerRect(ScreenLayer* layer, const LayerRect& rect);
std::uint32_t GetScreenLayerFlags(const ScreenLayer* layer);
void SetScreenLayerFlags(ScreenLayer* layer, std::uint32_t flags);
std::size_t GetScreenLayerCount();

// The draw event's handler (it may also be called directly); always answers 1.
int RenderFrame(std::int32_t value, platform::objects::Event* event);
// Event 5: adds the elapsed seconds to the accumulator every layer of the next drawn frame gets.
int AccumulateFrameTime(std::int32_t value, platform::objects::Event* event);
// Event 9: the screenshot key's message asks for a screenshot at the next frame.
int ScreenshotKeyHandler(std::int32_t value, platform::objects::Event* event);
// The three handlers (events 5, 9 and the draw event) in the library's event table.
void RegisterDisplayHandlers();
void UnregisterDisplayHandlers();

// The flag every PresentFrame of RenderFrame gets.
void SetPresentFinishFlag(int flag);
int GetPresentFinishFlag();
// The text shown for 64 frames after a screenshot was saved (up to 259 characters kept).
void SetScreenshotMessage(const char* text);

// Draws the screenshot message: (text, x, y, height, ARGB colour) in screen units. The default
// fonts register theirs while they exist (gfx/text/default_fonts.h); without one the message is
// not drawn (its countdown still runs).
class ScreenshotMessageDrawing {
  public:
    virtual ~ScreenshotMessageDrawing() = default;
    virtual void Draw(const char* /*text*/, float /*x*/, float /*y*/, float /*height*/,
                      std::uint32_t /*argb*/) const {}
};
using ScreenshotMessagePort = Port<const ScreenshotMessageDrawing>;

// Writes the device's captured frame as a TGA file into the screenshots folder of the user's data
// folder under the next free number; false without pixels, without a data folder (no HOME) or when
// the file cannot be written.
bool SaveScreenshot();
// The path of the last saved screenshot; empty when none was saved.
const char* GetLastScreenshotPath();

float GetAccumulatedFrameTime();
bool IsScreenshotPending();
int GetScreenshotMessageCountdown();
// Frames RenderFrame began (drawn or not) since the reset.
std::uint32_t GetRenderedFrameCount();
// Forgets the accumulator, the screenshot and message state and the counters (the layers stay:
// their owners release them).
void ResetDisplayState();

}  // namespace tessera
