#pragma once
// The world view: the frame of the running game that shows the world. Each frame it advances and
// applies the game camera, takes the view volume, hands it to the world with the visible ground
// rectangle, gathers the agents' models into its draw list and draws its layers in their fixed
// order (world_layers.h); a press over the world picks under the cursor (world_pick.h) and posts
// a click or ground event to its receivers, and pointer movement keeps the hovered unit with
// enter and leave events.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/vector3.h"
#include "model/model_instance_list.h"
#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/world/cursor_states.h"
#include "ui/game/world/rally_display.h"
#include "ui/game/world/rally_order_marks.h"
#include "ui/game/world/target_marks.h"
#include "ui/game/world/world_layers.h"
#include "ui/game/world/world_pick.h"
#include "ui/game/world/world_scene_light.h"

namespace tessera {

class Destructable;
class Game;
class GameCamera;
class Item;
class Unit;
class Widget;
class WidgetGhost;

// Whether a unit stays shown where the local player saw it once he has explored its ground (its
// shows-when-explored answer): structures, which never walk away from where they were seen.
bool UnitShowsWhenExplored(const Unit& unit);

// Whether the local view shows the ghost: a destructable's or a structure's, with a model, the fog
// on and the local player among those it stands for (never an observer, who sees every structure
// itself).
bool GhostDrawnForLocal(const WidgetGhost& ghost, const Game& game);

// What the world view asks of the interface root.
class WorldViewHost {
  public:
    virtual bool IsStandardModeCurrent() const = 0;
    virtual bool IsReplayWatched() const = 0;
    virtual bool IsTargetingModeCurrent() const { return false; }
    virtual bool IsDragSelectModeCurrent() const { return false; }
    virtual bool IsPlacementModeCurrent() const { return false; }
    // The order being aimed while targeting: its target flags, its id and its item.
    virtual void GetAimedOrder(std::uint32_t& targetFlags, OrderId& order, ObjectHandle& item) const {
        targetFlags = 0;
        order = 0;
        item = kNoHandle;
    }
    // Drawn over the world in the interface overlay layer (the selection box).
    virtual void DrawWorldOverlay() {}

  protected:
    ~WorldViewHost() = default;
};

// {min y, min x, max y, max x} of the ground the eight view-volume points see at the height, each
// side widened by the margin; far corners beyond the horizon are pulled in to the height.
std::array<float, 4> VisibleGroundRect(const Vector3 points[8], float height, float margin);

class WorldFrame : public LayoutFrame, private CursorStateTarget {
  public:
    // Holds one reference for the caller.
    static WorldFrame* Create(Frame* parent, WorldViewHost* host);
    WorldFrame(Frame* parent, WorldViewHost* host);

    void SetCamera(GameCamera* camera) { camera_ = camera; }
    GameCamera* camera() const { return camera_; }
    void SetHost(WorldViewHost* host) { host_ = host; }

    void AddFrameTime(float t) { frameTime_ += t; }
    void AddHoverTime(float t) { hoverTime_ += t; }
    void SetPressLock(bool on) { pressLock_ = on ? 1 : 0; }
    void SetPickButtons(std::int32_t mask) { objectPickButtons_ = mask; }
    void SetGroundPickButtons(std::int32_t mask) { groundPickButtons_ = mask; }
    void RequestRescan() { rescanUnits_ = 1; }
    void SetCursorLocked(bool on) { cursor_.SetLocked(on); }
    bool cursorLocked() const { return cursor_.locked(); }
    // The cursor's state (animation and colour of the cursor model) and its saved states.
    CursorStates& cursorStates() { return cursor_; }
    void SetHoverRefreshDue() { hoverRefreshDue_ = 1; }

