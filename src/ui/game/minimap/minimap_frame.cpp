/*
 * Runs the minimap from its timers to its pixels and its mouse input. PreDraw builds the layout
 * once a game, a world and a sized rect exist, then advances the blink, pulse and pings and
 * redraws the image if it is dirty; Draw puts that image on screen with hero blips, view outline
 * and ping markers over it. The layout converts between world and frame points for all of these,
 * so nearly everything stops early without it. Mouse input goes the other way: frame points become
 * world points and leave as events, while the captured buttons remember a drag between calls.
 */
#include "ui/game/minimap/minimap_frame.h"

#include <algorithm>
#include <initializer_list>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "base/option_store.h"
#include "base/render_statistics.h"
#include "base/vector3.h"
#include "game/game.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "gfx/textures.h"
#include "model/scene_model_instance.h"
#include "object/classes/visible_model.h"
#include "sound/sound_plays.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_quads.h"
#include "ui/frames/model_frame.h"
#include "ui/game/minimap/minimap_names.h"
#include "ui/game/minimap/minimap_picture.h"
#include "ui/game/world/game_camera.h"
#include "ui/game/world/world_frame.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

constexpr int kTextureFormat = 1;
// The picture is blended over black so that ground nobody explored is dark.
constexpr std::uint32_t kBacking = 0xFF000000u;
constexpr std::int32_t kBlend = 2;
constexpr std::uint32_t kOutlineColour = 0xFFFFFFFFu;
// The ping words' tokens.
constexpr std::uint32_t kPingStand = 0;
constexpr std::uint32_t kPingBirth = 1;
constexpr std::uint32_t kPingDeath = 2;
constexpr std::uint32_t kPingAlternate = 3;
// Each word's index is its token, so the order here must follow the constants above; swapping two
// words would play the wrong sequence.
constexpr std::array<const char*, 4> kPingWords = {"Stand", "Birth", "Death", "Alternate"};
// Just in front of the interface's plane.
constexpr float kPingDepth = 1.0f;

bool Meets(const std::uint32_t buttons, const std::uint32_t mask) {
    return (buttons & mask) != 0;
}

// Lines of the points pairwise, untextured, in the interface projection already applied.
void DrawLineList(const Vector3* const points, const int count, const std::uint32_t colour) {
    if (count < 2) return;
    // Sixteen indices are enough for eight lines, and any further points are cut off. The outline
    // passes eight points at most.
    std::array<std::uint16_t, 16> indices{};
    const int used = std::min(count, static_cast<int>(indices.size()));
    for (int i = 0; i < used; ++i) indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    const Vector3 normal{0.0f, 0.0f, 1.0f};
    const float texCoord[2] = {0.0f, 0.0f};
    SetVertexArrays(used, points, sizeof(Vector3), &normal, 0, &colour, 0, nullptr, 0, texCoord, 0, nullptr,
                    0);
    BindTextureHandleForDrawing(nullptr, 0, kBlend);
    DrawIndexedPrimitives(kPrimitiveLineList, used, indices.data());
    ReleaseVertexArrays();
}

// Plays the words on the marker (the later ones queued behind it); the seconds of what it chose,
// 0 when it has no such sequence or is no scene model.
float PlayPing(ModelInstance& model, std::initializer_list<std::uint32_t> now,
               std::initializer_list<std::uint32_t> queued = {}) {
    // Only a scene model reports how long a sequence lasts and takes queued words. Another kind of
    // model still plays the first words but answers 0, which makes UpdatePings use its own fading
    // time.
    auto* const scene = dynamic_cast<SceneModelInstance*>(&model);
    if (scene == nullptr) {
        model.PlayAnimation(now.begin(), static_cast<std::int32_t>(now.size()), kAnimExact);
        return 0.0f;
    }
    const float seconds =
        scene->PlayAnimationTokens(now.begin(), static_cast<std::int32_t>(now.size()), kAnimExact);
    // The queue flag makes these words follow the sequence just started instead of replacing it.
    if (queued.size() != 0) {
        scene->PlayAnimationTokens(queued.begin(), static_cast<std::int32_t>(queued.size()),
                                   kAnimExact | kAnimQueueAlways);
    }
    return seconds;
}

// Holds the reference that keeps the token table alive between calls. Being local to the function,
// it is constructed on first use and is shared by every minimap.
platform::objects::RefPtr<StringIntTable>& HeldPingTokens() {
    static platform::objects::RefPtr<StringIntTable> table;
    return table;
}

}  // namespace

StringIntTable* GetPingTokenTable() {
    return HeldNumberedWordTable(HeldPingTokens(), kPingWords);
}

