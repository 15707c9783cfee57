#pragma once
// The in-game menu: a main page (pause, save, load, options, help, tips, end the game, return),
// a page that confirms ending the game (end, leave, quit the program), one that confirms quitting,
// a help page with the help text file and a tips page that steps through the numbered tips of
// the tips file. Its controller opens it and the other menus (game_menu_host.h).

#include <array>
#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/command/in_game_menu.h"

namespace tessera {

class ControlFrame;
class GameMenuHost;
class KeyValueStore;
class TextFrame;

class GameMenu final : public LayoutFrame, public platform::objects::EventListener, public InGameMenuPage {
  public:
    // Pages: 0 closed, 1 main, 2 end-game confirmation, 3 quit confirmation, 4 help, 5 tips, 6 and
    // 7 the forms of 2 and 3 opened from outside.
    enum Page : std::int32_t { kClosed = 0, kMain, kEndGame, kQuit, kHelp, kTips, kEndGameAlone, kQuitAlone };
    // Button actions.
    enum Action : std::int32_t {
        kPause = 0,
        kSave = 1,
        kLoad = 2,
        kOptions = 3,
        kShowHelp = 4,
        kShowTips = 5,
        kEndGamePage = 7,
        kReturn = 8,
        kEndBack = 9,
        kEnd = 10,
        kLeave = 11,
        kQuitPage = 12,
        kQuitConfirm = 13,
        kQuitBack = 14,
        kHelpBack = 15,
        kTipsBack = 16,
        kPreviousTip = 17,
        kNextTip = 18,
    };

    explicit GameMenu(Frame* parent);

    // Binds the five panels and the buttons by name; fails when one is missing. Reads the tips
    // file and the help text.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // The only way the page changes; openedAlone is cleared in any case.
    void SetPage(std::int32_t page);
    std::int32_t page() const { return page_; }
    void SetOpenedAlone(bool alone) { openedAlone_ = alone; }
    // The pause button's label and whether it may be pressed.
    void SetPaused(bool paused);
    // Shows the menu with its buttons enabled for the game as it stands.
    void Show() override;
    // A button's action (also the escape-like keys' effects through HandleKey).
    void HandleEvent(std::int32_t action);
    // --- InGameMenuPage: sub-page n is page n. ---
    void AttachMenu(InGameMenu* menu) override { controller_ = menu; }
    void ShowSubPage(std::int32_t n) override { SetPage(n); }
    void SetDirectOpen(bool on) override { openedAlone_ = on; }
    void SetPausedState(bool paused) override { SetPaused(paused); }
    bool HasQuitConfirmation() const override { return true; }
    // Escape and the menu key: what each page does with them.
    int HandleKey(FrameKeyEvent& event) override;
    void MenuClosed() override { SetPage(kClosed); }
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    std::int32_t tipIndex() const { return tipIndex_; }
    std::int32_t tipCount() const { return tipCount_; }
    bool paused() const { return paused_; }
    ControlFrame* button(const char* name) const;

  protected:
    ~GameMenu() override;

  private:
    void SelectTipSection(std::int32_t section);
    void ShowTip();
    void LeaveMenus();

    std::int32_t page_ = kClosed;
    bool closing_ = false;
    bool paused_ = false;
    bool openedAlone_ = false;
    GameMenuHost* controller_ = nullptr;
    std::array<LayoutFrame*, 5> panels_{};
    ControlFrame* pauseButton_ = nullptr;
    ControlFrame* saveButton_ = nullptr;
    ControlFrame* loadButton_ = nullptr;
    ControlFrame* endGameButton_ = nullptr;
    ControlFrame* returnButton_ = nullptr;
    ControlFrame* endButton_ = nullptr;
    TextFrame* endBackText_ = nullptr;
    TextFrame* pauseText_ = nullptr;
    TextFrame* helpText_ = nullptr;
    TextFrame* tipText_ = nullptr;
    std::int32_t context_ = 0;
    std::int32_t tipSection_ = 0;
    std::int32_t tipIndex_ = 0;
    std::int32_t tipCount_ = 0;
    platform::objects::RefPtr<KeyValueStore> tips_;
};

}  // namespace tessera
