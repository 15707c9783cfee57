#pragma once
// Keeps the loading screen alive during long loads: every few hundred milliseconds the frame
// runtime is advanced and one frame is drawn. Device calls go through the graphics hooks
// (graphics_hooks.h); frame calls through the port below, which the frame layer installs.

#include <cstdint>

#include "base/port.h"

namespace tessera {

// Defined by the frame layer.
class TextFrame;

class LoadingRefreshHooks {
  public:
    virtual ~LoadingRefreshHooks() = default;
    // Milliseconds now; by default the application clock (GetTimeMs).
    virtual std::uint32_t Now() const;
    // The frame runtime's update by the elapsed time in seconds.
    virtual void UpdateFrames(float /*elapsedSeconds*/) const {}
    // Sets a text frame's text.
    virtual void SetTextFrameText(TextFrame* /*frame*/, const char* /*text*/) const {}
};
// The frame tree installs its update while it exists.
using LoadingRefreshPort = Port<const LoadingRefreshHooks>;
const LoadingRefreshHooks& GetLoadingRefreshHooks();

// Milliseconds to seconds for the frame update.
inline constexpr float kLoadingElapsedScale = 0.001f;

// Sets the frame clock to now; when more than minimumIntervalMs have passed since the last
// refresh and the device can begin a frame, advances the frames by the elapsed time, presents the
// frame and takes the refresh time.
void RefreshLoadingScreen(std::uint32_t minimumIntervalMs);
// Last refresh = now.
void ResetLoadingRefresh();
std::uint32_t GetLastLoadingRefresh();
// The frame SetLoadingText writes to (null: none).
void SetLoadingFrame(TextFrame* frame);
TextFrame* GetLoadingFrame();
void SetLoadingText(const char* text);
// Tests: hooks, frame and refresh time back to their defaults.
void ResetLoadingRefreshState();

}  // namespace tessera
