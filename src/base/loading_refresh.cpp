/*
 * Redraws the loading screen at limited intervals from one shared state: the time of the last
 * drawn refresh and the frame that receives the loading text. Time, frame updates and text go
 * through the installed port, drawing through the graphics calls.
 */
#include "base/loading_refresh.h"

#include "base/graphics_hooks.h"
#include "platform/app/application.h"

namespace tessera {
namespace {

struct LoadingRefresh {
    std::uint32_t lastRefresh = 0;
    TextFrame* frame = nullptr;
};

LoadingRefresh& State() {
    static LoadingRefresh state;
    return state;
}

std::uint32_t Now() {
    return LoadingRefreshPort::Get().Now();
}

}  // namespace

std::uint32_t LoadingRefreshHooks::Now() const {
    return platform::app::GetTimeMs();
}

const LoadingRefreshHooks& GetLoadingRefreshHooks() {
    return LoadingRefreshPort::Get();
}

void RefreshLoadingScreen(const std::uint32_t minimumIntervalMs) {
    LoadingRefresh& state = State();
    const std::uint32_t now = Now();
    platform::app::SetFrameClock(now);
    // Unsigned difference: right across the clock's wrap.
    const std::uint32_t elapsed = now - state.lastRefresh;
    if (elapsed <= minimumIntervalMs) return;
    // Returning before lastRefresh is written keeps the refresh due, so the next call tries again
    // with the longer elapsed time.
    if (graphics::BeginFrame() == 0) return;
    LoadingRefreshPort::Get().UpdateFrames(static_cast<float>(elapsed) * kLoadingElapsedScale);
    graphics::PresentFrame(1);
    state.lastRefresh = now;
}

void ResetLoadingRefresh() {
    State().lastRefresh = Now();
}

std::uint32_t GetLastLoadingRefresh() {
    return State().lastRefresh;
}

void SetLoadingFrame(TextFrame* frame) {
    State().frame = frame;
}

TextFrame* GetLoadingFrame() {
    return State().frame;
}

void SetLoadingText(const char* text) {
    LoadingRefresh& state = State();
    if (state.frame == nullptr) return;
    // Null becomes an empty string, so the hook gets a valid pointer and the old text is replaced.
    LoadingRefreshPort::Get().SetTextFrameText(state.frame, text != nullptr ? text : "");
}

void ResetLoadingRefreshState() {
    State() = LoadingRefresh{};
}

}  // namespace tessera
