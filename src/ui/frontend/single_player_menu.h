#pragma once
// The single-player menu: its four buttons lead to the campaign, the local game setup and the
// two load screens, Back to the main menu; its profile editor makes, chooses and deletes the
// player profile under which single-player progress is kept. Without a profile only Back and the
// editor show, and the menu's buttons stay disabled until one is made.

#include <array>
#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frontend/front_end_screen.h"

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
    };
    // The rows the four menu buttons lead to.
    static constexpr std::array<int, 4> kMenuRows = {6, 14, 13, 5};
    static constexpr std::int32_t kNameLength = 15;

    explicit SinglePlayerMenu(Frame* parent);
    // Fails without the Back button, one of the menu buttons, the profile button or one of the
    // editor's three buttons.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    bool editorOpen() const { return editorOpen_; }
    bool menuShown() const { return menuShown_; }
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
    void SetMenuShown(bool shown);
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
    bool editorOpen_ = false;
    bool menuShown_ = false;
};

// The profile list's definition: a plain front-end list.
void RegisterSinglePlayerFrames();

}  // namespace tessera
