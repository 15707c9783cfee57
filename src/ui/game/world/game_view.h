#pragma once
// The running game's camera and world view: the world frame under the interface root, the game
// camera that looks at the map, the hover bars over the world, the ground drag of the middle
// button, the observed widget and the camera's following of a unit or a point. The root owns it
// for the game's length; callers reach it through root->view().

#include <memory>

#include "object/object_handle.h"
#include "platform/objects/ref_object.h"
#include "ui/game/world/game_camera.h"
#include "ui/game/world/ground_drag_scroll.h"
#include "ui/game/world/hover_bars.h"

namespace tessera {

class GameCamera;
class GameUI;
class Unit;
class WorldFrame;

// The camera's host: what the camera asks of the interface around it.
class GameView final : public CameraHost {
  public:
    explicit GameView(GameUI& root);
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;
    ~GameView();

    // Makes the world view under the root (which hosts it) and the camera, bounded by the map's
    // camera bounds and at home in their middle.
    void Build();
    // The world view forgets the camera, and the camera goes.
    void Release();

    GameCamera& camera() { return *camera_; }
    const GameCamera& camera() const { return *camera_; }
    // Null before Build and after Release.
    GameCamera* cameraIfMade() const { return camera_.get(); }
    WorldFrame* worldView() const { return worldView_.Get(); }

    // The world view's wheel goes to the camera and its pointer events to the root (attach), or
    // no longer; false when nothing changed.
    bool AttachCamera(bool attach);
    bool cameraAttached() const { return cameraAttached_; }

    // The root's update: the ground drag follows the pointer, the hover bars stand over their
    // widgets and the sounds are heard where the camera is.
    void Update();
    // The frame's time for the world view's animation and its hover delay.
    void AddFrameTime(float seconds);

    // --- Dragging the ground (the middle button in the standard mode). ---
    // Grabs the ground at the height under the interface point.
    void BeginGroundDrag(float x, float y, float height);
    bool EndGroundDrag() { return groundDrag_.End(); }
    void MarkGroundDragMoved() { groundDrag_.MarkMoved(); }
    const GroundDragScroll& groundDrag() const { return groundDrag_; }
    HoverBars& hoverBars() { return hoverBars_; }
    const HoverBars& hoverBars() const { return hoverBars_; }

    // --- The observed widget and following. ---
    // A unit or an item; anything else observes nothing. The root refreshes.
    void SetObservedWidget(const ObjectHandle& widget);
    ObjectHandle GetObservedWidget() const { return observedWidget_; }
    // The camera jumps to the unit's drawn place (not while it moves, nor to a dead unit).
    void FollowUnit(const Unit& unit);
    void FollowPoint(float x, float y);

    // --- CameraHost. ---
    bool InputActive() const override;
    bool ModeBlocksEdgeScroll() const override;
    bool ModeBlocksKeys() const override;
    bool MouseClaimed() const override { return groundDrag_.IsDragging(); }
    bool SelectionDragging() const override;
    Unit* ActiveSelectedUnit() const override;
    void SetScrollCursor(bool active, std::uint32_t directions) override;
    void RequestRescan() override;
    bool IsModifierHeld(std::uint32_t key) const override;
    float Now() const override;

  private:
    GameUI& root_;
    std::unique_ptr<GameCamera> camera_;
    platform::objects::RefPtr<WorldFrame> worldView_;
    GroundDragScroll groundDrag_;
    HoverBars hoverBars_;
    ObjectHandle observedWidget_;
    bool cameraAttached_ = false;
};

}  // namespace tessera