    // The per-frame work (camera, view volume, the world's update and layers).
    void UpdateWorld(float seconds);
    // 1 when an event was posted and handled.
    int HandleMouse(FrameMouseEvent& event);
    int HandleMouseMove(FrameMouseEvent& event);
    // 1 when the hover changed.
    int UpdateHover(float x, float y);
    void ClearHover();
    // The hovered unit is dropped when it is the given one (or nothing is picked any more).
    void RefreshHoverIfUnit(const ObjectHandle& unit);
    ObjectHandle HoveredAgent() const { return hoverAgent_; }
    // The pick under an interface point (kPickNothing, kPickObject or kPickGround); nothing, with
    // the request untouched, outside the frame, for an empty frame or before the first draw.
    int PickAt(float x, float y, PickRequest& request, bool noAimedOrder, bool groundFallback);
    // The ground point under the interface point, or under the pointer's last position; false when
    // no ground is there (or before the first draw).
    bool GetGroundPointAt(float x, float y, Vector3& out);
    bool GetCursorGroundPoint(Vector3& out);
    // The interface point a world point shows at; false behind the camera or before the first draw.
    bool ProjectToScreen(const Vector3& point, float& x, float& y) const;
    // The planes of the view volume through the interface rectangle (a drag box), outward as the
    // model tests take them; false for an empty rectangle or before the first draw.
    bool GetBoxPlanes(float lowX, float lowY, float highX, float highY, Vector4 out[6]) const;
    // The frame's draw lists: list 0 takes the models of the agents the world advances (by its
    // shared step) that the local player may see, each with its agent, list 1 those inside the
    // cursor decal.
    void CollectVisibleAgents();
    // The units among the agents drawn this frame.
    std::vector<ObjectHandle> GetDrawnUnits() const;
    // The items among the agents drawn this frame.
    std::vector<ObjectHandle> GetShownItems() const;
    const std::vector<ObjectHandle>& DrawnAgents() const { return drawnAgents_; }
    // The ghosts the local view shows, anywhere on the map, as of the last roster refresh and
    // with those made since (RefreshGhost). A ghost may have gone since: users resolve handles.
    const std::vector<ObjectHandle>& GetGhostList() const { return ghostList_; }

    // --- The single-object refreshes the game asks for when it changed one object. Each records
    // what the local player may see of it now; the next frame's collection draws it. ---
    // The unit joins the roster (unless flagged to stay off it) and its sight is recorded.
    void RefreshUnit(Unit& unit);
    void RefreshDestructable(Destructable& destructable);
    // The item joins the item roster and its sight is recorded.
    void RefreshItem(Item& item);
    // A new ghost the local view shows joins the ghost list at once.
    void RefreshGhost(WidgetGhost& ghost);
    // The sight of everything the local player may remember, recorded anew after the local view
    // changed (another observed player, other allies): the ghost list, and, for any mode but
    // kGhostsOnly, every destructable and every unit that shows where it was seen. The quiet form
    // is the one the view runs itself; the other also refreshes every unit's display.
    static constexpr int kGhostsOnly = 16;
    void RefreshAllVisibility(int mode);
    void RefreshAllVisibilityQuiet(int mode);

    // --- Rosters for the other panels (the minimap's units). ---
    // The map's units but those flagged to stay off it, as of the last roster refresh (the
    // refresh timer's, or now with rebuild). A unit may have left the game since: every user
    // resolves the handle first.
    const std::vector<ObjectHandle>& GetUnitRoster(bool rebuild);
    const std::vector<ObjectHandle>& GetUnitRoster() const { return unitRoster_; }
    // The map's items, collected when asked with rebuild.
    const std::vector<ObjectHandle>& GetItemRoster(bool rebuild);
    // The roster refresh comes due each kRosterRefreshSeconds of the view's time, and with the
    // first collection.
    static constexpr float kRosterRefreshSeconds = 0.5f;
    // Counts the collections: each animates the next eighth of the roster's units off screen.
    std::uint32_t offscreenFrame() const { return offscreenFrame_; }
    // The view keeps a reference on an object handed to it, in the first free slot; the slot's
    // index (kNoKeptSlot for null). An object it keeps already gives its slot again without a
    // second reference.
    static constexpr std::size_t kNoKeptSlot = static_cast<std::size_t>(-1);
    std::size_t AddKeptInstance(platform::objects::RefObject* object);
    // Lets the object go and frees its slot; an object not kept changes nothing.
    void RemoveKeptInstance(platform::objects::RefObject* object);
    ModelInstanceList& drawList(int index) { return drawLists_[index]; }

