#pragma once
// Test support: a screen-sized root layout frame that is the current root and the root role, and
// layout frames at fixed rectangles that log what reaches them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/message_log.h"
#include "gfx/text/text_test_fixture.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/pending_layouts.h"

namespace tessera::testing {

inline std::vector<std::string>& FrameLog() {
    static std::vector<std::string> log;
    return log;
}

class TracingFrame : public LayoutFrame {
  public:
    TracingFrame(Frame* parent, std::string name, std::int32_t order)
        : LayoutFrame(parent, 0, order), label(std::move(name)) {}
    void OnMouseDown(FrameMouseEvent&) override { FrameLog().push_back(label + " down"); }
    void OnMouseUp(FrameMouseEvent&) override { FrameLog().push_back(label + " up"); }
    void OnMouseMove(FrameMouseEvent&) override { FrameLog().push_back(label + " move"); }
    void OnKeyDown(FrameKeyEvent& event) override {
        FrameLog().push_back(label + " key " + std::to_string(event.key));
    }
    void OnHotKey() override { FrameLog().push_back(label + " hot key"); }
    void OnLostFocus() override { FrameLog().push_back(label + " lost focus"); }
    void OnMouseEnter() override { FrameLog().push_back(label + " enter"); }
    void OnMouseLeave() override { FrameLog().push_back(label + " leave"); }
    bool PreDraw(float elapsed, float depth, const UIRect& clip) override {
        depths.push_back(depth);
        return LayoutFrame::PreDraw(elapsed, depth, clip);
    }
    void OnFirstUpdate() override { ++firstUpdates; }
    bool TakesAllKeys() override { return takesAllKeys; }
    bool WantsPlainKeys() override { return wantsPlainKeys; }

    std::string label;
    bool takesAllKeys = false;
    bool wantsPlainKeys = false;
    std::vector<float> depths;
    int firstUpdates = 0;
};
using TracingFramePtr = platform::objects::RefPtr<TracingFrame>;

// Keeps the codes of the events it is told of.
struct EventCodeLog : platform::objects::EventListener {
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        codes.push_back(event->code);
        return 1;
    }
    std::vector<std::uint32_t> codes;
};

class FrameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        FrameLog().clear();
        root_ = Make(nullptr, "root", {0.0f, 0.0f, 0.6f, 0.8f});
        SetCurrentRootFrame(root_.Get());
        root_->SetAsRoot(true);
        FrameLog().clear();
    }
    void TearDown() override {
        SetCurrentRootFrame(nullptr);
        root_ = nullptr;
        ClearPendingLayouts();
        CloseAllFrames();
        ClearFocusScopes();
        ResetFrameInput();
        ResetFrameUpdate();
        ClearNamedFrames();
        // A line logged while no console exists waits for the next test's console otherwise.
        ClearMessageLog();
        FrameLog().clear();
    }

    // A frame at a fixed rectangle (bottom, left, top, right), laid out at once.
    TracingFramePtr Make(Frame* parent, const std::string& name, const UIRect& rect, const std::int32_t order = 0) {
        auto frame = TracingFramePtr::Adopt(new TracingFrame(parent, name, order));
        frame->AddRef();
        SetFrameAbsolutePoint(*frame, 0, rect.left, rect.top, false);
        SetFrameAbsolutePoint(*frame, 8, rect.right, rect.bottom, true);
        ResolvePendingLayouts();
        return frame;
    }

    static FrameMouseEvent Mouse(const std::uint32_t code, const float x, const float y, const std::uint32_t button = 0,
                                 const std::uint32_t held = 0) {
        FrameMouseEvent event(code);
        event.x = x;
        event.y = y;
        event.buttonMask = button;
        event.heldMask = held;
        return event;
    }
    static void Send(FrameEvent&& event) { DispatchFrameEvent(event); }
    static void Key(const std::uint32_t code, const std::uint32_t key) { Send(FrameKeyEvent(code, key)); }
    // A move there, then the pass that finds the hovered frame.
    static void MoveTo(const float x, const float y) {
        Send(Mouse(kMouseMoveEvent, x, y));
        UpdateFrames(0.0f);
    }

    TracingFramePtr root_;
};

// Two update passes: the second lays out and draws what the first one made.
inline void UpdateTwice() {
    UpdateFrames(0.0f);
    UpdateFrames(0.0f);
}

// The frame fixture over a running text engine, for frames that show text.
class TextFrameFixture : public FrameFixture {
  protected:
    void SetUp() override {
        static const RenderDeviceFactories devices{text::testing::MakeRecordingDevice};
        RenderDevicePort::Install(devices);
        ASSERT_NE(CreateRenderDevice(0, nullptr, -1, 0, 1), nullptr);
        text::StartTextEngine();
        FrameFixture::SetUp();
    }
    void TearDown() override {
        FrameFixture::TearDown();
        text::StopTextEngine();
        ResetDeviceFacade();
        text::testing::RecordedDraws().clear();
    }
    // Anchors a frame at a fixed rectangle and lays it out.
    static void PlaceAt(LayoutFrame& frame, const UIRect& rect) {
        SetFrameAbsolutePoint(frame, 0, rect.left, rect.top, false);
        SetFrameAbsolutePoint(frame, 8, rect.right, rect.bottom, true);
        ResolvePendingLayouts();
    }
};

}  // namespace tessera::testing
