#include "ui/game/world/world_frame.h"

#include <algorithm>
#include <cmath>

#include "base/game_constants.h"
#include "game/game.h"
#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_view.h"
#include "model/scene_camera.h"
#include "model/scene_model_instance.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/visuals/unit_shadow.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/root_frame.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/player_colours.h"
#include "ui/game/world/agent_visibility.h"
#include "ui/game/world/debug_overlays.h"
#include "ui/game/world/game_camera.h"
#include "ui/game/world/hover_highlight.h"
#include "ui/game/world/world_events.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_decals.h"
#include "world/world_facade.h"
#include "world/world_frame_hooks.h"
#include "world/world_overlay_facade.h"

namespace tessera {
namespace {

// The hover pick runs at most this often (seconds of interface time).
constexpr float kHoverInterval = 0.1f;
// The game constants of the order targets' marks: their size and colour.
constexpr const char* kTargetMarkSection = "Interface";
constexpr const char* kTargetMarkSizeKey = "TargetMarkSize";
constexpr const char* kTargetMarkColourKey = "TargetMarkColor";
// The colour a marked destructable's model blinks in.
constexpr const char* kTargetTintColourKey = "TargetTintColor";
// The visible rectangle reaches this far beyond what the view volume sees.
constexpr float kVisibleMargin = 128.0f;
// A far corner pulled to the ground needs the edge to drop at least this much.
constexpr float kHorizonDrop = -1.0f;
constexpr float kMapCellSize = 32.0f;
// The kind masks of the world view's picks.
constexpr std::uint32_t kPressMask = 0x32;
constexpr std::uint32_t kPressMaskRight = 0x12;
constexpr std::uint32_t kHoverMask = 0x31;
constexpr std::uint32_t kHoverMaskStandard = 0x35;
constexpr std::uint32_t kStandardLeftMask = 0x4;
constexpr std::uint32_t kPlacementPressMask = 0x84;
constexpr std::uint32_t kPlacementHoverMask = 0x80;
// Aimed orders whose target flags let the pick see hidden widgets and kind 1.
constexpr std::uint32_t kAimSeesHidden = 0x10000;
constexpr std::uint32_t kAimSeesKind1 = 0x8000;

struct AgentModel {
    const ModelInstance* model;
    ObjectHandle handle;
    int list = 0;
    // Projectiles are drawn but are not among the agents a press may pick.
    bool pickable = true;
};

// Projectiles and point effects are tested against the fog like the widgets but are not picked.
template <class Kind>
int VisitUnpickedModel(Agent* const agent, void* const data) {
    auto& models = *static_cast<std::vector<AgentModel>*>(data);
    const auto* const shown = dynamic_cast<const Kind*>(agent);
    if (shown == nullptr || shown->GetModel() == nullptr) return 1;
    models.push_back({shown->GetModel(), shown->Handle(), 0, false});
    return 1;
}

// A detached effect takes the sight of the widget it belongs to: the players who see that widget's
// place (everyone with the fog off) join the effect's view, which hangs its model on the widget's
// once the local view first sees it, and its model hides while the local view has not explored
// the place. Nothing is drawn here.
int VisitDetachedEffect(Agent* const agent, void* const data) {
    const Game& game = *static_cast<const Game*>(data);
    auto* const effect = dynamic_cast<DetachedModelEffect*>(agent);
    if (effect == nullptr) return 1;
    Agent* const host = ResolveHandle(effect->target.Handle());
    Vector3 at{};
    if (const Unit* const unit = AsUnit(host)) {
        at = GetUnitViewPosition(*unit).point;
    } else if (auto* const widget = dynamic_cast<Widget*>(host);
               widget != nullptr && widget->PositionPoint()) {
        at = widget->PositionPoint()->GetPosition();
    } else {
        return 1;
    }
    const VisionGrid& vision = game.Vision();
    std::uint16_t seeing = 0xFFFF;
    std::uint16_t unexplored = 0;
    if (vision.FogSwitchA() || vision.FogSwitchB())
        vision.ReadMasks(Real(at.x), Real(at.y), seeing, unexplored);
    UpdateEffectSeenMask(*effect, seeing, LocalVisionBits(game));
    UpdateEffectHiddenState(*effect, unexplored, LocalVisionBits(game));
    return 1;
}

int VisitWidgetModel(Agent* const agent, void* const data) {
    auto& models = *static_cast<std::vector<AgentModel>*>(data);
    const auto* const widget = dynamic_cast<const Widget*>(agent);
    if (widget == nullptr || widget->GetModel() == nullptr) return 1;
    models.push_back({widget->GetModel(), widget->Handle()});
    return 1;
}

// The agent flag that lets a unit skip the vision test.
constexpr std::uint32_t kAgentSkipsVision = 0x10;
// A destructable's agent flags that skip the visibility query and the cursor highlight, and the
// one that sends it to draw list 2.
constexpr std::uint32_t kWidgetSkipsVisibility = 0x30;
constexpr std::uint32_t kWidgetInThirdList = 0x400;
// The cursor decal's radius per unit of its size, and how far above the ground it follows.
constexpr float kCursorDecalFactor = 1.0f;
constexpr float kCursorIndicatorLift = 1.0f;
constexpr int kCursorDecalKind = 5;
// The cursor model plays its stand animation.
constexpr std::uint32_t kCursorModelToken = 4;

Vector3 Lerp(const Vector3& a, const Vector3& b, const float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

std::int32_t CellOf(const float world, const float origin) {
    return static_cast<std::int32_t>((world - origin) / kMapCellSize);
}

// The eight points of the view volume of the camera's current scene camera over the rectangle,
// and its view-projection matrix.
void ComputeCameraFrustum(const GameCamera& camera, const UIRect& rect, Vector3 out[8], Matrix4& viewProjection) {
    SceneCamera* const scene = camera.CurrentCamera();
    const float aspect = rect.Height() > 0.0f ? rect.Width() / rect.Height() : 1.0f;
    Matrix4 projection;
    PerspectiveMatrix(projection, scene->GetFloatProperty(kCameraFieldOfView), aspect,
                      scene->GetFloatProperty(kCameraNear), scene->GetFloatProperty(kCameraFar));
    Vector3 eye;
    Vector3 target;
    scene->GetVector3Property(kCameraEye, eye);
    scene->GetVector3Property(kCameraTarget, target);
    Matrix4 view;
    LookAtMatrix(eye, target, scene->UpVector(), view);
    ComputeFrustumPoints(view, projection, out);
    MultiplyMatrix4(view, projection, viewProjection);
}

}  // namespace

std::array<float, 4> VisibleGroundRect(const Vector3 points[8], const float height, const float margin) {
    Vector3 corners[8];
    std::copy(points, points + 8, corners);
    for (int i = 0; i < 4; ++i) {
        const Vector3& nearCorner = corners[i];
        Vector3& farCorner = corners[i + 4];
        const float drop = farCorner.z - nearCorner.z;
        if (nearCorner.z > height && farCorner.z < height && drop <= kHorizonDrop) {
            const float t = (height - nearCorner.z) / drop;
            farCorner = Lerp(nearCorner, farCorner, t);
        }
    }
    float minX = corners[0].x;
    float maxX = minX;
    float minY = corners[0].y;
    float maxY = minY;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minY - margin, minX - margin, maxY + margin, maxX + margin};
}

// The world view's layers drawn into the world, the models and the device.
class WorldFrame::LayerOutput final : public WorldLayerOutput {
  public:
    explicit LayerOutput(WorldFrame& frame) : frame_(frame) {}
    void SwitchOffSceneLights() override {}
    void MarkCursorDecal(const std::int32_t decal) override {
        if (Terrain* const world = GetWorld())
            world->Decals().SetDecalFlag(decal, kDecalDrawnThisFrame, true);
    }
    // The scene roots' sets take the view's sun; no sky or attached state object exists yet.
    void SetLightSet(const std::int32_t set, const bool on) override {
        frame_.sceneLight_.SetLightSet(set, on);
    }
    void SetStateSet(std::int32_t /*set*/, bool /*on*/) override {}
    void FlushModelQueues() override {
        frame_.sceneLight_.DrawShaded([] { FlushModelDrawQueues(); });
    }
    void TintHighlightList(const bool on) override {
        const ModelInstanceList& list = frame_.drawLists_[1];
        const auto& entries = list.GetEntries();
        for (std::uint32_t i = 0; i < list.GetUsedCount() && i < entries.size(); ++i) {
            if (entries[i].instance == nullptr) continue;
            if (on) entries[i].instance->SetColor(frame_.highlightColor_);
        }
        if (on) return;
        // The highlighted agents take their own colour back, when they are still live units.
        for (const ObjectHandle& handle : frame_.drawnAgents_) {
            Unit* const unit = AsUnit(ResolveHandle(handle));
            if (unit != nullptr && !unit->IsDead()) unit->UpdateTint();
        }
    }
    void DrawSky() override {}
    void DrawWorldLayer(const std::int32_t worldLayer) override { WorldDrawLayer(worldLayer); }
    void DrawList(const std::int32_t list) override { frame_.drawLists_[list].Draw(); }
    void DrawInterfaceOverlays() override {
        if (frame_.host_ != nullptr) frame_.host_->DrawWorldOverlay();
    }
    void DrawDebugOverlays() override {
        const Vector3 centre = frame_.camera_ != nullptr ? frame_.camera_->GetTarget() : Vector3{};
        ::tessera::DrawDebugOverlays(GetDebugDrawFlags(), frame_.drawnAgents_, {centre.x, centre.y},
                                     GetDeviceDebugOverlayOutput());
    }
    void DrawOverlayInstance() override {}
    void DrawCursorDecal(const std::int32_t decal) override {
        if (Terrain* const world = GetWorld()) world->Decals().DrawDecal(decal);
    }
    void DrawScreenOverlay() override {}

