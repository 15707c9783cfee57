#pragma once
// The in-game dialog that saves the running game under a typed name, deletes saved games and
// loads one: a save page and a load page over the list of the saves folder, and the questions
// before a file is overwritten or deleted. Saving shows an overlay whose text tells the result;
// the dialog closes a moment after. Its controller opens it on the save or the load page.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/command/in_game_menu.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class GameMenuHost;
class TextFrame;

// A saved game of the saves folder as the list shows it.
struct SavedGameEntry {
    std::string name;
    std::string path;
};
// The saved games of the saves folder, by name (letter case ignored).
std::vector<SavedGameEntry> ListSavedGames();

class SaveLoadDialog final : public LayoutFrame, public platform::objects::EventListener, public InGameMenuPage {
  public:
    enum State : std::int32_t {
        kClosed = 0,
        kSavePage = 1,
        kLoadPage = 2,
        kDeleteQuestion = 3,
        kOverwriteQuestion = 4
    };
    enum Action : std::int32_t {
        kCancel = 0,
        kSave = 1,
        kDelete = 2,
        kLoad = 3,
        kNo = 4,
        kOverwriteYes = 5,
        kDeleteYes = 6,
        kSaveNow = 10,
        kSavingDone = 11,
        kListSelection = 12,
        kListActivation = 13,
        kNameChanged = 14,
        // A click on list row n is this plus n.
        kFirstRow = 100,
    };
    // The overlay's text stays this long after the result before the dialog closes.
    static constexpr float kCloseDelaySeconds = 0.15f;

    explicit SaveLoadDialog(Frame* parent);

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // --- InGameMenuPage: sub-page 1 is the save page, 2 the load page. ---
    void AttachMenu(InGameMenu* menu) override { controller_ = menu; }
    void ShowSubPage(std::int32_t n) override;
    void SetDirectOpen(bool on) override { openedAlone_ = on; }
    void Refresh() override { RefreshListing(); }
    void MenuClosed() override { SetState(kClosed); }

    // The only way the pages change.
    void SetState(std::int32_t state);
    std::int32_t state() const { return state_; }
    bool busy() const { return busy_; }
    void ShowSavingOverlay();
    void FinishSaving(bool success, bool close);

    void HandleEvent(std::int32_t action);
    // Escape (not while a save is written) and the menu key (always).
    int HandleKey(FrameKeyEvent& event) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    // Runs the close that waits after a save.
    void AdvanceTimer(float seconds);

    const std::vector<SavedGameEntry>& listing() const { return listing_; }
    std::int32_t selected() const { return selected_; }
    const std::string& path() const { return path_; }
    EditBoxFrame* nameEdit() const { return nameEdit_; }
    ControlFrame* saveButton() const { return saveButton_; }
    ControlFrame* deleteButton() const { return deleteButton_; }
    ControlFrame* loadButton() const { return loadButton_; }
    const std::string& message() const { return message_; }

  protected:
    ~SaveLoadDialog() override;

  private:
    void RefreshListing();
    void Select(std::int32_t index);
    // The typed name cleaned, with the paths it gives; false when it does not clean.
    bool NameIsValid();
    std::int32_t ListedIndexOfName() const;
    void Save();
    void Back();
    void ShowMessage(const std::string& text);

    std::string path_;
    std::string cleanName_;
    std::string savePath_;
    bool busy_ = false;
    GameMenuHost* controller_ = nullptr;
    LayoutFrame* overlay_ = nullptr;
    TextFrame* overlayText_ = nullptr;
    float closeIn_ = -1.0f;
    std::array<LayoutFrame*, 5> panels_{};
    ControlFrame* saveButton_ = nullptr;
    ControlFrame* deleteButton_ = nullptr;
    ControlFrame* loadButton_ = nullptr;
    TextFrame* overwriteText_ = nullptr;
    TextFrame* deleteText_ = nullptr;
    TextFrame* messageText_ = nullptr;
    EditBoxFrame* nameEdit_ = nullptr;
    std::vector<ControlFrame*> rows_;
    std::vector<TextFrame*> rowTexts_;
    std::vector<SavedGameEntry> listing_;
    std::int32_t selected_ = -1;
    bool holdNameNotice_ = false;
    std::string message_;
    std::int32_t state_ = kClosed;
    bool openedAlone_ = false;
};

}  // namespace tessera
