/*
 * Ties the game camera to the interface: it builds the world view and the camera, routes the
 * view's events, and answers the camera's questions from the root, the input modes and the local
 * player's selection. Build comes first, then AttachCamera to start the event flow; Update then
 * runs the drag, the hover bars and the sound listener against the same camera. Most methods check
 * for a missing camera or view, so calls before Build or after Release do nothing.
 */
#include "ui/game/world/game_view.h"

#include "base/type_code.h"
#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sound/sound_manager.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// The world view leaves a band at the bottom for the console and reaches beyond the top.
constexpr float kWorldBottomBand = 0.13f;
constexpr float kWorldTopOverlap = -0.02f;

// The world view's events the root takes.
constexpr std::uint32_t kWorldViewEvents[] = {0x1A0064u, 0x1A0065u, 0x1A0068u, kMouseUpEvent,
                                              kMouseMoveEvent};

// Units and items (the decal widgets).
constexpr TypeCode kObservableCode = CodeFromString("+q5s");

}  // namespace

GameView::GameView(GameUI& root) : root_(root) {}

GameView::~GameView() = default;

void GameView::Build() {
    worldView_ = RefPtr<WorldFrame>::Adopt(WorldFrame::Create(&root_, &root_));
    camera_ = std::make_unique<GameCamera>(this);
    camera_->ResetValues();
    // Without a world the camera keeps the values of ResetValues and gets no bounds or home point
    // from here.
    if (const Terrain* const world = GetWorld()) {
        camera_->SetBounds(world->CameraBounds().CameraBounds());
        const WorldRect box = world->CameraBounds().GetCameraBoundsBox();
        camera_->SetHomePoint(0.5f * (box.minX + box.maxX), 0.5f * (box.minY + box.maxY));
    }
    SetFramePoint(*worldView_, 6, root_, 6, 0.0f, kWorldBottomBand, true);
    SetFramePoint(*worldView_, 2, root_, 2, 0.0f, kWorldTopOverlap, true);
}

// Detach with AttachCamera(false) before this, because that call needs the camera to remove its
// wheel subscription and returns early once it is gone. The view lets go of the camera first, so
// it never points to a destroyed one.
void GameView::Release() {
    if (worldView_ != nullptr) worldView_->SetCamera(nullptr);
    camera_.reset();
}

bool GameView::AttachCamera(const bool attach) {
    // Asking for the current state again returns here, so the handlers are not registered twice.
    if (attach == cameraAttached_ || camera_ == nullptr || worldView_ == nullptr) return false;
    auto& table = platform::objects::GetSubscriptionTable();
    if (attach) {
        worldView_->RegisterHandler(kMouseWheelEvent, camera_.get(), 0);
        for (const std::uint32_t code : kWorldViewEvents) worldView_->RegisterHandler(code, &root_, 0);
    } else {
        // Removal names the same frame, event code and handler as the registration above, so the
        // two branches must be changed together.
        table.Remove(worldView_.Get(), kMouseWheelEvent, camera_.get());
        for (const std::uint32_t code : kWorldViewEvents) table.Remove(worldView_.Get(), code, &root_);
    }
    worldView_->SetCamera(attach ? camera_.get() : nullptr);
    cameraAttached_ = attach;
    return true;
}

void GameView::Update() {
    if (camera_ != nullptr && worldView_ != nullptr) {
        const FrameMouseEvent& mouse = GetLastMouseMove();
        float fx = 0.0f;
        float fy = 0.0f;
        // The drag comes first because it can move the camera; the hover bars and the listener
        // after it then use the new position. When the pointer gives no fraction of the view, the
        // drag waits.
        if (worldView_->ToFrameFraction(mouse.x, mouse.y, fx, fy)) groundDrag_.Update(*camera_, fx, fy);
    }
    if (camera_ != nullptr && worldView_ != nullptr) hoverBars_.Place(*worldView_, *camera_);
    if (camera_ != nullptr) {
        // The sounds made for the game camera, or those made for a model's camera, are heard.
        SetListenerMode(camera_->Mode() == 1 ? 1 : 0);
        camera_->UpdateListener();
    }
}

