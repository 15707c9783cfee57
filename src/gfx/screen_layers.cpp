/*
 * Runs the display side of a frame from one shared state that three event handlers work on:
 * elapsed time is added up, a key message raises the screenshot request, and the draw event
 * consumes both. RenderFrame goes through the layer list twice, from the front to work out what
 * each layer can still show, then from the back to draw. The list holds plain pointers; the
 * references handed out by AddScreenLayer own the layers, and a dying layer takes itself off the
 * list. The state has no lock, so these functions belong on one thread.
 */
#include "gfx/screen_layers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/step_trace.h"
#include "base/tga_writer.h"
#include "gfx/device_facade.h"
#include "gfx/gfx_names.h"
#include "gfx/view_matrices.h"
#include "platform/app/application.h"
#include "platform/app/windows.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/frame_timing.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "platform/support/user_folders.h"

namespace tessera {
namespace {

namespace objects = platform::objects;

constexpr std::size_t kMessageSize = 260;
constexpr int kMessageFrames = 64;
constexpr float kMessageHeight = 0.02f;
// Yellow; the alpha byte comes from the countdown.
constexpr std::uint32_t kMessageRgb = 0x00FFFF00u;
// The default drawing space of a layer and the depth of every layer's projection.
constexpr float kSpaceWidth = 0.8f;
constexpr float kSpaceHeight = 0.6f;
constexpr float kSpaceDepth = 500.0f;
// Screenshot file numbers tried before giving up.
constexpr int kScreenshotNumberLimit = 10000;

struct DisplayState {
    // Back (largest priority) first. The layers unlink themselves when they go.
    std::vector<ScreenLayer*> layers;
    // Grows over frames that could not be drawn and returns to 0 only after a present or a reset.
    float accumulatedSeconds = 0.0f;
    bool screenshotPending = false;
    int messageCountdown = 0;
    std::string messageText;
    int finishFlag = 0;
    std::uint32_t renderedFrames = 0;
    std::string lastScreenshot;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// The negated comparisons make a rectangle with a NaN edge count as empty, like one without area
// or with swapped edges.
bool IsEmpty(const LayerRect& r) {
    return !(r.right > r.left) || !(r.bottom > r.top);
}

// Rectangles that do not meet give swapped edges, not zeros: 0 to 0.4 with 0.6 to 1 yields left
// 0.6 and right 0.4. Test the result with IsEmpty.
LayerRect Intersect(const LayerRect& a, const LayerRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The part of the window no layer in front has covered, as disjoint rectangles.
class Region {
  public:
    Region() : pieces_{LayerRect{0.0f, 0.0f, 1.0f, 1.0f}} {}

    // The box around the pieces can include covered parts: a hole from 0.25 to 0.75 in the middle
    // still gives the whole window. With no pieces left it is all zeros, which makes the visible
    // rectangle of the layers further back empty.
    LayerRect Bounds() const {
        if (pieces_.empty()) return {};
        LayerRect box = pieces_.front();
        for (const LayerRect& p : pieces_) {
            box = {std::min(box.left, p.left), std::min(box.top, p.top), std::max(box.right, p.right),
                   std::max(box.bottom, p.bottom)};
        }
        return box;
    }

    // Cutting 0.25 to 0.75 in both directions out of the whole window leaves four pieces: strips 0
    // to 0.25 and 0.75 to 1 at full height, and two blocks between them. The pieces share edges
    // but no area. A cut over a whole piece leaves four empty parts, so the piece disappears.
    void Subtract(const LayerRect& cut) {
        std::vector<LayerRect> kept;
        for (const LayerRect& p : pieces_) {
            const LayerRect overlap = Intersect(p, cut);
            if (IsEmpty(overlap)) {
                kept.push_back(p);
                continue;
            }
            // Left and right strips at full height, then below and above the cut between them.
            const LayerRect parts[] = {{p.left, p.top, overlap.left, p.bottom},
                                       {overlap.right, p.top, p.right, p.bottom},
                                       {overlap.left, p.top, overlap.right, overlap.top},
                                       {overlap.left, overlap.bottom, overlap.right, p.bottom}};
            for (const LayerRect& part : parts) {
                if (!IsEmpty(part)) kept.push_back(part);
            }
        }
        pieces_ = std::move(kept);
    }

  private:
    std::vector<LayerRect> pieces_;
};

void RunMessageStep() {
    DisplayState& state = State();
    if (state.messageCountdown == 0) return;
    // The alpha is four times the countdown, held to one byte: 64 gives 256 and so 0, 63 gives 252
    // and 1 gives 4. The text therefore fades from the second step on.
    const std::uint32_t alpha = static_cast<std::uint32_t>(4 * state.messageCountdown) & 0xFFu;
    ScreenshotMessagePort::Get().Draw(state.messageText.c_str(), 0.0f, 0.0f, kMessageHeight,
                                      alpha << 24 | kMessageRgb);
    --state.messageCountdown;
}

void DrawLayer(ScreenLayer& layer, const LayerRect& visible, const std::uint32_t flags, const float elapsed,
               void* const userData, const ScreenLayerCallback callback) {
    if ((flags & kLayerFullWindowViewport) != 0) {
        SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    } else {
        SetViewport(visible.left, visible.right, visible.top, visible.bottom, 0.0f, 1.0f);
    }
    const Matrix4 identity = Matrix4::Identity();
    // Reset for each layer, so that matrices set by one callback do not carry over to the next.
    SetWorldMatrix(identity);
    SetViewMatrix(identity);
    Matrix4 projection;
    // This sets the viewport again, so kLayerOwnProjection wins when both flags are set. Without
    // it the full 0.8 by 0.6 space is fitted into the viewport, however small the visible part is.
    if ((flags & kLayerOwnProjection) != 0) {
        SetViewport(visible.left, visible.right, visible.top, visible.bottom, 0.0f, 1.0f);
        OrthoMatrix(projection, visible.left, visible.right, visible.top, visible.bottom, 0.0f, kSpaceDepth);
    } else {
        OrthoMatrix(projection, 0.0f, kSpaceWidth, 0.0f, kSpaceHeight, 0.0f, kSpaceDepth);
    }
    SetProjectionMatrix(projection);
    if (callback != nullptr) callback(userData, layer.rect(), visible, elapsed);
}

// In the user's data folder: the data folder may be shared or read-only.
std::string ScreenshotFolder() {
    const std::string folder = platform::support::UserDataFolder();
    return folder.empty() ? std::string() : folder + "/" + gfx_names::kScreenshotFolder;
}

// The first unused numbered name in the folder.
std::string NextScreenshotPath(const std::string& folder) {
    for (int n = 1; n < kScreenshotNumberLimit; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%04d%s", gfx_names::kScreenshotPrefix, n,
                      gfx_names::kScreenshotExtension);
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code error;
        // An error from the lookup counts as a name that cannot be used, so an unreadable folder
        // ends in the empty path after the last number, 9999. Gaps are filled: with 0001 and 0003
        // present, 0002 is next.
        if (!std::filesystem::exists(path, error) && !error) return path.string();
    }
    return {};
}

}  // namespace

ScreenLayer::ScreenLayer(const LayerRect& rect, const std::uint32_t flags, const float priority,
                         void* const userData, const ScreenLayerCallback callback)
    : rect_(rect), flags_(flags), priority_(priority), userData_(userData), callback_(callback) {}

ScreenLayer::~ScreenLayer() {
    std::erase(State().layers, this);
}

ScreenLayerRef AddScreenLayer(const LayerRect* const rect, const std::uint32_t flags, const float priority,
                              void* const userData, const ScreenLayerCallback callback) {
    ScreenLayerRef layer(
        new ScreenLayer(rect != nullptr ? *rect : kDefaultLayerRect, flags, priority, userData, callback));
    // The list runs from back to front. Adding priority 3 to 5, 3, 1 inserts at index 1, before
    // the existing 3, so the new layer is drawn earlier and lies behind its equal.
    std::vector<ScreenLayer*>& layers = State().layers;
    const auto at = std::find_if(layers.begin(), layers.end(), [priority](const ScreenLayer* other) {
        return !(other->priority() > priority);
    });
    layers.insert(at, layer.Get());
    return layer;
}

// The visible rectangle follows at the start of the next frame. When a callback calls this, layers
// still to be drawn get the new rectangle together with the old visible one.
void SetScreenLayerRect(ScreenLayer* const layer, const LayerRect& rect) {
    if (layer != nullptr) layer->rect_ = rect;
}

std::uint32_t GetScreenLayerFlags(const ScreenLayer* const layer) {
    return layer != nullptr ? layer->flags() : 0;
}

void SetScreenLayerFlags(ScreenLayer* const layer, const std::uint32_t flags) {
    if (layer != nullptr) layer->flags_ = flags;
}

std::size_t GetScreenLayerCount() {
    return State().layers.size();
}

int RenderFrame(std::int32_t /*value*/, objects::Event* /*event*/) {
    DisplayState& state = State();
    ++state.renderedFrames;
    platform::app::SetFrameClock(platform::app::GetTimeMs());
    if (BeginFrame() == 0) {
        // A lost device or a minimised window: the time keeps adding up for the next drawn frame.
        objects::NotifyFrameDrawing(0);
        return 1;
    }
    objects::NotifyFrameDrawing(1);

    Region uncovered;
    // Starts at the front, and cuts an opaque layer out only after its own visible part is known,
    // or it would hide itself. With an opaque front layer over the left half, a full-window layer
    // behind it gets 0.5 to 1 in x.
    for (auto it = state.layers.rbegin(); it != state.layers.rend(); ++it) {
        ScreenLayer& layer = **it;
        layer.visible_ = Intersect(uncovered.Bounds(), layer.rect_);
        if ((layer.flags_ & kLayerTransparent) == 0) uncovered.Subtract(layer.rect_);
    }

    const DeviceViewport saved = GetViewport();
    // A callback may add or release layers: walk a copy, holding each layer while it draws.
    const std::vector<ScreenLayer*> order = state.layers;
    for (ScreenLayer* const raw : order) {
        // The pointer may belong to a layer that an earlier callback released, so it is only
        // compared with the live list before anything reads through it.
        if (std::find(state.layers.begin(), state.layers.end(), raw) == state.layers.end()) continue;
        const ScreenLayerRef layer(raw);
        if (IsEmpty(layer->visible_)) continue;
        DrawLayer(*layer, layer->visible_, layer->flags_, state.accumulatedSeconds, layer->userData_,
                  layer->callback_);
    }
    SetViewport(saved.left, saved.right, saved.top, saved.bottom, saved.nearZ, saved.farZ);

    if (state.screenshotPending) {
        // The request has to precede the present and the saving has to follow it. The message is
        // not drawn before this present, which keeps it out of the picture.
        RequestScreenshot();
        PresentFrame(state.finishFlag);
        if (SaveScreenshot()) {
            state.messageCountdown = kMessageFrames;
        } else {
            RunMessageStep();
        }
        // Cleared after a failed save too, so one key press makes one attempt.
        state.screenshotPending = false;
    } else {
        RunMessageStep();
        PresentFrame(state.finishFlag);
    }
    state.accumulatedSeconds = 0.0f;
    return 1;
}

int AccumulateFrameTime(std::int32_t /*value*/, objects::Event* const event) {
    if (const objects::LibraryEvent* const library = objects::AsLibraryEvent(event)) {
        State().accumulatedSeconds += library->Float(0);
    }
    return 1;
}

int ScreenshotKeyHandler(std::int32_t /*value*/, objects::Event* const event) {
    const objects::LibraryEvent* const library = objects::AsLibraryEvent(event);
    if (library != nullptr && library->Word(0) == platform::app::kScreenshotKeyMessage) {
        // Only a flag is raised, so several presses before the next drawn frame give one picture.
        State().screenshotPending = true;
    }
    return 1;
}

void RegisterDisplayHandlers() {
    TraceStep("RegisterDisplayHandlers");
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, AccumulateFrameTime);
    objects::RegisterLibraryEventHandler(objects::kLibraryEventSystemMessage, ScreenshotKeyHandler);
    objects::RegisterLibraryEventHandler(objects::kLibraryEventDrawFrame, RenderFrame);
}

void UnregisterDisplayHandlers() {
    TraceStep("UnregisterDisplayHandlers");
    objects::UnregisterLibraryEventHandler(objects::kLibraryEventElapsedTime, AccumulateFrameTime);
    objects::UnregisterLibraryEventHandler(objects::kLibraryEventSystemMessage, ScreenshotKeyHandler);
    objects::UnregisterLibraryEventHandler(objects::kLibraryEventDrawFrame, RenderFrame);
}

void SetPresentFinishFlag(const int flag) {
    TraceStep("SetPresentFinishFlag");
    State().finishFlag = flag;
}

int GetPresentFinishFlag() {
    return State().finishFlag;
}

void SetScreenshotMessage(const char* const text) {
    TraceStep("SetScreenshotMessage");
    const std::string_view view = text != nullptr ? text : "";
    State().messageText = std::string(view.substr(0, kMessageSize - 1));
}

bool SaveScreenshot() {
    const DeviceScreenshot* const shot = GetScreenshot();
    if (shot == nullptr || shot->pixels.empty()) return false;
    const std::string folder = ScreenshotFolder();
    if (folder.empty()) return false;
    // The result is not looked at here: if the folder cannot be made, the write below fails and is
    // logged.
    platform::support::MakeFolders(folder);
    const std::string path = NextScreenshotPath(folder);
    const std::vector<std::uint8_t> bytes = EncodeTga32(shot->width, shot->height, shot->pixels.data());
    if (path.empty() || bytes.empty() ||
        !platform::support::WriteFileWhole(path.c_str(), bytes.data(), bytes.size())) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning, "cannot save a screenshot in %s",
                                    folder.c_str());
        return false;
    }
    // Set on success only, so after a failed save the path of the earlier picture remains.
    State().lastScreenshot = path;
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "screenshot saved: %s", path.c_str());
    return true;
}

// The pointer refers to the stored string and holds until the next successful save or reset.
const char* GetLastScreenshotPath() {
    return State().lastScreenshot.c_str();
}

float GetAccumulatedFrameTime() {
    return State().accumulatedSeconds;
}

bool IsScreenshotPending() {
    return State().screenshotPending;
}

int GetScreenshotMessageCountdown() {
    return State().messageCountdown;
}

std::uint32_t GetRenderedFrameCount() {
    return State().renderedFrames;
}

void ResetDisplayState() {
    DisplayState& state = State();
    // The list is moved out first because assigning a fresh state would empty it, and layers that
    // are still referenced would no longer be drawn. The finish flag and the message text do go
    // back to their defaults.
    std::vector<ScreenLayer*> layers = std::move(state.layers);
    state = DisplayState{};
    state.layers = std::move(layers);
}

}  // namespace tessera
