#include "ui/frames/layout_frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/vector3.h"
#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"
#include "model/scene_camera.h"
#include "model/scene_camera_elements.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_update.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr float kProjectionDepth = 500.0f;

LayoutFrame*& CurrentRoot() {
    static LayoutFrame* root = nullptr;
    return root;
}

bool IsEmpty(const UIRect& rect) {
    return !(rect.bottom < rect.top && rect.left < rect.right);
}

UIRect Intersect(const UIRect& a, const UIRect& b) {
    return {std::max(a.bottom, b.bottom), std::max(a.left, b.left), std::min(a.top, b.top),
            std::min(a.right, b.right)};
}

}  // namespace

void SetCurrentRootFrame(LayoutFrame* const frame) {
    CurrentRoot() = frame;
}

LayoutFrame* GetCurrentRootFrame() {
    return CurrentRoot();
}

LayoutFrame* LayoutFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                 const std::int32_t orderValue) {
    auto* const frame = new LayoutFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

LayoutFrame::LayoutFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : Frame(parent, creationValue, orderValue) {
    if (auto* const layoutParent = dynamic_cast<LayoutFrame*>(parent)) FrameLayout::SetScale(layoutParent->scale());
}

LayoutFrame::~LayoutFrame() {
    if (CurrentRoot() == this) CurrentRoot() = nullptr;
    ReleaseName();
}

bool LayoutFrame::HitTest(const FrameMouseEvent& event) {
    return IsRectValid() && ContainsPoint(event.x, event.y);
}

template <typename Visit>
void LayoutFrame::ForMatching(const std::vector<SceneEntry>& list, const std::uint32_t mask,
                              const std::uint32_t value, Visit visit) {
    // Copies of the references: an apply or remove may change the lists.
    std::vector<RefPtr<SceneElement>> matching;
    for (const SceneEntry& entry : list) {
        if ((entry.mask & mask) == value && entry.object != nullptr) matching.push_back(entry.object);
    }
    for (const RefPtr<SceneElement>& object : matching) visit(*object);
}

bool LayoutFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (!IsRectValid()) return false;
    depth_ = depth;
    clip_ = clip;
    if (camera_ != nullptr) UpdateSceneCamera(*camera_, elapsedSeconds);
    if ((!objects_.empty() || !lights_.empty()) && !HasStateBits(kLayoutAppliesSceneItself)) {
        ForMatching(objects_, 0, 0, [elapsedSeconds](SceneElement& e) { UpdateSceneElement(e, elapsedSeconds); });
        ForMatching(lights_, 0, 0, [elapsedSeconds](SceneElement& e) { UpdateSceneElement(e, elapsedSeconds); });
        ForMatching(objects_, 0, 0, [](SceneElement& e) { ApplySceneElement(e); });
        ForMatching(lights_, 0, 0, [](SceneElement& e) { ApplySceneElement(e); });
    }
    return true;
}

void LayoutFrame::PostDraw() {
    if ((objects_.empty() && lights_.empty()) || HasStateBits(kLayoutAppliesSceneItself)) return;
    ForMatching(objects_, 0, 0, [](SceneElement& e) { RemoveSceneElement(e); });
    ForMatching(lights_, 0, 0, [](SceneElement& e) { RemoveSceneElement(e); });
}

bool LayoutFrame::GetViewport(UIRect& out, const UpdateRecord& record) {
    if ((style() & kFrameStyleOwnSpace) != 0) {
        if (record.insideOwnSpace) {
            UIRect rect;
            if (!GetRect(rect)) rect = {};
            out = Intersect(rect, record.clip);
            out.bottom += record.viewport.bottom;
            out.top += record.viewport.bottom;
            out.left += record.viewport.left;
            out.right += record.viewport.left;
            SetFlagBits(kFrameViewportValid, !IsEmpty(out));
            return true;
        }
        const bool valid = GetRect(out);
        SetFlagBits(kFrameViewportValid, valid);
        return valid;
    }
    if ((style() & kFrameStyleClipsChildren) != 0) return GetRect(out);
    return false;
}

bool LayoutFrame::GetClipRect(UIRect& out, const UIRect& viewport, const UpdateRecord& /*record*/) {
    if ((style() & kFrameStyleOwnSpace) != 0) {
        out = {0.0f, 0.0f, viewport.top - viewport.bottom, viewport.right - viewport.left};
        SetFlagBits(kFrameClipValid, true);
        return true;
    }
    if ((style() & kFrameStyleClipsChildren) != 0) {
        const bool valid = GetRect(out);
        SetFlagBits(kFrameClipValid, valid);
        return valid;
    }
    return false;
}

void LayoutFrame::ReleaseName() {
    if (name_.empty()) return;
    UnregisterFrameName(name_.c_str(), nameContext_);
    name_.clear();
}

void LayoutFrame::Close(const bool detach) {
    Frame::Close(detach);
    ReleaseName();
}

void LayoutFrame::Detach() {
    attached_ = nullptr;
    FrameLayout::Detach();
    detached_ = true;
}

void LayoutFrame::SetName(const char* const name, const std::int32_t context) {
    if (name == nullptr || name[0] == '\0') return;
    ReleaseName();
    name_ = name;
    RegisterFrameName(name, this, context);
    nameContext_ = context;
}

