#pragma once
// The control panel shown while a replay plays: a time bar over the replay's length, the elapsed
// time, the playback speed, and the pause, faster, slower and quit buttons. The panel only asks
// the session: the speed changes through the speed commands of the replay record, the pause
// freezes the session's clock, quit ends the playback.

#include <array>
#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/dialogs/replay_clock.h"

namespace tessera {

class ControlFrame;
class PopupMenuFrame;
class SliderFrame;
class TextFrame;

namespace replay_panel_names {
inline constexpr const char* kDefinition = "ReplayPanel";
inline constexpr const char* kTimeBar = "ReplayTimeBar";
inline constexpr const char* kPauseButton = "ReplayPauseButton";
inline constexpr const char* kFasterButton = "ReplayFasterButton";
inline constexpr const char* kSlowerButton = "ReplaySlowerButton";
inline constexpr const char* kQuitButton = "ReplayQuitButton";
inline constexpr const char* kSpeedText = "ReplaySpeedText";
inline constexpr const char* kTimeText = "ReplayTimeText";
// The players whose view may be shown (optional: without it the view stays the recorded one's).
inline constexpr const char* kPlayerMenu = "ReplayPlayerMenu";
// "%d" stands for the time multiplier.
inline constexpr const char* kSpeedFormat = "ReplaySpeedFormat";
}  // namespace replay_panel_names

// The panel's event codes, sent by its buttons.
namespace replay_event {
inline constexpr std::int32_t kPause = 0xE0064;
inline constexpr std::int32_t kFaster = 0xE0065;
inline constexpr std::int32_t kSlower = 0xE0066;
inline constexpr std::int32_t kQuit = 0xE0067;
inline constexpr std::int32_t kPlayerChosen = 0xE0069;
}  // namespace replay_event

class ReplayPanel final : public LayoutFrame, private platform::objects::EventListener {
  public:
    // How the panel ends the playback; the game start's leave by default.
    using QuitFn = void (*)();
    explicit ReplayPanel(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    void UpdateSpeedText();
    // The speed, and the elapsed time into the time text and the time bar.
    void Tick();
    bool IsPaused() const;
    // Lists the players who take part; initial takes the local player as the one viewed.
    void FillPlayerMenu(bool initial);
    // The player index of each menu entry (-1: none) and the player whose view is shown.
    const std::array<int, 12>& menuPlayers() const { return menuPlayers_; }
    int viewedPlayer() const { return viewedPlayer_; }
    PopupMenuFrame* playerMenu() const { return playerMenu_; }
    // The panel's reaction to one of its event codes; 0 for any other.
    int HandleEvent(std::int32_t code);
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    void SetQuit(QuitFn quit) { quit_ = quit; }
    TextFrame* timeText() const { return timeText_; }
    TextFrame* speedText() const { return speedText_; }
    SliderFrame* timeBar() const { return timeBar_; }

  protected:
    ~ReplayPanel() override;

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    // The menu's shown text takes the colour of the chosen entry's player.
    void ColourChosenEntry();

    ReplayClockFactors factors_;
    SliderFrame* timeBar_ = nullptr;
    ControlFrame* buttons_[4] = {};
    TextFrame* speedText_ = nullptr;
    TextFrame* timeText_ = nullptr;
    PopupMenuFrame* playerMenu_ = nullptr;
    std::array<int, 12> menuPlayers_{};
    int viewedPlayer_ = 0;
    QuitFn quit_ = nullptr;
    bool paused_ = false;
};

// The panel from its definition over the root's lower right; null without the definition.
platform::objects::RefPtr<ReplayPanel> CreateReplayPanel(LayoutFrame& root);

}  // namespace tessera
