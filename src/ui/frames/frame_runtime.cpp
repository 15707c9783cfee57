#include "ui/frames/frame_runtime.h"

#include "base/step_trace.h"
#include "gfx/screen_layers.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input_listener.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/model_frame.h"

namespace tessera {
namespace {

constexpr float kInterfaceLayerPriority = 1.0f;

FrameCreateCallback gFrameCreateCallback = nullptr;
ScreenLayerRef gInterfaceLayer;

}  // namespace

void DrawUILayer(void* /*userData*/, const LayerRect& /*layer*/, const LayerRect& /*visible*/,
                 const float elapsedSeconds) {
    UpdateFrames(elapsedSeconds);
}

int LoadFrameDefinitionFiles(const char* const* /*files*/, int /*count*/, int /*flags*/) {
    TraceStep("LoadFrameDefinitionFiles");
    return 0;
}

void LoadInterfaceStrings(const char* /*definitionName*/, DefinitionErrorSink* /*errors*/) {
    TraceStep("LoadInterfaceStrings");
}

int GetDefinitionString(const char* /*name*/, char* const buffer, const std::size_t size) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
}

void StartFrameLayer() {
    TraceStep("StartFrameLayer");
    StartFrameTree();
    StartFrameInputListener();
    SetModelLoadHook(nullptr);
    gInterfaceLayer =
        AddScreenLayer(nullptr, kLayerFullWindowViewport, kInterfaceLayerPriority, nullptr, DrawUILayer);
}
void StopFrameRuntime() {
    TraceStep("StopFrameRuntime");
    StopFrameTree();
    StopFrameInputListener();
    gInterfaceLayer = nullptr;
    ClearFocusScopes();
}
void ReleaseUIDefinitions() {
    TraceStep("ReleaseUIDefinitions");
}

void SetFrameCreateCallback(const FrameCreateCallback callback) {
    TraceStep(callback != nullptr ? "SetFrameCreateCallback" : "SetFrameCreateCallback(null)");
    gFrameCreateCallback = callback;
}

FrameCreateCallback GetFrameCreateCallback() {
    return gFrameCreateCallback;
}


ConsoleFrame* GetConsoleFrame() {
    return nullptr;
}

}  // namespace tessera