    // --- Drawing. ---
    WorldLayerState& layerState() { return layerState_; }
    void SetHighlightColor(std::uint32_t colour) { highlightColor_ = colour; }
    std::uint32_t highlightColor() const { return highlightColor_; }
    const WorldSceneLight& sceneLight() const { return sceneLight_; }
    void SetCursorDecal(std::int32_t decal) { layerState_.cursorDecal = decal; }
    // The ground circle that follows the cursor (an area order's reach): the units within its
    // radius are drawn in the highlight list with the colour. A null texture removes it.
    void ShowCursorDecal(const char* texture, float size, std::uint32_t colour);
    // A model that follows the cursor over the ground (what a click would place), in the local
    // player's colour and drawn while the cursor is over the view; null removes it. The cursor
    // model and the cursor decal never stand together: showing one removes the other.
    void ShowCursorModel(const char* path);
    ModelInstance* cursorModel() const { return cursorModel_.Get(); }
    std::int32_t cursorDecal() const { return layerState_.cursorDecal; }
    float cursorRadius() const { return cursorRadius_; }
    // Moves the cursor model and decal to the ground under the cursor.
    void UpdateCursorIndicators();
    // The target of an order the local player gave blinks for a while: a mark under it, and a
    // destructable's (any widget but a unit or item) model in the tint colour.
    void MarkOrderTarget(const ObjectHandle& target);
    // The unit's marks go with it.
    void RemoveTargetMarks(const ObjectHandle& agent) { targetMarks_.Remove(agent); }
    TargetMarkRing& targetMarks() { return targetMarks_; }
    // The gathering point of the selected unit (moved along in each update).
    RallyDisplay& rallyDisplay() { return rally_; }
    // Where the last point order went (shown for a moment).
    OrderConfirmation& orderConfirmation() { return confirmation_; }
    // The layers of one frame into the output (the world view's own output draws the world).
    void DrawLayers(WorldLayerOutput& out);
    // After the drawing, each widget drawn this frame refreshes its display, in the order drawn.
    void FinishShownWidgets();

    // The view volume of the last draw, near corners first.
    const std::array<Vector3, 8>& viewVolume() const { return frustum_; }
    // The interface point's fractions across the frame (0 at its left and bottom edges); false
    // for a frame without a rectangle.
    bool ToFrameFraction(float x, float y, float& fx, float& fy) const;
    const std::array<float, 4>& visibleRect() const { return visibleRect_; }
    const std::array<std::int32_t, 4>& visibleCells() const { return visibleCells_; }
    // The ground the collection draws, {min y, min x, max y, max x}, and its cells of the map;
    // each draw sets it from the camera's view volume.
    void SetVisibleRect(const std::array<float, 4>& rect);

    // --- Frame. ---
    bool HitTest(const FrameMouseEvent& event) override;
    bool GetViewport(UIRect& out, const UpdateRecord& record) override;
    bool GetClipRect(UIRect& out, const UIRect& viewport, const UpdateRecord& record) override;
    void Draw() override;
    void OnMouseDown(FrameMouseEvent& event) override { HandleMouse(event); }
    void OnMouseMove(FrameMouseEvent& event) override { HandleMouseMove(event); }
    // The wheel goes to the camera through the frame's handlers.
    void OnMouseCD(FrameMouseEvent& event) override { FireEvent(event); }
    // Leaving saves the cursor's state and ends the hover; entering shows the saved state again.
    void OnMouseEnter() override;
    void OnMouseLeave() override;

  protected:
    ~WorldFrame() override { targetMarks_.Clear(); }

