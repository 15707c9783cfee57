#pragma once
// A frame with a rectangle: the frame tree and the anchored layout in one object, the base of
// every concrete frame class. It is hit by the mouse inside its rectangle, can clip its children
// or open its own coordinate space, keeps a registered name, and hosts a model scene (a camera
// and fog and light objects) for the frames that draw models.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/frame.h"
#include "ui/frames/frame_layout.h"

namespace tessera {

class SceneCamera;
class SceneElement;
struct Vector3;

// State bits.
inline constexpr std::uint32_t kLayoutKeepInsideRoot = 0x01;
inline constexpr std::uint32_t kLayoutWholeRectHits = 0x02;
inline constexpr std::uint32_t kLayoutAppliesSceneItself = 0x04;

class LayoutFrame : public Frame, public FrameLayout {
  public:
    // Holds one reference for the caller.
    static LayoutFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    LayoutFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // --- Frame. ---
    bool HitTest(const FrameMouseEvent& event) override;
    // False for an invalid rectangle; otherwise stores the depth and clip, advances the camera
    // and applies the scene objects.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void PostDraw() override;
    bool GetViewport(UIRect& out, const UpdateRecord& record) override;
    bool GetClipRect(UIRect& out, const UIRect& viewport, const UpdateRecord& record) override;
    // Also gives up the name.
    void Close(bool detach) override;

    // --- FrameLayout. ---
    void OnRectChanging(const UIRect& newRect) override;
    // Inside an own coordinate space the rectangle is taken as it is; elsewhere it is fitted to
    // the current root. A rectangle wholly outside leaves the layout invalid.
    bool SetRect(const UIRect& rect) override;
    // The scale flows down to every child layout.
    void SetScale(float scale) override;
    bool HasOwnSpace() const override { return (style() & kFrameStyleOwnSpace) != 0; }

    // Runs once a definition has been applied to the frame, with the value its creator was
    // registered with: classes bind their named children here. False refuses the frame.
    virtual bool LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) { return true; }
    // What becomes of a frame that refused its definition: it leaves the interface.
    virtual void DiscardAfterFailedLoad() { Close(true); }
    // Maps a point (y, x) of this frame up to the first own coordinate space; see the .cpp.
    virtual bool MapPointToParent(float point[2]);

    virtual void Detach();
    bool detached() const { return detached_; }
    // A null or empty name changes nothing; a name in use warns and is taken over.
    void SetName(const char* name, std::int32_t context);
    const char* name() const { return name_.empty() ? nullptr : name_.c_str(); }

    void SetStateBits(std::uint32_t bits) { stateBits_ |= bits | forcedStateBits_; }
    void ClearStateBits(std::uint32_t bits) { stateBits_ = (stateBits_ & ~bits) | forcedStateBits_; }
    void SetForcedStateBits(std::uint32_t bits) {
        forcedStateBits_ |= bits;
        stateBits_ |= bits;
    }
    bool HasStateBits(std::uint32_t bits) const { return (stateBits_ & bits) == bits; }

    void SetCamera(SceneCamera* camera);
    SceneCamera* GetCamera() const { return camera_.Get(); }
    void SetAttachedObject(platform::objects::RefObject* object) { attached_.Reset(object); }

    // The scene objects: one per overlapping mask (replaced); lights are appended.
    void SetSceneObject(SceneElement* object, std::uint32_t mask);
    void AddSceneLight(SceneElement* object, std::uint32_t mask);
    void RemoveSceneLight(const SceneElement* object);
    bool FindSceneObject(SceneElement*& out, std::uint32_t mask) const;
    std::size_t SceneLightCount() const { return lights_.size(); }
    std::size_t SceneObjectCount() const { return objects_.size(); }

    // The camera's projection for the stored clip rectangle, else the default projection.
    void ApplyCamera();
    // An orthographic projection of the stored clip rectangle moved by the pass's scroll offset.
    bool ApplyDefaultProjection();
    // The near and far points under (x, y); false outside the rectangle.
    bool PickRay(float x, float y, Vector3& nearPoint, Vector3& farPoint);
    // Moves (state bit 0x01) and clips the rectangle to the current root; false when nothing of it
    // is left.
    bool FitToRoot(UIRect& rect) const;

    const UIRect& storedClip() const { return clip_; }
    float storedDepth() const { return depth_; }

  protected:
    ~LayoutFrame() override;

  private:
    struct SceneEntry {
        platform::objects::RefPtr<SceneElement> object;
        std::uint32_t mask;
    };
    template <typename Visit>
    static void ForMatching(const std::vector<SceneEntry>& list, std::uint32_t mask, std::uint32_t value,
                            Visit visit);
    void ReleaseName();

    bool detached_ = false;
    platform::objects::RefPtr<platform::objects::RefObject> attached_;
    std::uint32_t stateBits_ = 0;
    std::uint32_t forcedStateBits_ = 0;
    UIRect clip_;
    float depth_ = 0.0f;
    platform::objects::RefPtr<SceneCamera> camera_;
    std::vector<SceneEntry> objects_;
    std::vector<SceneEntry> lights_;
    std::string name_;
    std::int32_t nameContext_ = 0;
};

// The layout frame whose rectangle the keep-inside-root rule uses; null when none is current.
void SetCurrentRootFrame(LayoutFrame* frame);
LayoutFrame* GetCurrentRootFrame();

}  // namespace tessera
