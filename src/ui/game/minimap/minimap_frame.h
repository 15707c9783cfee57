#pragma once
// The minimap frame of the running game: the whole map's picture (terrain, unit squares, the
// icons of mines and marked structures, the ghosts the local view shows, fog),
// refreshed a few times a second, with the outline of the ground the game camera looks at and
// the pings over it. Presses and drags become world points sent to the frame's handlers; what
// they do is the input mode's decision, not the minimap's.

#include <array>
#include <cstdint>
#include <optional>

#include "base/graphics_hooks.h"
#include "gfx/pixel_buffer_texture.h"
#include "model/model_instance_list.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/minimap/minimap_image.h"
#include "ui/game/minimap/minimap_layout.h"
#include "ui/game/minimap/minimap_picture.h"

namespace tessera {

class GameCamera;
class StringIntTable;
class WorldFrame;

inline constexpr std::uint32_t kMinimapPressEvent = 0x10064u;
inline constexpr std::uint32_t kMinimapDragEvent = 0x10065u;

// A press or drag on the minimap: the buttons and the world point under the mouse.
class MinimapClickEvent : public FrameEvent {
  public:
    explicit MinimapClickEvent(std::uint32_t code) : FrameEvent(code) {}
    std::uint32_t buttons = 0;
    float worldX = 0.0f;
    float worldY = 0.0f;
};

// The words of the ping model's sequences: 0 Stand, 1 Birth, 2 Death, 3 Alternate (a special
// ping's look). Made on the first request.
StringIntTable* GetPingTokenTable();

struct MinimapPing {
    // The marker played at the ping's place; a record without one takes no ping.
    platform::objects::RefPtr<ModelInstance> model;
    // Seconds left of the current phase, and its length.
    float timeLeft = 0.0f;
    float length = 0.0f;
    // Frame coordinates.
    float x = 0.0f;
    float y = 0.0f;
    std::uint32_t colour = 0;
    // 0 the ping itself, 1 its fading.
    int phase = 0;
    int kind = 0;
    bool active = false;
};

// The four sides of the view outline in frame coordinates; a side that lies on or beyond the
// frame's edge is not drawn.
struct MinimapViewOutline {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    // Left, bottom, right, top.
    std::array<bool, 4> drawn{};
};

class Minimap final : public LayoutFrame {
  public:
    static constexpr int kPingRecords = 16;
    // Only the low three bits of the ping counter pick a record.
    static constexpr std::uint32_t kPingSlotMask = 7;
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr float kBlinkSeconds = 0.4f;
    static constexpr float kPingFadeSeconds = 0.5f;
    static constexpr float kDefaultPingSeconds = 3.5f;
    // The heroes' blips pulse over this period.
    static constexpr float kPulseSeconds = 1.0f;
    static constexpr std::uint8_t kPulseLowAlpha = 96;
    // A hero blip's half size as a share of the frame's width.
    static constexpr float kHeroBlipShare = 0.03f;
    // The user option that tints the cells of the tint grid.
    static constexpr int kCellTintOption = 6;

    explicit Minimap(Frame* parent);

    // The camera whose view the outline shows and whose lock onto a unit stops presses; the
    // world view whose view volume it is.
    void SetViews(const GameCamera* camera, const WorldFrame* view);
    void SetButtons(std::uint32_t clickButtons, std::uint32_t dragButtons) {
        clickButtons_ = clickButtons;
        dragButtons_ = dragButtons;
    }
    // Shown with the interface: while disabled nothing is drawn or refreshed.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // The toggles of the menu buttons and keys; each change redraws the picture.
    void ToggleTerrain();
    void TogglePlayerColours();
    bool showTerrain() const { return options_.showTerrain; }
    bool playerColours() const { return options_.playerColours; }
    const MinimapHeroBlips& heroBlips() const { return heroes_; }
    const MinimapSlotColours& slotColours() const { return colours_; }
    // The low alpha at the start and end of the pulse, 255 at its middle.
    static std::uint8_t PulseAlpha(float pulseSeconds);

    // The layout of the loaded map in this frame's size; false without a game, a world or a rect.
    bool Build();
    bool built() const { return layout_.has_value(); }
    const MinimapLayout* layout() const { return layout_ ? &*layout_ : nullptr; }
    const MinimapImage& image() const { return image_; }
    int refreshCount() const { return refreshCount_; }

    // The timers: the refresh period marks the picture dirty, the blink period flips the blink.
    void Tick(float seconds);
    void MarkDirty();
    bool dirty() const { return dirty_; }
    // Draws the picture anew when it is dirty and the minimap is enabled.
    void RefreshImage();
    // Advances the pings and collects the markers of the live ones at their places in the frame.
    void UpdatePings(float seconds);

    // A ping at the world point: a duration of 0 or less takes the default, a null colour the
    // default colour.
    void Ping(float x, float y, float duration, const std::uint32_t* colour, int kind);
    const std::array<MinimapPing, kPingRecords>& pings() const { return pings_; }
    // A signal from the minimap waits for the quiet time of the last one: true, and the quiet
    // time starts, when none runs at now (seconds).
    static constexpr float kSignalQuietSeconds = 1.5f;
    bool TakeSignalTurn(float now);
    std::uint32_t pingCounter() const { return pingCounter_; }
    // The ping markers collected for this frame's drawing.
    const ModelInstanceList& pingDraws() const { return pingDraws_; }

    // The camera's view in frame coordinates, clamped into the frame; false before Build.
    bool ViewOutline(MinimapViewOutline& out) const;

    // --- Frame. ---
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Draw() override;
    void OnMouseDown(FrameMouseEvent& event) override;
    void OnMouseMove(FrameMouseEvent& event) override;
    void OnMouseUp(FrameMouseEvent& event) override;
    void DropCapture();
    std::uint32_t capturedButtons() const { return capturedButtons_; }

  protected:
    ~Minimap() override;

  private:
    bool CameraLocked() const;
    void SendClick(std::uint32_t code, std::uint32_t buttons, const FrameMouseEvent& mouse);
    bool EnsureTexture();
    void ReleaseTexture();
    void DrawOutline(const UIRect& rect) const;
    void DrawHeroBlips(const UIRect& rect);

    const GameCamera* camera_ = nullptr;
    const WorldFrame* view_ = nullptr;
    std::optional<MinimapLayout> layout_;
    MinimapImage image_;
    PixelBufferTexture picture_;
    TextureRef backing_;
    std::array<MinimapPing, kPingRecords> pings_{};
    ModelInstanceList pingDraws_{1};
    std::uint32_t pingCounter_ = 0;
    std::uint32_t clickButtons_ = 0;
    std::uint32_t dragButtons_ = 0;
    std::uint32_t capturedButtons_ = 0;
    float refreshTimer_ = 0.0f;
    float blinkTimer_ = 0.0f;
    bool blinkOn_ = false;
    MinimapDrawOptions options_;
    MinimapHeroBlips heroes_;
    MinimapIcons icons_;
    MinimapSlotColours colours_{};
    float pulseTime_ = 0.0f;
    float signalQuietUntil_ = -1.0f;
    bool dirty_ = true;
    bool enabled_ = true;
    bool pingsVisible_ = false;
    int refreshCount_ = 0;
};

}  // namespace tessera