  private:
    class LayerOutput;
    int Post(FrameEvent& event);
    // The draw list (0 or 1) that takes the agent's model this frame, or -1 when the local player
    // may not see it.
    int ChooseDrawList(const ObjectHandle& agent);
    // The ghosts the local view shows into the ghost list.
    void CollectGhostList(const Game& game);
    // The ghosts inside the camera's rectangle that the local view shows into the draw lists.
    void DrawGhosts(const Game& game);
    // The unit roster collected anew, each unit's sight recorded on the way.
    void CollectUnitRoster();
    // After a rescan request: the units inside the camera's rectangle that show where they were
    // seen record their sight and refresh their display.
    void RescanVisibleUnits();
    void RefreshAllSight(int mode, bool quiet);
    // This frame's eighth of the roster: each unit outside the visible cells moves its animation
    // on by the step, undrawn.
    void AnimateOffscreenUnits(float step);
    // Whether the point lies strictly inside the visible rectangle.
    bool InsideVisibleRect(const Vector3& point) const;
    // Whether the point's cell lies strictly inside the visible cells.
    bool InsideVisibleCells(const Vector3& point) const;
    // The ground point under the last mouse position; unchanged when the ground is missed.
    void UpdateCursorPoint();
    // The request of a press with the button, or of the hover (button 0).
    PickRequest MouseRequest(std::uint32_t button, bool hover) const;
    ModelInstance* CursorInstance() override;
    // Removes the cursor decal (the circle's units are no longer highlighted).
    void RemoveCursorDecal();
    // Cursor state 8 shows the local player's colour.
    std::uint32_t LocalPlayerColour() override;
    void EndHover() override { ClearHover(); }

    WorldViewHost* host_ = nullptr;
    GameCamera* camera_ = nullptr;
    std::int32_t objectPickButtons_ = -1;
    std::int32_t groundPickButtons_ = -1;
    std::int32_t hoverRefreshDue_ = 0;
    std::int32_t pressLock_ = 0;
    std::int32_t rescanUnits_ = 0;
    // Seconds since the last roster refresh, and whether one is due.
    float refreshTimer_ = 0.0f;
    std::int32_t refreshDue_ = 1;
    std::uint32_t offscreenFrame_ = 0;
    float frameTime_ = 0.0f;
    float hoverTime_ = 0.0f;
    float hoverClock_ = 0.0f;
    float groundBase_ = kFarSentinel;
    ObjectHandle hoverAgent_;
    // The pointer is over the view itself (not over a frame in front of it), and where it was at
    // the last draw.
    bool pointerInside_ = false;
    std::array<float, 2> restingPointer_{-1.0f, -1.0f};
    float restingClock_ = 0.0f;
    Vector3 eyePoint_;
    std::array<float, 4> visibleRect_{};
    std::array<std::int32_t, 4> visibleCells_{};
    // The map's origin the cells count from: y, then x.
    std::array<float, 2> cellOrigin_{};
    // The last far corner and rectangle: the rectangle is recomputed only when the corner moved.
    Vector3 lastFarCorner_{kFarSentinel, kFarSentinel, kFarSentinel};
    // The view volume of the last draw, for picking between draws.
    bool viewValid_ = false;
    std::array<Vector3, 8> frustum_{};
    TargetMarkRing targetMarks_;
    RallyDisplay rally_;
    OrderConfirmation confirmation_;
    Matrix4 viewProjection_;
    UIRect drawnRect_;
    std::array<ModelInstanceList, 3> drawLists_;
    WorldSceneLight sceneLight_;
    // The agent of each entry of draw list 0 (an entry's value is its index plus one).
    std::vector<ObjectHandle> drawnAgents_;
    std::vector<ObjectHandle> ghostList_;
    std::vector<ObjectHandle> unitRoster_;
    std::vector<ObjectHandle> itemRoster_;
    std::vector<platform::objects::RefPtr<platform::objects::RefObject>> keptInstances_;
    WorldLayerState layerState_;
    std::uint32_t highlightColor_ = 0xFFFFFFFFu;
    Vector3 cursorPoint_{kFarSentinel, kFarSentinel, kFarSentinel};
    platform::objects::RefPtr<ModelInstance> cursorModel_;
    float cursorRadius_ = 0.0f;
    float cursorRadiusSquared_ = 0.0f;
    CursorStates cursor_{*this};
};

}  // namespace tessera
