#pragma once
// The single-player menu: its four buttons lead to the campaign, the local game setup and the
// two load screens, Back to the main menu; its profile editor makes, chooses and deletes the
// player profile under which single-player progress is kept. Without a profile only Back and the
// editor show, and the menu's buttons stay disabled until one is made. Its panels and the editor
// come and go with fades paired with animations of the backdrop's side frames; while any of these
// runs the screen is busy: its controls are disabled and keys are off.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/objects/ref_object.h"
#include "ui/frontend/control_lock.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/menus/screen_timer.h"
#include "ui/game/frame_fader.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class TextFrame;

namespace frontend {
class ListBoxFrame;
}

class SinglePlayerMenu final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kCampaignHandler = kFirstScreenHandler,
        kSecondHandler,
        kThirdHandler,
        kLocalGameHandler,
        kProfileHandler,
        kBackHandler,
        kCreateHandler,
        kDeleteHandler,
        kDoneHandler,
        kNameEnterHandler,
        kNameChangedHandler,
        kSelectionHandler,
        kActivateHandler,
        kDeleteAnswerHandler,
        kEmptyNameClosedHandler,
        // The steps of the transitions.
        kEditorClosedHandler,
        kEditorLeftHandler,
        kEditorOpenedHandler,
        kMenuHiddenHandler,
        kBackHiddenHandler,
        kBothHiddenHandler,
        kShowMenuHandler,
        kShowBackHandler,
        kShowBothHandler,
        kSwitchHandler,
        kTransitionEndHandler,
    };
    // The rows the four menu buttons lead to.
    static constexpr std::array<int, 4> kMenuRows = {6, 14, 13, 5};
    static constexpr std::int32_t kNameLength = 15;

    explicit SinglePlayerMenu(Frame* parent);
    // Fails without the Back button, one of the menu buttons, the profile button or one of the
    // editor's three buttons.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    bool editorOpen() const { return editorOpen_; }
    bool menuShown() const { return menuShown_; }
    bool backShown() const { return backShown_; }
    // A transition runs: the controls are disabled and keys are off.
    bool busy() const { return busy_ > 0; }
    bool leaving() const { return nextRow_ >= 0; }
    EditBoxFrame* nameBox() const { return nameBox_; }
    frontend::ListBoxFrame* profileList() const { return list_; }
    // Creates a profile of the name box's text (true when made).
    bool CreateProfile();

  protected:
    ~SinglePlayerMenu() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void FillProfileList();
    void ShowNameInLabel(const char* name);
    void UpdateButtons();
    void UpdateCreateButton();
    void AskDelete();
    void DeleteSelected();
    void ChooseSelected();
    void SetEditorOpen(bool open);
    // The backdrop's side frames play the editor's rise or fall; with the timer the step after it
    // follows its end.
    void AnimateEditor(bool open, bool withTimer);
    void SetPanels(bool menu, bool back);
    void TakeBusy();
    void ReleaseBusy();
    // Plays the tokens on background frame 2; the transition timer runs their length.
    void PlayPanelAnimation(std::initializer_list<std::uint32_t> tokens, std::int32_t handler);
    // Fades in or out over the front end's fade time; notify kNone tells nobody.
    void Fade(FrameFader& fader, LayoutFrame* frame, bool in, std::int32_t notify);
    // Alpha 0, shown, and faded in.
    void FadeInShown(FrameFader& fader, LayoutFrame* frame, std::int32_t notify);
    void Leave(int row);

    std::array<ControlFrame*, 4> menuButtons_{};
    ControlFrame* profileButton_ = nullptr;
    ControlFrame* back_ = nullptr;
    ControlFrame* create_ = nullptr;
    ControlFrame* delete_ = nullptr;
    ControlFrame* done_ = nullptr;
    EditBoxFrame* nameBox_ = nullptr;
    TextFrame* label_ = nullptr;
    LayoutFrame* editor_ = nullptr;
    LayoutFrame* menuPanel_ = nullptr;
    LayoutFrame* backPanel_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    frontend::ListBoxFrame* list_ = nullptr;
    FrameFader backFader_;
    FrameFader editorFader_;
    FrameFader menuFader_;
    ScreenTimer transitionTimer_;
    ScreenTimer editorTimer_;
    ControlLock lock_;
    bool editorOpen_ = false;
    bool menuShown_ = false;
    bool backShown_ = false;
    int busy_ = 0;
    int nextRow_ = -1;
};

// The profile list's definition: a plain front-end list.
void RegisterSinglePlayerFrames();

}  // namespace tessera
