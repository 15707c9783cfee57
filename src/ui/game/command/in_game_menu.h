#pragma once
// The controller of the in-game menu: the window with its main page (and the main page's
// sub-pages, a quit confirmation among them), an options page and a third page. It creates the
// page frames from their frame definitions, switches between them, and is an input mode of the
// interface root: while it is the current mode a local game is paused, through pause and resume
// commands sent in the turn stream like any other command. A network game is not paused.
//
// The pages' buttons and texts belong to the page frames, which take part through
// InGameMenuPage; a page made from a definition that does not implement it is shown as it is.
// The pages go back to the controller through GameMenuHost: to another page, or out of the menu.

#include <array>
#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/input_mode.h"
#include "ui/game/menu/game_menu_host.h"

namespace tessera {

class FrameKeyEvent;
class GameUI;
class InGameMenu;

// What the controller asks of its page frames.
class InGameMenuPage {
  public:
    virtual ~InGameMenuPage() = default;
    // Every page keeps a pointer back to the controller.
    virtual void AttachMenu(InGameMenu* /*menu*/) {}
    virtual void ShowSubPage(std::int32_t /*n*/) {}
    // Set when the controller opens a sub-page directly; the page clears it when a sub-page is
    // chosen from within it.
    virtual void SetDirectOpen(bool /*on*/) {}
    // The main page's pause button: resume while paused, else pause.
    virtual void SetPausedState(bool /*paused*/) {}
    // The third page refreshes its parts when it is shown.
    virtual void Refresh() {}
    virtual void ShowOverlay() {}
    virtual void SetColourSetting(bool /*colour*/, bool /*startTimer*/) {}
    // Whether the page has the quit confirmation, so that a quit request may wait for it.
    virtual bool HasQuitConfirmation() const { return false; }
    virtual int HandleKey(FrameKeyEvent& /*event*/) { return 0; }
    // The menu has closed: the page drops what it was doing (a question, a chosen file).
    virtual void MenuClosed() {}
};

class InGameMenu final : public InputMode, public GameMenuHost {
  public:
    enum Page : std::int32_t { kMainPage = 0, kOptionsPage1 = 1, kOptionsPage2 = 2, kThirdPage = 3 };
    // Main page sub-pages.
    static constexpr std::int32_t kMainList = 1;
    static constexpr std::int32_t kMessageSubPage = 2;
    static constexpr std::int32_t kQuitConfirmSubPage = 3;
    static constexpr std::int32_t kSubPage4 = 4;
    static constexpr std::int32_t kContainerId = 510;
    static constexpr float kBackdropRise = 0.06f;
    static constexpr std::uint8_t kPauseAction = 1;
    static constexpr std::uint8_t kResumeAction = 2;

    explicit InGameMenu(GameUI& root);

    void ShowPage(std::int32_t page);
    void OpenMain();
    void OpenMainSubPage(std::int32_t n);
    // A quit request during a game: the main page's quit confirmation, opened directly.
    void OpenQuitConfirm();
    void OpenSubPage4();
    void OpenMessagePage();
    void OpenOptions2();
    void ShowOptionsOverlay();
    void SetOptionsColour(bool colour, bool startTimer);
    void SetPausedState(bool paused);
    bool HasQuitConfirmation() const;

    std::int32_t currentPage() const { return currentPage_; }
    LayoutFrame* shownPage() const { return shown_.Get(); }
    LayoutFrame* container() const { return container_.Get(); }
    LayoutFrame* page(std::int32_t which) const;
    // Set while the menu holds a local game paused.
    bool menuPaused() const { return menuPaused_; }

    // --- InputMode. ---
    bool Enter() override;
    void Leave() override;
    int HandleEvent(platform::objects::Event& event) override;
    bool IsModal() const override { return true; }
    bool HoldsCameraKeys() const override { return true; }

    // --- GameMenuHost. ---
    void ShowMenuPage(GameMenuPage page) override;
    void CloseMenus() override;
    bool IsMenuCurrent() const override;

  protected:
    ~InGameMenu() override;

  private:
    void SetVisible(bool visible);
    static InGameMenuPage* Part(LayoutFrame* frame);

    GameUI& root_;
    std::int32_t currentPage_ = kMainPage;
    platform::objects::RefPtr<LayoutFrame> container_;
    platform::objects::RefPtr<LayoutFrame> backdrop_;
    platform::objects::RefPtr<LayoutFrame> shown_;
    platform::objects::RefPtr<LayoutFrame> mainPage_;
    platform::objects::RefPtr<LayoutFrame> thirdPage_;
    platform::objects::RefPtr<LayoutFrame> optionsPage_;
    bool menuPaused_ = false;
    bool entered_ = false;
};

}  // namespace tessera