// The picture gets its pixels through a callback, so it reads whatever buffer the image has at the
// time of the call. The callback captures this minimap, so the picture must not be used after it
// is gone.
Minimap::Minimap(Frame* const parent)
    : LayoutFrame(parent, 0, 0), picture_(kMinimapSize, kMinimapSize, kTextureFormat, [this] {
          return static_cast<const void*>(image_.pixels().data());
      }) {
    // Without the settings' model the markers stay empty: the pings still run, unseen.
    const char* const path = GetIniRegistry().Lookup(minimap_names::kPingModelKey);
    for (MinimapPing& ping : pings_) {
        ping.model = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
        if (ping.model != nullptr && path != nullptr && *path != '\0') {
            LoadFrameModel(*ping.model, path, GetPingTokenTable());
        }
    }
}

Minimap::~Minimap() {
    ReleaseTexture();
}

// The pointers are borrowed and read again on later frames, so both objects must stay alive until
// they are replaced here. Null is accepted: without either one there is no outline, and without
// the view the picture gets no ghosts or unit roster.
void Minimap::SetViews(const GameCamera* const camera, const WorldFrame* const view) {
    camera_ = camera;
    view_ = view;
}

void Minimap::SetEnabled(const bool enabled) {
    enabled_ = enabled;
    // Nothing was redrawn while disabled, so the first picture after enabling must be a new one.
    if (enabled) MarkDirty();
}

// Changes nothing when it fails, so PreDraw can try again every frame until the rect has a size.
// The layout is made for the size the frame has now; after a resize, a new call is needed to fit
// it.
bool Minimap::Build() {
    const Game* const game = GetGame();
    Terrain* const world = GetWorld();
    UIRect rect;
    if (game == nullptr || world == nullptr || !GetRect(rect) || rect.Width() <= 0.0f ||
        rect.Height() <= 0.0f) {
        return false;
    }
    layout_.emplace(GameMinimapLayout(*game, *world, rect.Width(), rect.Height()));
    SetGameMinimapTerrain(*world, *layout_, image_);
    icons_ = LoadMinimapIcons();
    MarkDirty();
    return true;
}

// Both periods are compared with a strict greater-than and restart from 0, so a long frame causes
// one flip and one refresh, not several. A flip does not mark the picture dirty: hero blips follow
// it at once, the picture at its next refresh.
void Minimap::Tick(const float seconds) {
    blinkTimer_ += seconds;
    if (blinkTimer_ > kBlinkSeconds) {
        blinkOn_ = !blinkOn_;
        blinkTimer_ = 0.0f;
    }
    refreshTimer_ += seconds;
    if (refreshTimer_ > kRefreshSeconds) MarkDirty();
}

void Minimap::ToggleTerrain() {
    options_.showTerrain = !options_.showTerrain;
    MarkDirty();
}

void Minimap::TogglePlayerColours() {
    options_.playerColours = !options_.playerColours;
    MarkDirty();
}

// Rises in a straight line from 96 to 255 over the first half of the period and falls back over
// the second. At 0.25 s the rise is 0.25 / 0.5 = 0.5, giving 96 + 159 * 0.5 = 175.5, cut to 175.
// Times outside the period are clamped to its ends.
std::uint8_t Minimap::PulseAlpha(const float pulseSeconds) {
    const float half = 0.5f * kPulseSeconds;
    const float t = std::clamp(pulseSeconds, 0.0f, kPulseSeconds);
    const float rise = t <= half ? t / half : (kPulseSeconds - t) / half;
    const float low = kPulseLowAlpha;
    return static_cast<std::uint8_t>(low + (255.0f - low) * rise);
}

// Restarting the timer here means a change made by hand also puts off the periodic refresh by a
// full half second.
void Minimap::MarkDirty() {
    dirty_ = true;
    refreshTimer_ = 0.0f;
}

// When it returns early the dirty flag stays set, so the redraw is postponed and not lost.
void Minimap::RefreshImage() {
    if (!dirty_ || !enabled_ || !layout_) return;
    const Game* const game = GetGame();
    if (game == nullptr) return;
    std::int32_t tint = 0;
    if (OptionStore* const options = GetOptionStore()) options->GetNumber(kCellTintOption, tint);
    options_.cellTint = tint != 0;
    options_.blinkOn = blinkOn_;
    const MinimapMarks marks{&icons_, view_ != nullptr ? &view_->GetGhostList() : nullptr,
                             view_ != nullptr ? &view_->GetUnitRoster() : nullptr};
    // This call also receives the hero blips and slot colours that DrawHeroBlips reads on every
    // frame until the next refresh.
    RenderGameMinimapUnits(*game, *layout_, options_, image_, heroes_, colours_, marks);
    // The borders come after the units because their lines overwrite whole pixels, alpha included.
    image_.DrawBorders(*layout_, GetGameConstColor(minimap_names::kSection, minimap_names::kBorderColourKey));
    ++refreshCount_;
    dirty_ = false;
    picture_.MarkChanged();
}