void GameView::AddFrameTime(const float seconds) {
    if (worldView_ == nullptr) return;
    worldView_->AddFrameTime(seconds);
    worldView_->AddHoverTime(seconds);
}

void GameView::BeginGroundDrag(const float x, const float y, const float height) {
    if (worldView_ == nullptr || camera_ == nullptr) return;
    float fx = 0.0f;
    float fy = 0.0f;
    if (!worldView_->ToFrameFraction(x, y, fx, fy)) return;
    // The drag gets the view volume and the target as they are now, and measures later pointer
    // positions against them.
    groundDrag_.Begin(worldView_->viewVolume(), camera_->GetTarget(), fx, fy, height);
}

void GameView::SetObservedWidget(const ObjectHandle& widget) {
    const Agent* const agent = ResolveHandle(widget);
    // A handle that no longer resolves, or one to another kind of object, is stored as kNoHandle.
    // The refresh is requested in either case.
    observedWidget_ = agent != nullptr && IsA(agent->GetTypeCode(), kObservableCode) ? widget : kNoHandle;
    root_.RequestRefresh(0);
}

void GameView::FollowUnit(const Unit& unit) {
    // A camera that is already moving wins over following, so the jump does not fight a scroll.
    if (camera_ == nullptr || camera_->IsMoving() || unit.IsDead()) return;
    const Vector3 point = GetUnitViewPosition(unit).point;
    camera_->JumpTo(point.x, point.y);
}

void GameView::FollowPoint(const float x, const float y) {
    if (camera_ == nullptr || camera_->IsMoving()) return;
    camera_->JumpTo(x, y);
}

// --- CameraHost ---------------------------------------------------------------------------------

bool GameView::InputActive() const {
    return root_.inputEnabled();
}

bool GameView::ModeBlocksEdgeScroll() const {
    const InputMode* const mode = root_.input().CurrentInputMode();
    // With no current mode nothing is blocked.
    return mode != nullptr && mode->IsModal();
}

bool GameView::ModeBlocksKeys() const {
    const InputMode* const mode = root_.input().CurrentInputMode();
    return mode != nullptr && mode->HoldsCameraKeys();
}

bool GameView::SelectionDragging() const {
    // Asks for the controller only if it exists, so a question from the camera does not create
    // one.
    const SelectionController* const controller = root_.input().selectionControllerIfMade();
    return controller != nullptr && controller->boxLive();
}

Unit* GameView::ActiveSelectedUnit() const {
    Game* const game = GetGame();
    if (game == nullptr) return nullptr;
    Player* const player = game->GetPlayer(game->LocalPlayerIndex());
    if (player == nullptr) return nullptr;
    ObjectHandle active = kNoHandle;
    player->GetSelection().ForEachUnit(false, [&active](const ObjectHandle& unit) {
        active = unit;
        return false;
    });
    Unit* const unit = AsUnit(ResolveHandle(active));
    // An empty selection leaves the handle at kNoHandle, and a dead unit counts as no unit, so the
    // camera gets null for both.
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

void GameView::SetScrollCursor(const bool active, std::uint32_t /*directions*/) {
    if (worldView_ == nullptr) return;
    // The scroll cursors join when the cursor states do; the lock already keeps others off it.
    if (active) worldView_->ClearHover();
    worldView_->SetCursorLocked(active);
}

void GameView::RequestRescan() {
    if (worldView_ != nullptr) worldView_->RequestRescan();
}

bool GameView::IsModifierHeld(const std::uint32_t key) const {
    // The namespace is needed: without it the name would find this method and call itself without
    // end.
    return tessera::IsModifierHeld(key);
}

float GameView::Now() const {
    return root_.Now();
}

}  // namespace tessera