void LayoutFrame::SetCamera(SceneCamera* const camera) {
    camera_.Reset(camera);
}

void LayoutFrame::SetSceneObject(SceneElement* const object, const std::uint32_t mask) {
    for (SceneEntry& entry : objects_) {
        if ((entry.mask & mask) != 0) {
            entry.object.Reset(object);
            entry.mask = mask;
            return;
        }
    }
    objects_.push_back({RefPtr<SceneElement>(object), mask});
}

void LayoutFrame::AddSceneLight(SceneElement* const object, const std::uint32_t mask) {
    lights_.push_back({RefPtr<SceneElement>(object), mask});
}

void LayoutFrame::RemoveSceneLight(const SceneElement* const object) {
    const auto found = std::find_if(lights_.begin(), lights_.end(),
                                    [object](const SceneEntry& entry) { return entry.object.Get() == object; });
    if (found != lights_.end()) lights_.erase(found);
}

bool LayoutFrame::FindSceneObject(SceneElement*& out, const std::uint32_t mask) const {
    for (const SceneEntry& entry : objects_) {
        if ((entry.mask & mask) != 0) {
            out = entry.object.Get();
            return true;
        }
    }
    return false;
}

void LayoutFrame::OnRectChanging(const UIRect& newRect) {
    FrameEvent changed(kFrameRectChangedEvent);
    changed.data = 0;
    FireEvent(changed);
    FrameLayout::OnRectChanging(newRect);
}

bool LayoutFrame::SetRect(const UIRect& rect) {
    UIRect fitted = rect;
    const bool valid = (style() & kFrameStyleInsideOwnSpace) != 0 || FitToRoot(fitted);
    SetRectValid(valid);
    if (valid) FrameLayout::SetRect(fitted);
    return valid;
}

bool LayoutFrame::FitToRoot(UIRect& rect) const {
    const LayoutFrame* const root = CurrentRoot();
    if (root == nullptr || root == this) return true;
    UIRect bounds;
    if (!root->GetRect(bounds)) return false;
    if (HasStateBits(kLayoutKeepInsideRoot)) {
        float dx = 0.0f;
        if (rect.left < bounds.left) {
            dx = bounds.left - rect.left;
        } else if (rect.right > bounds.right) {
            dx = bounds.right - rect.right;
        }
        float dy = 0.0f;
        if (rect.bottom < bounds.bottom) {
            dy = bounds.bottom - rect.bottom;
        } else if (rect.top > bounds.top) {
            dy = bounds.top - rect.top;
        }
        rect = {rect.bottom + dy, rect.left + dx, rect.top + dy, rect.right + dx};
    }
    rect = Intersect(rect, bounds);
    return !IsEmpty(rect);
}

void LayoutFrame::SetScale(const float scale) {
    if (std::abs(scale - this->scale()) < kLayoutTolerance) return;
    FrameLayout::SetScale(scale);
    for (std::size_t i = 0; i < children().size(); ++i) {
        const FramePtr child = children()[i];
        if (auto* const layout = dynamic_cast<LayoutFrame*>(child.Get())) layout->SetScale(scale);
    }
}

bool LayoutFrame::MapPointToParent(float point[2]) {
    const bool ownSpace = (style() & kFrameStyleOwnSpace) != 0;
    UIRect rect;
    if (ownSpace && GetRect(rect)) {
        float offset[2] = {0.0f, 0.0f};
        if (!GetScrollOffset(offset)) offset[0] = offset[1] = 0.0f;
        point[1] += rect.left + offset[0];
        point[0] += rect.bottom + offset[1];
    }
    if (parent() == nullptr || ownSpace) return ownSpace;
    auto* const layoutParent = dynamic_cast<LayoutFrame*>(parent());
    return layoutParent != nullptr && layoutParent->MapPointToParent(point);
}

void LayoutFrame::ApplyCamera() {
    if (camera_ != nullptr) {
        camera_->Apply(clip_);
    } else {
        ApplyDefaultProjection();
    }
}

bool LayoutFrame::ApplyDefaultProjection() {
    if (!IsRectValid()) return false;
    float scroll[2] = {0.0f, 0.0f};
    GetCurrentScrollOffset(scroll);
    Matrix4 projection;
    OrthoMatrix(projection, clip_.left + scroll[0], clip_.right + scroll[0], clip_.bottom + scroll[1],
                clip_.top + scroll[1], 0.0f, kProjectionDepth);
    SetProjectionMatrix(projection);
    const Matrix4 identity = Matrix4::Identity();
    SetViewMatrix(identity);
    SetWorldMatrix(identity);
    return true;
}

bool LayoutFrame::PickRay(const float x, const float y, Vector3& nearPoint, Vector3& farPoint) {
    if (!ContainsPoint(x, y)) return false;
    const float width = clip_.right - clip_.left;
    const float height = clip_.top - clip_.bottom;
    const float fx = width != 0.0f ? (x - clip_.left) / width : 0.0f;
    const float fy = height != 0.0f ? (y - clip_.bottom) / height : 0.0f;
    ApplyCamera();
    UnprojectScreenPoint(nearPoint, farPoint, fx, fy);
    return true;
}

}  // namespace tessera
