#pragma once
// The player slots of a game being set up, one row per slot of a setup model: a row shows its
// slot's kind, race, team, colour and map status and turns the local player's choices into
// requests to the model; it never changes what it shows itself, the model's change brings the new
// value back. Team and colour choices open a small drop-down list under their button; any click
// closes it, a click on an entry chooses it first.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/setup/setup_slot_list.h"

namespace tessera {

class ControlFrame;
class PopupMenuFrame;
class TextFrame;

namespace frontend {
class GameSetupModel;
struct SetupChangeRecord;
}  // namespace frontend

class SlotChoiceMenu final : public frontend::ListBoxFrame {
  public:
    enum Kind : std::int32_t { kTeams = 0, kColours = 1 };
    static constexpr float kRowHeight = 0.013f;
    static constexpr float kMargin = 0.008f;
    static constexpr float kExtraHeight = 0.004f;
    // An anchor whose bottom would push the menu below this opens it above the anchor.
    static constexpr float kLowerLimit = 0.02f;

    explicit SlotChoiceMenu(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // Team labels 1..count (and the observers' entry with extra), or count colours.
    void Fill(LayoutFrame& anchor, Kind kind, int count, int extra);
    // The frame's own close stays callable beside the menu's.
    using frontend::ListBoxFrame::Close;
    void Close();
    Kind kind() const { return kind_; }
    void OnMouseDown(FrameMouseEvent& event) override;

  protected:
    ~SlotChoiceMenu() override;

  private:
    Kind kind_ = kTeams;
};

class SetupSlotPanel;

class SetupSlotRow final : public LayoutFrame, public platform::objects::EventListener {
  public:
    enum Handler : std::int32_t { kKindChanged = 0, kRaceChanged, kChoiceMade, kTeamButton, kColourButton };
    // Part bits of EnableParts and ShowParts.
    static constexpr std::uint32_t kPartKind = 1;
    static constexpr std::uint32_t kPartRace = 2;
    static constexpr std::uint32_t kPartTeam = 4;
    static constexpr std::uint32_t kPartColour = 8;

    explicit SetupSlotRow(Frame* parent);
    // The context is the slot index; all nine child frames must exist.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    void SetPanel(SetupSlotPanel* panel) { panel_ = panel; }
    void SetStatus(std::uint32_t status);
    void SetKind(std::uint8_t state, std::uint8_t controller, const char* name);
    void SetTeam(std::uint8_t team);
    void SetColour(std::uint8_t colour);
    void SetRace(std::uint32_t race);
    void ShowObserverColourAndRace();
    void SetTeamCount(std::uint32_t count, bool observerChoice);
    void EnableParts(std::uint32_t mask, bool on);
    void ShowParts(std::uint32_t mask, bool on);
    void CloseChoiceMenu();

    std::int32_t slot() const { return slot_; }
    int kindIndex() const { return kindIndex_; }
    std::uint32_t team() const { return team_; }
    std::uint32_t teamCount() const { return teamCount_; }
    SlotChoiceMenu* choiceMenu() const {
        return menu_.Get() != nullptr ? static_cast<SlotChoiceMenu*>(menu_.Get()) : nullptr;
    }
    PopupMenuFrame* kindPopup() const { return kindPopup_; }
    PopupMenuFrame* racePopup() const { return racePopup_; }
    ControlFrame* teamButton() const { return teamButton_; }
    ControlFrame* colourButton() const { return colourButton_; }
    TextFrame* teamText() const { return teamText_; }
    // The choice of entry n of the open menu, as the menu's selection reports it.
    void Choose(int entry);

  protected:
    ~SetupSlotRow() override;

  private:
    void OpenMenu(SlotChoiceMenu::Kind kind);

    SetupSlotPanel* panel_ = nullptr;
    std::uint32_t teamCount_ = 0;
    bool observerChoice_ = false;
    std::string occupantName_;
    int kindIndex_ = 0;
    std::uint32_t race_ = 32;
    std::uint32_t colour_ = 0;
    std::uint32_t team_ = 0;
    std::uint32_t status_ = 255;
    TextFrame* statusText_ = nullptr;
    PopupMenuFrame* kindPopup_ = nullptr;
    PopupMenuFrame* racePopup_ = nullptr;
    ControlFrame* teamButton_ = nullptr;
    LayoutFrame* teamMarker_ = nullptr;
    TextFrame* teamText_ = nullptr;
    ControlFrame* colourButton_ = nullptr;
    LayoutFrame* colourSwatch_ = nullptr;
    LayoutFrame* colourMarker_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> menu_;
    std::int32_t slot_ = -1;
    bool updating_ = false;
};

class SetupSlotPanel final : public LayoutFrame, public platform::objects::EventListener {
  public:
    static constexpr std::int32_t kHeaderHandler = 10;

    explicit SetupSlotPanel(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Listens to the model's changes; Detach stops (nothing without a model).
    void Attach(frontend::GameSetupModel* model);
    void Detach() override;
    void Refresh();
    void SetObserverChoice(bool on) { observerChoice_ = on; }
    void SetEditsAllowed(bool on);
    void EnableAllRows(bool on);
    void SetTeamName(int index, const char* text);
    // Who this machine is in the model: whether it hosts and its network slot.
    void SetLocalPlayer(bool host, std::uint8_t slot);
    // Where a seated person's name comes from, by network slot; every person's row shows it.
    void SetSlotNames(frontend::SlotNameLookup names) { slotNames_ = std::move(names); }
    SetupSlotRow* FindLocalRow() const;

    frontend::GameSetupModel* model() const { return model_; }
    bool host() const { return host_; }
    const std::vector<SetupSlotRow*>& rows() const { return rows_; }
    // The headers of the last layout: team, the header's button and its text.
    struct Header {
        std::uint8_t team;
        ControlFrame* button;
        TextFrame* text;
    };
    const std::vector<Header>& headers() const { return headers_; }
    // A team header was clicked: the local row asks for that header's team.
    void OnHeaderClicked(const Frame* source);
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    // Rows laid out before the panel had its rectangle are laid out once it has one.
    void Draw() override;

  protected:
    ~SetupSlotPanel() override;

  private:
    void OnModelChange(const frontend::SetupChangeRecord& change);
    void FillRow(std::uint32_t slot);
    void Layout();
    void DestroyRows();
    void DestroyHeaders();

    frontend::GameSetupModel* model_ = nullptr;
    std::vector<SetupSlotRow*> rows_;
    std::vector<platform::objects::RefPtr<LayoutFrame>> rowFrames_;
    std::vector<Header> headers_;
    std::vector<platform::objects::RefPtr<LayoutFrame>> headerFrames_;
    bool observerChoice_ = false;
    bool editsAllowed_ = true;
    bool layoutWaiting_ = false;
    bool host_ = true;
    std::uint8_t localSlot_ = 0;
    frontend::SlotNameLookup slotNames_;
    std::int32_t context_ = 0;
};

}  // namespace tessera