void Minimap::Ping(const float x, const float y, const float duration, const std::uint32_t* const colour,
                   const int kind) {
    if (!layout_) return;
    // The new slot is stored in the counter only once a marker is found there. The first ping
    // takes slot 1, the eighth wraps to (7 + 1) & 7 = 0, and the ninth takes over slot 1 even if
    // its ping is still running.
    const std::uint32_t slot = (pingCounter_ + 1) & kPingSlotMask;
    MinimapPing& ping = pings_[slot];
    // Without its marker the record takes no ping.
    if (ping.model == nullptr) return;
    pingCounter_ = slot;
    // The place is kept relative to the frame; UpdatePings adds the frame's own corner each time.
    layout_->WorldToFrame(x, y, ping.x, ping.y);
    ping.phase = 0;
    ping.active = true;
    ping.kind = kind;
    ping.colour = colour != nullptr
                      ? *colour
                      : GetGameConstColor(minimap_names::kSection, minimap_names::kPingColourKey);
    // A ping in the special colour is born before it stands, and has its own default time.
    const bool special =
        ping.colour == GetGameConstColor(minimap_names::kSection, minimap_names::kSpecialPingColourKey);
    float fallback =
        GetGameConstFloat(minimap_names::kSection,
                          special ? minimap_names::kSpecialPingDurationKey : minimap_names::kPingDurationKey);
    // Written as a negated comparison so that a NaN also falls back to the default, as zero and
    // negative values do.
    if (!(fallback > 0.0f)) fallback = kDefaultPingSeconds;
    ping.length = duration > 0.0f ? duration : fallback;
    ping.timeLeft = ping.length;
    // Special comes before kind: a special ping of a nonzero kind plays neither the alternate look
    // nor the sound here.
    if (special) {
        PlayPing(*ping.model, {kPingBirth}, {kPingStand});
    } else if (kind == 0) {
        PlayPing(*ping.model, {kPingStand});
    } else {
        PlayPing(*ping.model, {kPingAlternate, kPingBirth}, {kPingAlternate, kPingStand});
        PlaySoundByName(minimap_names::kPingSound);
    }
    ping.model->SetColor(ping.colour);
}

// A refused signal does not extend the quiet time. One accepted at 10.0 s blocks until 11.5 s:
// 11.4 is refused, 11.5 passes and starts the next wait. The initial -1 lets the first signal
// through at time 0.
bool Minimap::TakeSignalTurn(const float now) {
    if (now < signalQuietUntil_) return false;
    signalQuietUntil_ = now + kSignalQuietSeconds;
    return true;
}

// Rebuilds the list of markers from nothing on every call, so it must run before Draw. Without a
// rect nothing is collected, yet the pings still age and end on time.
void Minimap::UpdatePings(const float seconds) {
    pingsVisible_ = false;
    pingDraws_.Reset();
    UIRect rect;
    const bool placed = GetRect(rect);
    if (placed) ApplyCamera();
    for (MinimapPing& ping : pings_) {
        if (!ping.active || ping.model == nullptr) continue;
        if (placed) {
            // The marker follows the frame when it moves.
            ping.model->SetPosition({rect.left + ping.x, rect.bottom + ping.y, kPingDepth});
            ping.model->SetAlpha(alpha());
            if (pingDraws_.Collect(*ping.model, seconds, GetCamera(), 0, true) != 0) pingsVisible_ = true;
        }
        // Time is taken off after collecting, so a ping is still shown in the frame in which it
        // runs out. A 2 s ping whose model gives no death length then fades for 0.5 s, about 2.5 s
        // in all.
        ping.timeLeft -= seconds;
        if (ping.timeLeft >= 0.0f) continue;
        if (ping.phase == 0) {
            ping.phase = 1;
            // The marker's death sets how long the fading lasts.
            const float death = ping.kind == 0 ? PlayPing(*ping.model, {kPingDeath})
                                               : PlayPing(*ping.model, {kPingAlternate, kPingDeath});
            ping.length = death > 0.0f ? death : kPingFadeSeconds;
            ping.timeLeft = ping.length;
        } else {
            // The record keeps its model for the next ping that lands in this slot.
            ping.active = false;
            ping.kind = 0;
        }
    }
}

