#pragma once
// The status bar and the information text that float over the widget under the pointer: shown
// while the world view hovers a live widget, placed over it again each frame, hidden when the
// hover goes or the interface stops taking input. Only a unit has the bar (its life); the
// information text tells any widget's details (a unit's name and life, a destructable's life, an
// item's name). One pair for the whole interface, owned by the interface root and made from its
// definitions.

#include <cstdint>
#include <string>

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

    void Show(const ObjectHandle& widget);
    // Only for the shown widget.
    void Hide(const ObjectHandle& widget);
    void HideAll();
    // Over the shown widget's point, raised by the camera's scale, kept inside the world view.
    void Place(const WorldFrame& view, const GameCamera& camera);
    static float Scale(float cameraDistance);

    ObjectHandle shown() const { return shown_; }
    bool made() const { return bar_ != nullptr; }
    // The bar belongs to the shown widget (a unit).
    bool barBound() const { return barBound_; }
    // What the information text says now.
    std::string infoText() const;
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
    bool barBound_ = false;
    float placedX_ = 0.0f;
    float placedY_ = 0.0f;
};

}  // namespace tessera