  private:
    WorldFrame& frame_;
};

WorldFrame* WorldFrame::Create(Frame* const parent, WorldViewHost* const host) {
    auto* const frame = new WorldFrame(parent, host);
    frame->AddRef();
    return frame;
}

WorldFrame::WorldFrame(Frame* const parent, WorldViewHost* const host) : LayoutFrame(parent, 0, 0), host_(host) {}

// The world draws in its own rectangle with its own projection, and the rectangle keeps the mouse.
bool WorldFrame::GetViewport(UIRect& out, const UpdateRecord& /*record*/) {
    const bool valid = GetRect(out);
    SetFlagBits(kFrameViewportValid, valid);
    return valid;
}

bool WorldFrame::GetClipRect(UIRect& out, const UIRect& viewport, const UpdateRecord& /*record*/) {
    out = {0.0f, 0.0f, viewport.Height(), viewport.Width()};
    SetFlagBits(kFrameClipValid, true);
    return true;
}

bool WorldFrame::HitTest(const FrameMouseEvent& event) {
    return ContainsPoint(event.x, event.y);
}

void WorldFrame::Draw() {
    UpdateWorld(frameTime_);
}

void WorldFrame::UpdateWorld(const float seconds) {
    hoverClock_ += hoverTime_;
    hoverTime_ = 0.0f;
    if (!IsRectValid() || camera_ == nullptr) {
        frameTime_ = 0.0f;
        return;
    }
    camera_->Advance(seconds);
    camera_->Apply(seconds, storedClip());
    targetMarks_.Update(seconds);
    rally_.Update();
    confirmation_.Update(seconds);
    UIRect rect;
    if (GetRect(rect)) drawnRect_ = rect;
    // The view volume from the camera's own values, as its scene camera gave them to the device:
    // picking between draws does not depend on what the device holds then.
    Vector3 corners[8];
    ComputeCameraFrustum(*camera_, storedClip(), corners, viewProjection_);
    std::copy(corners, corners + 8, frustum_.begin());
    viewValid_ = true;
    if (groundBase_ == kFarSentinel && GetWorld() != nullptr) groundBase_ = GetWorldMinHeight();
    const float base = groundBase_ != kFarSentinel ? groundBase_ : 0.0f;
    if (!(corners[7] == lastFarCorner_)) {
        lastFarCorner_ = corners[7];
        SetVisibleRect(VisibleGroundRect(corners, base, kVisibleMargin));
    }
    refreshTimer_ += seconds;
    if (refreshTimer_ > kRosterRefreshSeconds) refreshDue_ = 1;
    const Vector3 eye = camera_->GetEye();
    const Vector3 target = camera_->GetTarget();
    eyePoint_ = eye;
    Vector3 direction{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 0.0f) direction = {direction.x / length, direction.y / length, direction.z / length};
    if (GetWorld() != nullptr) {
        WorldFrameStart();
        WorldSetView(corners, 8);
        WorldUpdate(eye, direction, rescanUnits_ != 0 ? 5.0f : seconds);
        // The models' visibility tests take the camera's own view volume, the one picks use,
        // whatever the device holds.
        Vector4 planes[6];
        ExtractFrustumPlanes(viewProjection_, planes);
        SetFrustumPlanes(planes);
        UpdateCursorIndicators();
        CollectVisibleAgents();
        // The camera or the units may move while the pointer rests: the hover is picked again at
        // the resting pointer as often as a moving pointer's moves pick it (those pick themselves).
        // Those picks keep a clock of their own, so that they never hold back a move's pick.
        const FrameMouseEvent& last = GetLastMouseMove();
        const bool resting = last.x == restingPointer_[0] && last.y == restingPointer_[1];
        restingPointer_ = {last.x, last.y};
        restingClock_ += seconds;
        if (resting && restingClock_ >= kHoverInterval && (!hoverAgent_.IsNone() || pointerInside_)) {
            restingClock_ = 0.0f;
            const float moveClock = hoverClock_;
            UpdateHover(last.x, last.y);
            hoverClock_ = moveClock;
        }
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        SetRenderFlag(kRenderFlagCulling, false);
        LayerOutput out(*this);
        DrawLayers(out);
        FinishShownWidgets();
        // The interface above draws with its own projection.
        ApplyDefaultProjection();
    }
    frameTime_ = 0.0f;
}

void WorldFrame::SetVisibleRect(const std::array<float, 4>& rect) {
    visibleRect_ = rect;
    float bounds[4] = {};
    GetWorldBounds(bounds);
    cellOrigin_ = {bounds[0], bounds[1]};
    visibleCells_ = {CellOf(rect[0], bounds[0]), CellOf(rect[1], bounds[1]), CellOf(rect[2], bounds[0]),
                     CellOf(rect[3], bounds[1])};
}

bool WorldFrame::InsideVisibleRect(const Vector3& point) const {
    return point.x > visibleRect_[1] && point.x < visibleRect_[3] && point.y > visibleRect_[0] &&
           point.y < visibleRect_[2];
}

bool WorldFrame::InsideVisibleCells(const Vector3& point) const {
    const std::int32_t y = CellOf(point.y, cellOrigin_[0]);
    const std::int32_t x = CellOf(point.x, cellOrigin_[1]);
    return x > visibleCells_[1] && x < visibleCells_[3] && y > visibleCells_[0] && y < visibleCells_[2];
}

const std::vector<ObjectHandle>& WorldFrame::GetUnitRoster(const bool rebuild) {
    if (rebuild && GetTypeRegistry() != nullptr) CollectUnitRoster();
    return unitRoster_;
}

const std::vector<ObjectHandle>& WorldFrame::GetItemRoster(const bool rebuild) {
    if (!rebuild || GetTypeRegistry() == nullptr) return itemRoster_;
    itemRoster_.clear();
    for (const Item* const item : CollectAgentsOfType<Item>(kItemCode, true))
        itemRoster_.push_back(item->Handle());
    return itemRoster_;
}

void WorldFrame::AnimateOffscreenUnits(const float step) {
    const RosterSlice slice = OffscreenRosterSlice(unitRoster_.size(), offscreenFrame_++);
    for (std::size_t i = slice.start; i < slice.start + slice.count; ++i) {
        const Unit* const unit = AsUnit(ResolveHandle(unitRoster_[i]));
        if (unit == nullptr || unit->IsDead()) continue;
        ModelInstance* const model = unit->GetShownModel();
        if (model == nullptr || InsideVisibleCells(GetUnitViewPosition(*unit).point)) continue;
        float advance = step;
        GetModelInstanceScene().VisitTree(
            *model,
            [](ModelInstance& instance, void* const raw) {
                GetModelInstanceScene().Advance(instance, *static_cast<const float*>(raw));
            },
            &advance);
    }
}

std::size_t WorldFrame::AddKeptInstance(platform::objects::RefObject* const object) {
    if (object == nullptr) return kNoKeptSlot;
    std::size_t freeSlot = keptInstances_.size();
    for (std::size_t i = 0; i < keptInstances_.size(); ++i) {
        if (keptInstances_[i].Get() == object) return i;
        if (keptInstances_[i] == nullptr && freeSlot == keptInstances_.size()) freeSlot = i;
    }
    if (freeSlot == keptInstances_.size()) keptInstances_.emplace_back();
    keptInstances_[freeSlot].Reset(object);
    return freeSlot;
}

void WorldFrame::RemoveKeptInstance(platform::objects::RefObject* const object) {
    if (object == nullptr) return;
    for (auto& kept : keptInstances_) {
        if (kept.Get() == object) kept = nullptr;
    }
}

int WorldFrame::PickAt(const float x, const float y, PickRequest& request, const bool noAimedOrder,
                       const bool groundFallback) {
    if (!viewValid_ || !ContainsPoint(x, y)) return kPickNothing;
    const float width = drawnRect_.Width();
    const float height = drawnRect_.Height();
    if (width <= 0.0f || height <= 0.0f) return kPickNothing;
    const float fx = (x - drawnRect_.left) / width;
    const float fy = (y - drawnRect_.bottom) / height;
    const std::array<Vector3, 8>& c = frustum_;
    const Vector3 nearPoint = Lerp(Lerp(c[0], c[1], fy), Lerp(c[3], c[2], fy), fx);
    const Vector3 farPoint = Lerp(Lerp(c[4], c[5], fy), Lerp(c[7], c[6], fy), fx);
    const PickSource source{&drawLists_[0], drawnAgents_};
    return PickUnderCursor(nearPoint, farPoint, request, noAimedOrder, groundFallback, source);
}

bool WorldFrame::ProjectToScreen(const Vector3& point, float& x, float& y) const {
    if (!viewValid_) return false;
    const Vector4 clip = TransformVector4(Vector4{point.x, point.y, point.z, 1.0f}, viewProjection_);
    if (clip.w <= 0.0f) return false;
    x = drawnRect_.left + (clip.x / clip.w + 1.0f) * 0.5f * drawnRect_.Width();
    y = drawnRect_.bottom + (clip.y / clip.w + 1.0f) * 0.5f * drawnRect_.Height();
    return true;
}

bool WorldFrame::GetBoxPlanes(const float lowX, const float lowY, const float highX, const float highY,
                              Vector4 out[6]) const {
    const float width = drawnRect_.Width();
    const float height = drawnRect_.Height();
    if (!viewValid_ || width <= 0.0f || height <= 0.0f || highX <= lowX || highY <= lowY) return false;
    const auto ndc = [](const float p, const float low, const float size) {
        return 2.0f * (p - low) / size - 1.0f;
    };
    const float x0 = ndc(lowX, drawnRect_.left, width);
    const float x1 = ndc(highX, drawnRect_.left, width);
    const float y0 = ndc(lowY, drawnRect_.bottom, height);
    const float y1 = ndc(highY, drawnRect_.bottom, height);
    // Scales and shifts clip space so that the box fills it: x' = (2x - (x0 + x1) w) / (x1 - x0).
    Matrix4 boxClip = Matrix4::Identity();
    boxClip.m[0] = 2.0f / (x1 - x0);
    boxClip.m[12] = -(x0 + x1) / (x1 - x0);
    boxClip.m[5] = 2.0f / (y1 - y0);
    boxClip.m[13] = -(y0 + y1) / (y1 - y0);
    Matrix4 boxed;
    MultiplyMatrix4(viewProjection_, boxClip, boxed);
    ExtractFrustumPlanes(boxed, out);
    return true;
}

std::vector<ObjectHandle> WorldFrame::GetDrawnUnits() const {
    std::vector<ObjectHandle> units;
    for (const ObjectHandle& handle : drawnAgents_) {
        if (AsUnit(ResolveHandle(handle)) != nullptr) units.push_back(handle);
    }
    return units;
}

std::vector<ObjectHandle> WorldFrame::GetShownItems() const {
    std::vector<ObjectHandle> items;
    for (const ObjectHandle& handle : drawnAgents_) {
        if (dynamic_cast<const Item*>(ResolveHandle(handle)) != nullptr) items.push_back(handle);
    }
    return items;
}

void WorldFrame::CollectVisibleAgents() {
    for (ModelInstanceList& list : drawLists_) list.Reset();
    drawnAgents_.clear();
    const float step = static_cast<float>(GetSharedAnimationStep()) / kAnimationTicksPerSecond;
    std::vector<AgentModel> models;
    if (GetTypeRegistry() != nullptr) {
        if (refreshDue_ != 0) {
            CollectUnitRoster();
            RefreshAllVisibilityQuiet(kGhostsOnly);
            refreshDue_ = 0;
            refreshTimer_ = 0.0f;
        }
        AnimateOffscreenUnits(step);
        if (Game* const game = GetGame())
            ForEachAgentOfType(DetachedModelEffect::kTypeCode, &VisitDetachedEffect, game, true);
        if (rescanUnits_ != 0) {
            RescanVisibleUnits();
            rescanUnits_ = 0;
        }
        ForEachAgentOfType(kWidgetCode, &VisitWidgetModel, &models, true);
        ForEachAgentOfType(kMissileBaseCode, &VisitUnpickedModel<MissileBase>, &models, true);
        ForEachAgentOfType(kPointEffectCode, &VisitUnpickedModel<PointEffect>, &models, true);
    }
    for (AgentModel& m : models) m.list = ChooseDrawList(m.handle);
    std::sort(models.begin(), models.end(),
              [](const AgentModel& a, const AgentModel& b) { return std::less<>{}(a.model, b.model); });
    struct Context {
        WorldFrame* frame;
        const std::vector<AgentModel>* models;
        float step;
    } context{this, &models, step};
    // The instances the world advances by its shared step: the agents' models and their effects.
    ForEachSceneModelInstance(
        [](SceneModelInstance& instance, void* raw) {
            auto& c = *static_cast<Context*>(raw);
            if ((instance.GetAllFlags() & kInstanceSharedAdvance) == 0 || instance.IsHidden()) return;
            const auto found = std::lower_bound(
                c.models->begin(), c.models->end(), static_cast<const ModelInstance*>(&instance),
                [](const AgentModel& a, const ModelInstance* m) { return std::less<>{}(a.model, m); });
            std::int32_t value = 0;
            int list = 0;
            if (found != c.models->end() && found->model == &instance) {
                list = found->list;
                if (list < 0) return;
                if (found->pickable) {
                    c.frame->drawnAgents_.push_back(found->handle);
                    value = static_cast<std::int32_t>(c.frame->drawnAgents_.size());
                }
            }
            c.frame->drawLists_[static_cast<std::size_t>(list)].Collect(instance, c.step, nullptr, value);
        },
        &context);
    if (const Game* const game = GetGame(); game != nullptr && GetTypeRegistry() != nullptr)
        DrawGhosts(*game);
    // The cursor model last, with no agent and without advancing its animation.
    if (!layerState_.overrideScene && layerState_.cursorOverView && cursorModel_ != nullptr)
        drawLists_[0].Collect(*cursorModel_, 0.0f, nullptr, 0);
}

namespace {

// A faded unit is drawn only where one of the players the local view sees for detects it or
// shares its owner's vision (its owner among them).
bool ConcealedFromLocalView(const Unit& unit, const std::uint16_t localMask) {
    if ((unit.unitFlags & Unit::kFlagFaded) == 0) return false;
    for (std::int32_t player = 0; player < 16; ++player) {
        if ((localMask & (1u << player)) != 0 && PlayerSeesUnit(unit, player, 0, kVisibilityKindPresence))
            return false;
    }
    return true;
}

}  // namespace

int WorldFrame::ChooseDrawList(const ObjectHandle& agent) {
    Agent* const resolved = ResolveHandle(agent);
    auto* const widget = dynamic_cast<Widget*>(resolved);
    const Game* const game = GetGame();
    if (game == nullptr) return 0;
    if (const auto* const missile = dynamic_cast<const MissileBase*>(resolved)) {
        // A projectile shows where the fog's state for the local player is the visible one (the
        // fog switches choose the row of that table: with both off every point is visible).
        const auto* const instance = dynamic_cast<const SceneModelInstance*>(missile->GetModel());
        if (instance == nullptr) return 0;
        const Vector3 at = instance->GetPosition();
        return game->Vision().FogStateAtPoint(Real(at.x), Real(at.y), LocalVisionBits(*game)) == kFogVisible
                   ? 0
                   : -1;
    }
    if (auto* const effect = dynamic_cast<PointEffect*>(resolved)) {
        // Shown where the local player sees its point (anywhere with the fog off).
        if (effect->GetShownModel() == nullptr) return -1;
        const VisionGrid& vision = game->Vision();
        if (!vision.FogSwitchA() && !vision.FogSwitchB()) return 0;
        const Vector3 at =
            effect->position.ResolveBody() != nullptr ? effect->position.GetPosition() : effect->point;
        std::uint16_t seeing = 0;
        std::uint16_t unexplored = 0;
        vision.ReadMasks(Real(at.x), Real(at.y), seeing, unexplored);
        return (seeing & LocalVisionBits(*game)) != 0 ? 0 : -1;
    }
    if (widget == nullptr) return 0;
    const Unit* const unit = AsUnit(resolved);
    auto* const item = dynamic_cast<Item*>(widget);
    auto* const destructable = dynamic_cast<Destructable*>(widget);
    // Other widgets (trackables, ghosts' stand-ins) are drawn without a test.
    if (unit == nullptr && item == nullptr && destructable == nullptr) return 0;
    Vector3 at{};
    if (unit != nullptr) {
        at = GetUnitViewPosition(*unit).point;
        // Units outside the visible cells are neither drawn nor posed here: the roster's eighth
        // of each frame moves their animation on.
        if (!InsideVisibleCells(at)) return -1;
        // Its ground marks (shadow and selection circles) follow it to where it stands now.
        Unit& moved = *AsUnit(resolved);
        UpdateUnitShadowPosition(moved);
        UpdateUnitSelectionDecals(moved);
    } else if (MovingPointRef* const point = widget->PositionPoint()) {
        at = point->GetPosition();
        // Destructables and items too are drawn only inside the camera's rectangle, whatever of
        // them the view volume would still take.
        if (!InsideVisibleRect(at)) return -1;
    }
    const VisionGrid& vision = game->Vision();
    AgentSightInput in;
    in.fogEnabled = vision.FogSwitchA() || vision.FogSwitchB();
    in.shownModel = widget->GetShownModel() != nullptr;
    in.hasModel = true;
    in.localMask = LocalVisionBits(*game);
    const std::uint32_t flags = widget->Flags();
    std::uint16_t unexplored = 0;
    if (destructable != nullptr && (flags & kWidgetSkipsVisibility) != 0) {
        // Exempt from the visibility query: every player sees it.
        in.seeingMask = 0xFFF;
        SetWidgetVisibleMask(*widget, in.seeingMask, in.localMask);
    } else {
        vision.ReadMasks(Real(at.x), Real(at.y), in.seeingMask, unexplored);
        in.knownMask = static_cast<std::uint16_t>(~unexplored);
        SetWidgetVisibleMask(*widget, in.knownMask, in.localMask);
    }
    if (unit != nullptr) {
        in.exemptFromVision = (flags & kAgentSkipsVision) != 0;
        // A structure stays where the local player last saw it while his seen bit holds (the
        // simulation hands that bit to a ghost when it makes one).
        in.remembered = UnitShowsWhenExplored(*unit);
        in.seenByLocal = (unit->seenMask & in.localMask) != 0;
        in.concealed = ConcealedFromLocalView(*unit, in.localMask);
    } else if (destructable != nullptr) {
        // Destructables stay where they were seen once their ground is explored (the explored
        // layer records what was seen: the interface writes no seen bits of its own into the game).
        in.remembered = true;
        in.seenByLocal = true;
    }
    const AgentSight sight = DecideAgentSight(in);
    // A unit the local player sees this frame shows its ground marks (its selection circles); an
    // item shows its own while it is drawn.
    if (const auto* const marked = dynamic_cast<const DecalWidget*>(widget);
        marked != nullptr && (unit != nullptr ? sight.visible || !in.fogEnabled : sight.draw))
        marked->MarkDecals();
    // The occluders standing between the eye and a unit the local player sees by fade (a
    // structure stays where it is seen and marks none).
    if (unit != nullptr && !in.remembered && (sight.visible || !in.fogEnabled) &&
        (UnitSightPlayers(*unit) & in.localMask) != 0)
        WorldLineOfSight(at, eyePoint_, 1);
    if (!sight.draw) return -1;
    if (destructable != nullptr && (flags & kWidgetInThirdList) != 0) return 2;
    const bool highlightShown =
        layerState_.cursorDecal != -1 && layerState_.cursorOverView && item == nullptr &&
        (destructable == nullptr || (flags & (kWidgetSkipsVisibility | kWidgetInThirdList)) == 0);
    const float collision = unit != nullptr ? static_cast<float>(unit->position.GetRadius()) : 0.0f;
    if (highlightShown && (in.allied || sight.memory) &&
        InsideCursorRadius(at.x - cursorPoint_.x, at.y - cursorPoint_.y, collision, cursorRadiusSquared_)) {
        return 1;
    }
    return 0;
}

void WorldFrame::FinishShownWidgets() {
    for (const ObjectHandle& handle : drawnAgents_) {
        if (auto* const widget = dynamic_cast<Widget*>(ResolveHandle(handle))) widget->UpdateView();
    }
}

void WorldFrame::DrawLayers(WorldLayerOutput& out) {
    DrawWorldLayers(layerState_, out);
    // The diagnostics draw over everything else, only while a switch is on.
    if (GetDebugDrawFlags() != 0) DrawWorldLayer(15, kNoSet, kNoSet, false, layerState_, out);
}

PickRequest WorldFrame::MouseRequest(const std::uint32_t button, const bool hover) const {
    PickRequest request;
    const bool standard = host_ != nullptr && host_->IsStandardModeCurrent();
    const bool drag = host_ != nullptr && host_->IsDragSelectModeCurrent();
    const bool placement = host_ != nullptr && host_->IsPlacementModeCurrent();
    const bool targeting = host_ != nullptr && host_->IsTargetingModeCurrent();
    if (hover) {
        request.wants = kPickWantsObjects | kPickWantsGround;
        request.kindMask = drag || standard ? kHoverMaskStandard : kHoverMask;
        if (placement) request.kindMask |= kPlacementHoverMask;
    } else {
        if ((static_cast<std::uint32_t>(objectPickButtons_) & button) != 0) request.wants |= kPickWantsObjects;
        if ((static_cast<std::uint32_t>(groundPickButtons_) & button) != 0) request.wants |= kPickWantsGround;
        request.kindMask = button == kRightMouseButton || drag ? kPressMaskRight : kPressMask;
        if (placement) request.kindMask |= kPlacementPressMask;
        if (standard && button != kRightMouseButton) request.kindMask |= kStandardLeftMask;
    }
    if (targeting) {
        std::uint32_t flags = 0;
        host_->GetAimedOrder(flags, request.orderId, request.item);
        if ((flags & kAimSeesHidden) != 0) request.kindMask &= ~kPickSkipHidden;
        if ((flags & kAimSeesKind1) != 0) request.kindMask &= ~kPickKeepKind1;
        request.targetKind = flags;
    } else if (!hover) {
        const Selection* const selection = LocalSelection();
        const Unit* const active = selection != nullptr ? SelectionActiveUnit(*selection) : nullptr;
        const bool commands = active != nullptr && IsUnitControlledByPlayer(*active, LocalPlayerIndex());
        request.targetKind = button == kRightMouseButton && commands ? kPickSortMode2 : kPickSortMode1;
    }
    return request;
}

int WorldFrame::Post(FrameEvent& event) {
    return FireEvent(event);
}

int WorldFrame::HandleMouse(FrameMouseEvent& event) {
    // The frame's own listeners first.
    if (FireEvent(event) != 0 || pressLock_ != 0) return 0;
    const std::uint32_t button = event.buttonMask;
    PickRequest request = MouseRequest(button, false);
    if (request.wants == 0) return 0;
    const bool targeting = host_ != nullptr && host_->IsTargetingModeCurrent();
    const int answer = PickAt(event.x, event.y, request, !targeting, true);
    WorldGroundPressEvent ground;
    ground.modifiers = event.heldMask;
    ground.screenX = event.x;
    ground.screenY = event.y;
    ground.ground = request.outPoint;
    ground.button = button;
    const bool groundKnown = request.outPoint.x != kFarSentinel;
    if (answer == kPickGround || (answer == kPickObject && request.outAgent.IsNone())) {
        return groundKnown && (request.wants & kPickWantsGround) != 0 ? Post(ground) : 0;
    }
    if (answer != kPickObject) return 0;
    WorldClickEvent click(kWorldObjectClickEvent);
    click.ground = request.outPoint;
    click.screenX = event.x;
    click.screenY = event.y;
    click.button = button;
    click.agent = request.outAgent;
    // Decided before the click is posted: the click may end the mode it was made in.
    const bool alsoGround = host_ != nullptr && host_->IsStandardModeCurrent() && button != kRightMouseButton &&
                            !host_->IsReplayWatched();
    const int clicked = Post(click);
    return alsoGround ? Post(ground) : clicked;
}

void WorldFrame::MarkOrderTarget(const ObjectHandle& target) {
    Vector3 point;
    TargetMarkDecals world;
    if (!world.AgentPoint(target, point)) return;
    // Units and items have a decal only; anything else blinks its model as well.
    Agent* const agent = ResolveHandle(target);
    if (AsUnit(agent) == nullptr && dynamic_cast<Item*>(agent) == nullptr) {
        targetMarks_.Tint(target, GetGameConstColor(kTargetMarkSection, kTargetTintColourKey));
    }
    const float size = GetGameConstFloat(kTargetMarkSection, kTargetMarkSizeKey);
    targetMarks_.Mark(target, point, size, GetGameConstColor(kTargetMarkSection, kTargetMarkColourKey));
}

bool WorldFrame::ToFrameFraction(const float x, const float y, float& fx, float& fy) const {
    UIRect rect;
    if (!GetRect(rect) || rect.Width() <= 0.0f || rect.Height() <= 0.0f) return false;
    fx = (x - rect.left) / rect.Width();
    fy = (y - rect.bottom) / rect.Height();
    return true;
}

int WorldFrame::HandleMouseMove(FrameMouseEvent& event) {
    int result = ContainsPoint(event.x, event.y) ? 1 : 0;
    if (hoverRefreshDue_ != 0 || hoverClock_ >= kHoverInterval) result = UpdateHover(event.x, event.y);
    FireEvent(event);
    return result;
}

int WorldFrame::UpdateHover(const float x, const float y) {
    bool lost = false;
    if (!hoverAgent_.IsNone()) {
        const Unit* const unit = AsUnit(ResolveHandle(hoverAgent_));
        if (unit == nullptr || unit->IsDead()) lost = true;
    }
    hoverClock_ = 0.0f;
    PickRequest request = MouseRequest(0, true);
    const bool targeting = host_ != nullptr && host_->IsTargetingModeCurrent();
    const int answer = PickAt(x, y, request, !targeting, false);
    const bool onObject = answer == kPickObject && !request.outAgent.IsNone();
    bool changed = false;
    if (onObject) {
        changed = !(request.outAgent == hoverAgent_);
        if (changed && !hoverAgent_.IsNone()) lost = true;
    } else if (!hoverAgent_.IsNone()) {
        // The pointer left the hovered object (or the object left the pointer): it is told, so
        // that its highlight and its hover bars go with it.
        lost = true;
    }
    hoverRefreshDue_ = 0;
    if (lost && !hoverAgent_.IsNone()) {
        WorldHoverEvent leave(kWorldObjectHoverEvent);
        leave.ground = request.outPoint;
        leave.agent = hoverAgent_;
        leave.entering = false;
        hoverAgent_ = kNoHandle;
        HighlightHoveredWidget(leave.agent, false);
        Post(leave);
    }
    if (changed) {
        hoverAgent_ = request.outAgent;
        HighlightHoveredWidget(hoverAgent_, true);
        WorldHoverEvent enter(kWorldObjectHoverEvent);
        enter.ground = request.outPoint;
        enter.agent = request.outAgent;
        enter.entering = true;
        Post(enter);
    }
    return changed || lost ? 1 : 0;
}

void WorldFrame::ClearHover() {
    if (hoverAgent_.IsNone()) return;
    WorldHoverEvent leave(kWorldObjectHoverEvent);
    leave.ground = {};
    leave.agent = hoverAgent_;
    hoverAgent_ = kNoHandle;
    HighlightHoveredWidget(leave.agent, false);
    Post(leave);
}

void WorldFrame::RefreshHoverIfUnit(const ObjectHandle& unit) {
    const FrameMouseEvent& last = GetLastMouseMove();
    PickRequest request = MouseRequest(0, true);
    const int answer = PickAt(last.x, last.y, request, true, false);
    if (answer == kPickObject && !request.outAgent.IsNone() && !(request.outAgent == unit)) return;
    ClearHover();
    hoverRefreshDue_ = 1;
}

void WorldFrame::RemoveCursorDecal() {
    Terrain* const world = GetWorld();
    if (layerState_.cursorDecal != -1 && world != nullptr)
        world->Decals().RemoveDecal(layerState_.cursorDecal);
    layerState_.cursorDecal = -1;
}

void WorldFrame::ShowCursorModel(const char* const path) {
    cursorModel_ = nullptr;
    RemoveCursorDecal();
    if (path == nullptr || path[0] == '\0') {
        layerState_.cursorOverView = false;
        return;
    }
    const FrameMouseEvent& last = GetLastMouseMove();
    layerState_.cursorOverView = ContainsPoint(last.x, last.y);
    VisibleModelServices& services = GetVisibleModelServices();
    cursorModel_ = services.CreateModelInstance(kFullModelInstance);
    if (cursorModel_ == nullptr) return;
    const Game* const game = GetGame();
    services.LoadModelWithPlayerColour(
        *cursorModel_, path, false, 0,
        game != nullptr ? static_cast<std::int32_t>(game->LocalPlayerIndex()) : 0);
    cursorModel_->PlayAnimation(&kCursorModelToken, 1, 0);
    UpdateCursorIndicators();
}

void WorldFrame::ShowCursorDecal(const char* const texture, const float size, const std::uint32_t colour) {
    RemoveCursorDecal();
    Terrain* const world = GetWorld();
    if (texture == nullptr || world == nullptr) {
        // A cursor model stays.
        if (cursorModel_ == nullptr) layerState_.cursorOverView = false;
        return;
    }
    cursorModel_ = nullptr;
    const FrameMouseEvent& last = GetLastMouseMove();
    layerState_.cursorOverView = ContainsPoint(last.x, last.y);
    const float r = size * kCursorDecalFactor;
    UpdateCursorPoint();
    layerState_.cursorDecal =
        world->Decals().AddDecal(texture, 2.0f * r, 2.0f * r, r, r, cursorPoint_, kCursorDecalKind);
    cursorRadius_ = r;
    cursorRadiusSquared_ = r * r;
    highlightColor_ = colour;
}

void WorldFrame::UpdateCursorPoint() {
    const FrameMouseEvent& last = GetLastMouseMove();
    PickRequest request;
    request.wants = kPickWantsGround;
    if (PickAt(last.x, last.y, request, true, true) == kPickGround) cursorPoint_ = request.outPoint;
}

bool WorldFrame::GetGroundPointAt(const float x, const float y, Vector3& out) {
    PickRequest request;
    request.wants = kPickWantsGround;
    if (PickAt(x, y, request, true, true) != kPickGround) return false;
    out = request.outPoint;
    return true;
}

bool WorldFrame::GetCursorGroundPoint(Vector3& out) {
    const FrameMouseEvent& last = GetLastMouseMove();
    return GetGroundPointAt(last.x, last.y, out);
}

void WorldFrame::UpdateCursorIndicators() {
    if (layerState_.cursorDecal == -1 && cursorModel_ == nullptr) return;
    UpdateCursorPoint();
    const Vector3 at{cursorPoint_.x, cursorPoint_.y, cursorPoint_.z + kCursorIndicatorLift};
    if (cursorModel_ != nullptr) cursorModel_->SetPosition(at);
    if (layerState_.cursorDecal == -1) return;
    if (Terrain* const world = GetWorld()) world->Decals().SetDecalPosition(layerState_.cursorDecal, at);
}

ModelInstance* WorldFrame::CursorInstance() {
    RootFrame* const root = GetCurrentRootFrameObject();
    RootModelFrame* const modelFrame = root != nullptr ? root->GetModelFrame(false) : nullptr;
    return modelFrame != nullptr ? modelFrame->GetModelFrameInstance() : nullptr;
}

std::uint32_t WorldFrame::LocalPlayerColour() {
    const Game* const game = GetGame();
    return game != nullptr ? GetPlayerColor(game->LocalPlayerIndex()) : 0xFFFFFFFFu;
}

void WorldFrame::OnMouseEnter() {
    pointerInside_ = true;
    UpdateCursorIndicators();
    if (layerState_.cursorDecal != -1 || cursorModel_ != nullptr) layerState_.cursorOverView = true;
    LayoutFrame::OnMouseEnter();
    cursor_.Pop();
}

void WorldFrame::OnMouseLeave() {
    pointerInside_ = false;
    cursor_.ApplyColour();
    layerState_.cursorOverView = false;
    ClearHover();
    cursor_.Push(false, false, 0);
    LayoutFrame::OnMouseLeave();
}

}  // namespace tessera