// Uses the visible ground only for the outline's size and centres it on the camera's target, so
// the target stays in the middle even where the view reaches unevenly.
bool Minimap::ViewOutline(MinimapViewOutline& out) const {
    UIRect rect;
    if (!layout_ || camera_ == nullptr || view_ == nullptr || !GetRect(rect)) return false;
    const Vector3 target = camera_->GetTarget();
    const std::array<float, 4> ground = VisibleGroundRect(view_->viewVolume().data(), target.z, 0.0f);
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    // The ground rectangle holds y before x, hence the swapped indices.
    layout_->WorldToFrame(ground[1], ground[0], x0, y0);
    layout_->WorldToFrame(ground[3], ground[2], x1, y1);
    float cx = 0.0f;
    float cy = 0.0f;
    layout_->WorldToFrame(target.x, target.y, cx, cy);
    const float hw = 0.5f * std::abs(x1 - x0);
    const float hh = 0.5f * std::abs(y1 - y0);
    const float width = rect.Width();
    const float height = rect.Height();
    const float edges[4] = {cx - hw, cy - hh, cx + hw, cy + hh};
    out.left = std::clamp(edges[0], 0.0f, width);
    out.bottom = std::clamp(edges[1], 0.0f, height);
    out.right = std::clamp(edges[2], 0.0f, width);
    out.top = std::clamp(edges[3], 0.0f, height);
    // Tested on the edges before clamping. In a frame 200 wide with the centre at 10 and a half
    // width of 30, left is -20 and right 40: left is clamped to 0 and not drawn, right is drawn at
    // 40.
    out.drawn = {edges[0] > 0.0f, edges[1] > 0.0f, edges[2] < width, edges[3] < height};
    return true;
}

// --- Drawing ------------------------------------------------------------------------------------

bool Minimap::EnsureTexture() {
    // A failure here makes Draw skip the whole minimap for this frame.
    if (!picture_.Ensure()) return false;
    if (backing_ == nullptr) backing_ = GetSolidColorTexture(kBacking);
    return true;
}

void Minimap::ReleaseTexture() {
    picture_.Release();
    backing_ = nullptr;
}

// The order matters: the timers run before the refresh, so a picture that falls due now is redrawn
// in this same frame.
bool Minimap::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (!LayoutFrame::PreDraw(elapsedSeconds, depth, clip)) return false;
    if (!layout_) Build();
    Tick(elapsedSeconds);
    // The pulse waits at its end until DrawHeroBlips restarts it, so even a long frame shows the
    // low alpha once before the next rise.
    pulseTime_ = std::min(pulseTime_ + elapsedSeconds, kPulseSeconds);
    UpdatePings(elapsedSeconds);
    RefreshImage();
    return true;
}

void Minimap::Draw() {
    if (!enabled_ || !layout_ || !EnsureTexture()) return;
    UIRect rect;
    if (!GetRect(rect)) return;
    std::vector<FrameQuadMesh> meshes(2);
    FrameQuad whole;
    whole.right = rect.Width();
    whole.top = rect.Height();
    // The backing must be the first mesh, since the picture is blended over what is already drawn.
    meshes[0].texture = backing_;
    meshes[0].quads.push_back(whole);
    meshes[1].texture = picture_.texture();
    meshes[1].blendMode = kBlend;
    meshes[1].quads.push_back(whole);
    DrawFrameQuads(*this, meshes, alpha());
    DrawHeroBlips(rect);
    DrawOutline(rect);
    if (pingsVisible_) {
        pingDraws_.Draw();
        pingDraws_.Flush();
    }
}

void Minimap::DrawHeroBlips(const UIRect& rect) {
    // Half the side of a blip: in a frame 200 wide it is 6, so the square is 12 across.
    const float s = kHeroBlipShare * rect.Width();
    const auto quadAt = [s](const MinimapHeroBlip& blip) {
        FrameQuad quad;
        quad.left = blip.x - s;
        quad.right = blip.x + s;
        quad.bottom = blip.y - s;
        quad.top = blip.y + s;
        return quad;
    };
    std::vector<FrameQuadMesh> meshes;
    FrameQuadMesh flashing;
    flashing.texture =
        GetSolidColorTexture(GetGameConstColor(minimap_names::kSection, minimap_names::kBlinkColourKey));
    flashing.blendMode = kBlend;
    for (std::size_t slot = 0; slot < heroes_.size(); ++slot) {
        if (heroes_[slot].empty()) continue;
        FrameQuadMesh mesh;
        mesh.texture = GetSolidColorTexture(colours_[slot]);
        mesh.blendMode = kBlend;
        for (const MinimapHeroBlip& blip : heroes_[slot]) {
            // A flashing hero shows in the blink colour while the blink is on, over the others.
            (blip.flashing && blinkOn_ ? flashing : mesh).quads.push_back(quadAt(blip));
        }
        if (!mesh.quads.empty()) meshes.push_back(std::move(mesh));
    }
    // Added last so that flashing heroes cover the blips of every slot.
    if (!flashing.quads.empty()) meshes.push_back(std::move(flashing));
    const auto pulse = static_cast<std::uint32_t>(PulseAlpha(pulseTime_));
    // Pulse and frame alpha are multiplied in 32 bits and scaled back to a byte: 175 * 128 / 255
    // gives 87.
    if (!meshes.empty()) DrawFrameQuads(*this, meshes, static_cast<std::uint8_t>(pulse * alpha() / 255u));
    if (pulseTime_ >= kPulseSeconds) pulseTime_ = 0.0f;
}

