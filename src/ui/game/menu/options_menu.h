#pragma once
// The in-game options: a main page with the gameplay, video and sound pages and a back button.
// A control changed on a page applies its option at once without storing it; OK stores the
// page's values, Cancel applies the stored values again and resets the controls. The game speed
// on the gameplay page is no option: OK sends a changed speed to every player as a command.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/command/in_game_menu.h"

namespace tessera {

class ControlFrame;
class GameMenuHost;
class SliderFrame;
class TextFrame;

class OptionsMenu final : public LayoutFrame, public platform::objects::EventListener, public InGameMenuPage {
  public:
    enum Page : std::int32_t { kMain = 1, kGameplay = 2, kVideo = 3, kSound = 4 };
    enum Action : std::int32_t {
        kOpenGameplay = 0,
        kOpenSound = 1,
        kOpenVideo = 2,
        kBack = 3,
        kGameplayChanged = 4,
        kVideoChanged = 5,
        kSoundChanged = 6,
        kOk = 7,
        kCancel = 8,
        kSpeedChanged = 9,
    };

    explicit OptionsMenu(Frame* parent);

    // Binds the panels, buttons and option controls by name; fails when one is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    void SetPage(std::int32_t page);
    std::int32_t page() const { return page_; }
    void HandleEvent(std::int32_t action, std::int32_t option = -1);
    // --- InGameMenuPage: sub-page n is page n. ---
    void AttachMenu(InGameMenu* menu) override { controller_ = menu; }
    void ShowSubPage(std::int32_t n) override { SetPage(n); }
    // Escape and the menu key cancel.
    int HandleKey(FrameKeyEvent& event) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void Detach() override;

    // The control of the option (null when the definition has none).
    ControlFrame* control(int option) const;
    std::int32_t gameSpeed() const { return gameSpeed_; }
    // The video page's text of the option's level (null for an option without one).
    TextFrame* levelText(int option) const;

  protected:
    ~OptionsMenu() override;

  private:
    // The sound system switched music (option 19) or all sound (option 21) itself: the boxes
    // and the controls that depend on them follow.
    static void OnSoundFeatures(std::uint32_t changed, int on, void* context);
    void StopListening();

    struct OptionControl {
        int option;
        std::int32_t page;
        ControlFrame* control;
    };
    std::int32_t ValueOf(const OptionControl& c) const;
    void SetValue(const OptionControl& c, std::int32_t value);
    void ReadPage(std::int32_t page);
    void UpdateDependentEnables();
    void ShowSpeedName(std::int32_t speed);
    void ShowLevelTexts();
    void OpenPage(std::int32_t page);
    void StorePage();
    void RestorePage();

    std::array<LayoutFrame*, 4> panels_{};
    LayoutFrame* buttonBar_ = nullptr;
    SliderFrame* speedSlider_ = nullptr;
    TextFrame* speedText_ = nullptr;
    std::array<TextFrame*, 3> levelTexts_{};
    std::vector<OptionControl> controls_;
    std::int32_t page_ = 0;
    std::int32_t gameSpeed_ = 0;
    GameMenuHost* controller_ = nullptr;
    bool listening_ = false;
};

}  // namespace tessera
