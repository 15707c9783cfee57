#pragma once
// The status bar and the information text that float over the unit under the pointer: shown
// while the world view hovers a live unit, placed over it again each frame, hidden when the
// hover goes or the interface stops taking input. One pair for the whole interface, owned by
// the interface root and made from its definitions.

#include <cstdint>

#include "object/object_handle.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Frame;
class GameCamera;
class LayoutFrame;
class TextFrame;
class WorldFrame;

namespace hover_bar_names {
inline constexpr const char* kBar = "HoverStatusBar";
inline constexpr const char* kFill = "HoverStatusBarFill";
inline constexpr const char* kInfo = "HoverInfoText";
}  // namespace hover_bar_names

class HoverBars final : public platform::objects::EventListener {
  public:
    // Interface units: the bar's size, the height above the unit's ground point, and the info
    // text's gap above the bar.
    static constexpr float kBarWidth = 0.04f;
    static constexpr float kBarHeight = 0.004f;
    static constexpr float kRaise = 0.03f;
    static constexpr float kInfoGap = 0.002f;
    // The camera distance at which the pair sits at twice its raise, how fast the raise grows
    // with the distance, and the most it grows.
    static constexpr float kReferenceDistance = 1650.0f;
    static constexpr float kDistanceSlope = 0.001f;
    static constexpr float kMaxScale = 2.0f;

    // Makes the pair under the parent from its definitions; without them nothing is shown.
    void Create(Frame& parent);
    void Destroy();

    void Show(const ObjectHandle& unit);
    // Only for the shown unit.
    void Hide(const ObjectHandle& unit);
    void HideAll();
    // Over the shown unit's point, raised by the camera's scale, kept inside the world view.
    void Place(const WorldFrame& view, const GameCamera& camera);
    static float Scale(float cameraDistance);

    ObjectHandle shown() const { return shown_; }
    bool made() const { return bar_ != nullptr; }
    // Where the bar's top middle was put last (interface units).
    float placedX() const { return placedX_; }
    float placedY() const { return placedY_; }

    // The world view's hover events.
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void Fill();

    platform::objects::RefPtr<LayoutFrame> bar_;
    LayoutFrame* fill_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> info_;
    ObjectHandle shown_ = kNoHandle;
    float placedX_ = 0.0f;
    float placedY_ = 0.0f;
};

}  // namespace tessera