void Minimap::DrawOutline(const UIRect& rect) const {
    MinimapViewOutline outline;
    if (!ViewOutline(outline)) return;
    const float l = rect.left + outline.left;
    const float b = rect.bottom + outline.bottom;
    const float r = rect.left + outline.right;
    const float t = rect.bottom + outline.top;
    // The sides are in the order of the outline's drawn flags: left, bottom, right, top. Both must
    // change together.
    const Vector3 sides[4][2] = {
        {{l, b, 0.0f}, {l, t, 0.0f}},
        {{l, b, 0.0f}, {r, b, 0.0f}},
        {{r, b, 0.0f}, {r, t, 0.0f}},
        {{l, t, 0.0f}, {r, t, 0.0f}},
    };
    Vector3 points[8];
    int count = 0;
    for (int side = 0; side < 4; ++side) {
        if (!outline.drawn[static_cast<std::size_t>(side)]) continue;
        points[count++] = sides[side][0];
        points[count++] = sides[side][1];
    }
    // The constant gives only the colour; its alpha is replaced by the frame's, so the outline
    // fades with the interface.
    DrawLineList(points, count, (kOutlineColour & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha()) << 24);
}

// --- Mouse --------------------------------------------------------------------------------------

bool Minimap::CameraLocked() const {
    // Without a camera the minimap counts as unlocked and still sends clicks.
    return camera_ != nullptr && camera_->TargetUnit() != kNoHandle;
}

void Minimap::SendClick(const std::uint32_t code, const std::uint32_t buttons, const FrameMouseEvent& mouse) {
    UIRect rect;
    if (!layout_ || !GetRect(rect)) return;
    MinimapClickEvent click(code);
    click.buttons = buttons;
    // The mouse position is made relative to the frame's lower left corner, which is what the
    // layout expects.
    layout_->FrameToWorld(mouse.x - rect.left, mouse.y - rect.bottom, click.worldX, click.worldY);
    FireEvent(click);
}

void Minimap::OnMouseDown(FrameMouseEvent& event) {
    // The frame's handlers come first, and a nonzero answer keeps the event from the minimap.
    if (FireEvent(event) != 0) return;
    const std::uint32_t buttons = event.buttonMask;
    if (Meets(buttons, dragButtons_)) {
        // A nonzero value means a drag is running and the minimap holds the mouse. It starts even
        // under a camera lock, so the drag begins to send points if the lock ends while the button
        // is held.
        capturedButtons_ = buttons;
        SetMouseCapture(this);
    }
    if (Meets(buttons, clickButtons_) && !CameraLocked()) SendClick(kMinimapPressEvent, buttons, event);
}

void Minimap::OnMouseMove(FrameMouseEvent& event) {
    if (FireEvent(event) != 0) return;
    // Sends the buttons that began the drag, not those of the move event.
    if (capturedButtons_ != 0 && !CameraLocked()) SendClick(kMinimapDragEvent, capturedButtons_, event);
}

void Minimap::OnMouseUp(FrameMouseEvent& event) {
    if (FireEvent(event) != 0) return;
    // Releasing any one of the captured buttons ends the drag; other buttons leave it running.
    if (capturedButtons_ != 0 && Meets(event.buttonMask, capturedButtons_)) {
        capturedButtons_ = 0;
        ReleaseMouseCapture(this);
    }
}

// Ends a drag without a mouse release. Calling it with no drag running does nothing, so it cannot
// release a capture the minimap does not hold.
void Minimap::DropCapture() {
    if (capturedButtons_ == 0) return;
    capturedButtons_ = 0;
    ReleaseMouseCapture(this);
}

}  // namespace tessera
