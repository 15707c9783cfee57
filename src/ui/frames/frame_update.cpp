/*
 * Walks the frame tree once per pass around one static UpdateState, which holds the running depth,
 * viewport, clip and scroll. UpdateFrames settles layouts and releases first, recounts the depth
 * ranges if MarkDepthRecount has zeroed the step, then lets Frame::Update recurse from the root
 * and ends with the mouse hit test. In the recursion a frame with its own viewport, clip or scroll
 * swaps it into the shared state and swaps the outer one back on its way out, so draw hooks see
 * the innermost values.
 */
#include "ui/frames/frame_update.h"

#include <utility>

#include "gfx/device_facade.h"
#include "ui/frames/frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/pending_layouts.h"

namespace tessera {
namespace {

// A depthStep of zero doubles as the request for a recount, and an inverseTotalWeight of zero
// gives every frame the full range 0 to 1.
struct UpdateState {
    UpdateRecord record;
    float depthStep = 0.0f;
    float inverseTotalWeight = 0.0f;
    float scroll[2] = {0.0f, 0.0f};
    int enabled = 1;
};

UpdateState& State() {
    static UpdateState state;
    return state;
}

// Written as a negated test, so a rectangle with a NaN edge counts as empty too.
bool IsEmpty(const UIRect& rect) {
    return !(rect.bottom < rect.top && rect.left < rect.right);
}

void SetDeviceViewport(const UIRect& rect, const float nearValue, const float farValue) {
    const UIRect normalised = InterfaceToNormalisedRect(rect);
    // The device's viewport counts y from the bottom edge, as interface units do.
    SetViewport(normalised.left, normalised.right, normalised.bottom, normalised.top, nearValue, farValue);
}

}  // namespace

UIRect InterfaceToNormalisedRect(const UIRect& rect) {
    return {rect.bottom / kInterfaceHeight, rect.left / kInterfaceWidth, rect.top / kInterfaceHeight,
            rect.right / kInterfaceWidth};
}

void SetUIEnabled(const int value) {
    State().enabled = value;
}

int GetUIEnabled() {
    return State().enabled;
}

void MarkDepthRecount() {
    State().depthStep = 0.0f;
}

float GetDepthStep() {
    return State().depthStep;
}

// Children take their slices before their parent. With weight 1 on a frame and on its only child,
// the child starts at 0, the parent starts at 1 and the result is 2.
float AssignDepthRanges(Frame& frame, int& count, const float start) {
    ++count;
    float running = start;
    for (const FramePtr& child : frame.children()) running = AssignDepthRanges(*child, count, running);
    frame.SetDepthStart(running);
    return running + frame.depthWeight();
}

void GetFrameDepthRange(const Frame& frame, float& nearValue, float& farValue) {
    const float inverse = State().inverseTotalWeight;
    if (inverse == 0.0f) {
        nearValue = 0.0f;
        farValue = 1.0f;
        return;
    }
    nearValue = inverse * frame.depthStart();
    farValue = inverse * (frame.depthStart() + frame.depthWeight());
}

void GetCurrentScrollOffset(float out[2]) {
    out[0] = State().scroll[0];
    out[1] = State().scroll[1];
}

void Frame::Update(UpdateRecord& record) {
    if (!IsVisible() && (flags() & kFrameDrawnOnce) != 0) return;
    // Held: a draw hook may close the frame.
    const FramePtr self(this);
    UIRect viewport;
    UIRect clip;
    float offset[2] = {0.0f, 0.0f};
    const bool hasViewport = GetViewport(viewport, record);
    const bool hasClip = GetClipRect(clip, viewport, record);
    // Has to stay ahead of the first swap: a return here leaves nothing to restore. The subtree is
    // skipped with the frame, and no depth step is used up.
    if ((flags() & (kFrameViewportValid | kFrameClipValid)) != (kFrameViewportValid | kFrameClipValid)) return;
    UpdateState& state = State();
    const bool ownSpace = (style() & kFrameStyleOwnSpace) != 0;
    bool wasInsideOwnSpace = false;
    if (ownSpace) {
        wasInsideOwnSpace = std::exchange(record.insideOwnSpace, true);
        // An own-space frame without an offset starts again from zero instead of inheriting the
        // outer scroll.
        if (!GetScrollOffset(offset)) offset[0] = offset[1] = 0.0f;
        std::swap(state.scroll[0], offset[0]);
        std::swap(state.scroll[1], offset[1]);
    }
    if (hasViewport) {
        std::swap(record.viewport, viewport);
        float nearValue = 0.0f;
        float farValue = 1.0f;
        GetFrameDepthRange(*this, nearValue, farValue);
        // The slice is mirrored for the device: 0 to 0.5 is sent as 0.5 to 1.
        SetDeviceViewport(record.viewport, 1.0f - farValue, 1.0f - nearValue);
    }
    if (hasClip) std::swap(record.clip, clip);
    if (IsVisible()) {
        PreDraw(record.elapsed, record.depth, record.clip);
        Draw();
        PostDraw();
    }
    // Not given back after the children, so the next sibling carries on below this whole subtree.
    record.depth -= state.depthStep;
    // The size is read again on each turn and the child is held, because a hook can change the
    // list during the walk.
    for (std::size_t i = 0; i < children().size(); ++i) {
        const FramePtr child = children()[i];
        child->Update(record);
    }
    if (hasClip) std::swap(record.clip, clip);
    if (hasViewport) {
        std::swap(record.viewport, viewport);
        if (!IsEmpty(record.viewport)) SetDeviceViewport(record.viewport, 0.0f, 1.0f);
    }
    if (ownSpace) {
        std::swap(state.scroll[0], offset[0]);
        std::swap(state.scroll[1], offset[1]);
        record.insideOwnSpace = wasInsideOwnSpace;
    }
    if ((flags() & kFrameDrawnOnce) == 0) {
        // Marked before the hook runs, and only after the children have had their turn.
        MarkDrawnOnce();
        OnFirstUpdate();
    }
}

void UpdateFrames(const float elapsedSeconds) {
    UpdateState& state = State();
    if (state.enabled == 0) return;
    UpdateRecord& record = state.record;
    record.elapsed = elapsedSeconds;
    record.depth = 0.0f;
    record.insideOwnSpace = false;
    ResolvePendingLayouts();
    DrainDeferredReleases();
    // The root counts itself, so count is at least 1 and the division is defined. Without a root
    // the step stays zero and the recount waits for a later pass.
    if (state.depthStep == 0.0f) {
        if (Frame* const root = GetRootFrame()) {
            int count = 0;
            const float total = AssignDepthRanges(*root, count, 0.0f);
            state.inverseTotalWeight = total != 0.0f ? 1.0f / total : 0.0f;
            state.depthStep = 1.0f / static_cast<float>(count);
        }
    }
    const bool hadRoot = GetRootFrame() != nullptr;
    if (hadRoot) {
        const FramePtr root(GetRootFrame());
        root->Update(record);
    }
    if (!hadRoot) return;
    // Fetched again, since hooks in the walk may have changed the root.
    Frame* const root = GetRootFrame();
    Frame* const found = root != nullptr ? FindFrameAt(*root, GetLastMouseMove()) : nullptr;
    // No frame found, or the root went away during the pass: the hovered frame is left.
    SetHoveredFrame(found);
}

void ResetFrameUpdate() {
    State() = UpdateState{};
}

}  // namespace tessera
