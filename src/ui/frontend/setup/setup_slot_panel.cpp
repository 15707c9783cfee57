/*
 * Shows the setup model's slots as rows of controls, with team headers when teams are fixed, and
 * passes the player's choices back to the model. Changes arrive through the listener set in
 * Attach, and OnModelChange refills single rows or refreshes the whole panel. In the other
 * direction a row's OnEvent or a header click calls the model's Set functions on the host and its
 * Request functions elsewhere, except for the slot kind, which takes one path. A row keeps showing
 * the old value until the model reports the new one. The panel must have a model and a rectangle
 * before it can place rows.
 */
#include "ui/frontend/setup/setup_slot_panel.h"

#include <algorithm>
#include <cstdio>

#include "ui/frames/backdrop_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/replays/replay_file_name.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_slot_choices.h"
#include "ui/frontend/setup/setup_slot_names.h"
#include "ui/frontend/start/game_start_objects.h"

namespace tessera {
namespace {

namespace names = setup_slot_names;
using frontend::GameSetupModel;
using platform::objects::Event;

constexpr std::size_t kTextSize = 64;
// Colours run from 0 to 11; the record's 12 means none and is turned away by SetColour.
constexpr int kColourCount = 12;
constexpr FramePoint kPointTopLeft = 0;
constexpr FramePoint kPointTop = 1;
constexpr FramePoint kPointBottom = 7;

std::string DefinitionText(const char* const name) {
    return DefinitionTextOr(name, "", kTextSize);
}

// Teams count from 0 in the records and from 1 on screen, so team 0 is labelled 1.
std::string TeamLabel(const char* const patternName, const std::uint32_t team) {
    return frontend::WithName(DefinitionText(patternName), std::to_string(team + 1));
}

std::string ColourName(const int colour) {
    return DefinitionText((std::string(names::kColourNamePrefix) + std::to_string(colour)).c_str());
}

}  // namespace

// --- the choice menu ---

SlotChoiceMenu::SlotChoiceMenu(Frame* const parent) : ListBoxFrame(parent) {}

// Fill captures the mouse, so a menu destroyed while open has to give it back here.
SlotChoiceMenu::~SlotChoiceMenu() {
    ReleaseMouseCapture(this);
}

// The scroll bar is looked up by name and context, so it must already exist under the same context
// when this runs. Without it the load fails; otherwise the menu starts hidden until Fill.
bool SlotChoiceMenu::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    // Its own scroll bar name: the rows' context is a slot index, which a list of the screen
    // may share.
    auto* const bar = dynamic_cast<SliderFrame*>(GetFrameByName(names::kMenuScrollBar, context));
    if (bar == nullptr) return false;
    SetScrollBar(bar);
    SetMargins(kMargin, kMargin, kMargin, kMargin);
    SetRowHeight(kRowHeight, 0.0f);
    Hide();
    return true;
}

// Rebuilds the menu for one opening: items, size, place, then show and capture. One menu serves
// both kinds, so the old items go first and kind_ records how Choose must read the index. With 3
// teams and extra 1 the height covers 4 rows, and entry 3 is the observers' one.
void SlotChoiceMenu::Fill(LayoutFrame& anchor, const Kind kind, const int count, const int extra) {
    kind_ = kind;
    Clear();
    UIRect rect;
    const bool known = anchor.GetRect(rect);
    const int n = count + extra;
    const float height = static_cast<float>(n) * kRowHeight + 2 * kMargin + kExtraHeight;
    // An anchor without a rectangle can't give its width, so a fixed width stands in.
    SetFrameWidth(*this, known ? rect.Width() : 0.08f);
    SetFrameHeight(*this, height);
    for (int i = 0; i < count; ++i) {
        const std::string text = kind == kTeams
                                     ? TeamLabel(names::kTeamLabelString, static_cast<std::uint32_t>(i))
                                     : ColourName(i);
        AddTextItem(text.c_str());
    }
    if (extra != 0 && kind == kTeams) AddTextItem(DefinitionText(names::kObserversString).c_str());
    // The last opening may have hung the menu on the other side of its anchor or on the other
    // button, so the old points must go before a new one is set.
    ClearFramePoints(*this, false);
    // Vertical coordinates grow upwards, so rect.bottom - height is where the lower edge would
    // fall. Above kLowerLimit the menu hangs below the button, otherwise it stands on top of it.
    // An anchor of unknown position gets the menu below.
    if (!known || rect.bottom - height > kLowerLimit) {
        SetFramePoint(*this, kPointTop, anchor, kPointBottom, 0.0f, 0.0f, true);
    } else {
        SetFramePoint(*this, kPointBottom, anchor, kPointTop, 0.0f, 0.0f, true);
    }
    Show();
    // With the mouse captured, a click outside the menu also reaches OnMouseDown, which is how it
    // closes the menu.
    SetMouseCapture(this);
}

void SlotChoiceMenu::Close() {
    Hide();
    ReleaseMouseCapture(this);
}

void SlotChoiceMenu::OnMouseDown(FrameMouseEvent& event) {
    if (!IsEnabled()) return;
    // A click inside chooses the row under it first; any click closes the menu.
    if (ContainsPoint(event.x, event.y)) {
        for (std::int32_t r = 0; r < RowCount(); ++r) {
            frontend::ListRowFrame* const row = GetRow(r);
            if (row == nullptr || !row->IsVisible() || !row->ContainsPoint(event.x, event.y)) continue;
            // The rows are only the visible window of the list: with the first visible item at 4,
            // row 2 stands for item 6.
            const std::int32_t index = FirstVisibleIndex() + r;
            // A row beyond the last item chooses nothing, but the click still closes the menu.
            if (index < ItemCount()) {
                // A choice of the entry already selected is still a choice.
                SetSelectedIndex(-1, false);
                SetSelectedIndex(index, true);
            }
            break;
        }
    }
    Close();
}

// --- the row ---

SetupSlotRow::SetupSlotRow(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

// The menu normally hangs under the screen manager and not under the row, so the row has to
// destroy it itself.
SetupSlotRow::~SetupSlotRow() {
    CloseChoiceMenu();
}

// The context is the slot index that Refresh passes on creation, and the parts of this row are
// found by name under it. If one is missing the load fails, which lets the other methods use the
// part pointers without null checks.
bool SetupSlotRow::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    slot_ = context;
    statusText_ = FindNamedFrame<TextFrame>(names::kStatusText, context);
    kindPopup_ = FindNamedFrame<PopupMenuFrame>(names::kKindPopup, context);
    racePopup_ = FindNamedFrame<PopupMenuFrame>(names::kRacePopup, context);
    teamButton_ = FindNamedFrame<ControlFrame>(names::kTeamButton, context);
    teamMarker_ = FindNamedFrame<LayoutFrame>(names::kTeamMarker, context);
    teamText_ = FindNamedFrame<TextFrame>(names::kTeamText, context);
    colourButton_ = FindNamedFrame<ControlFrame>(names::kColourButton, context);
    colourSwatch_ = FindNamedFrame<LayoutFrame>(names::kColourSwatch, context);
    colourMarker_ = FindNamedFrame<LayoutFrame>(names::kColourMarker, context);
    if (statusText_ == nullptr || kindPopup_ == nullptr || racePopup_ == nullptr || teamButton_ == nullptr ||
        teamMarker_ == nullptr || teamText_ == nullptr || colourButton_ == nullptr ||
        colourSwatch_ == nullptr || colourMarker_ == nullptr)
        return false;
    statusText_->Hide();
    for (PopupMenuFrame* const popup : {kindPopup_, racePopup_}) {
        popup->SetBehaviourBits(kControlNeverFocus);
        popup->GetTextButtonPart()->SetBehaviourBits(kControlNeverFocus);
        popup->GetButtonPart()->SetBehaviourBits(kControlNeverFocus);
    }
    teamButton_->SetBehaviourBits(kControlNeverFocus);
    colourButton_->SetBehaviourBits(kControlNeverFocus);
    kindPopup_->SetHandler(kPopupChoiceChangedEvent, this, kKindChanged, true);
    racePopup_->SetHandler(kPopupChoiceChangedEvent, this, kRaceChanged, true);
    teamButton_->SetHandler(kControlClickEvent, this, kTeamButton, true);
    colourButton_->SetHandler(kControlClickEvent, this, kColourButton, true);
    MenuFrame* const kinds = kindPopup_->GetMenuPart();
    kinds->ClearItems();
    // Items are added in kind index order, so the popup's selected index is the kind itself: 0
    // open, 1 closed, 2 computer. A person has no item.
    for (int i = 0; i < 3; ++i) kinds->AddItem(DefinitionText(names::kKindStrings[i]).c_str(), i);
    MenuFrame* const races = racePopup_->GetMenuPart();
    races->ClearItems();
    // The order of these strings must match the race table behind RaceItemOf and RaceOfItem.
    for (int i = 0; i < 5; ++i) races->AddItem(DefinitionText(names::kRaceStrings[i]).c_str(), i);
    racePopup_->SelectItem(0, false);
    return true;
}

void SetupSlotRow::SetStatus(const std::uint32_t status) {
    status_ = status;
    switch (frontend::StatusTextOf(status)) {
        case frontend::SlotStatusText::kWaiting:
            statusText_->SetText(DefinitionText(names::kStatusWaitingString).c_str());
            break;
        case frontend::SlotStatusText::kFailed:
            statusText_->SetText(DefinitionText(names::kStatusFailedString).c_str());
            break;
        case frontend::SlotStatusText::kNumber:
            statusText_->SetTextFromInt(static_cast<std::int32_t>(status));
            break;
        // A status such as 100 has no text, so the field is blanked to remove the last number.
        case frontend::SlotStatusText::kNone:
            statusText_->SetText("");
            break;
    }
}

void SetupSlotRow::SetKind(const std::uint8_t state, const std::uint8_t controller, const char* const name) {
    kindIndex_ = frontend::KindIndexOf(state, controller);
    // While updating_ is set, OnEvent drops popup events, so a selection made from the model isn't
    // sent back as the player's choice.
    updating_ = true;
    if (kindIndex_ == frontend::kKindPerson) {
        // A missing or empty name is replaced by the general person text, and a longer one is cut
        // to 15 bytes.
        const std::string label = name != nullptr && name[0] != '\0' ? std::string(name).substr(0, 15)
                                                                     : DefinitionText(names::kPersonString);
        // Kept so that OnEvent can restore the label after the player picks another kind.
        occupantName_ = label;
        kindPopup_->SelectItem(-1, false);
        // Index -1 has no item text, so the name is written straight onto the popup's button.
        kindPopup_->GetTextButtonPart()->GetTextPart()->SetText(label.c_str());
    } else {
        kindPopup_->SelectItem(kindIndex_, false);
    }
    updating_ = false;
    const GameSetupModel* const model = panel_ != nullptr ? panel_->model() : nullptr;
    // With fixed settings or a map without a player count, the race, colour and team parts show
    // even on open and closed slots. Otherwise an open slot hides them, and only a person or a
    // computer has them.
    const bool free = model != nullptr && (model->SettingsFixed() || model->List().mapPlayerCount == 0);
    const bool occupied = kindIndex_ == frontend::kKindPerson || kindIndex_ == frontend::kKindComputer;
    const bool showStatus = kindIndex_ == frontend::kKindPerson;
    if (showStatus) {
        statusText_->Show();
    } else {
        statusText_->Hide();
    }
    ShowParts(kPartRace | kPartColour | kPartTeam, free || occupied);
}

// Observers are stored as teamCount_, the index of their menu entry. A team at or above the count
// is ignored and leaves the old text, so SetTeamCount has to run before this, as it does in
// FillRow.
void SetupSlotRow::SetTeam(const std::uint8_t team) {
    if (team == frontend::kNoTeam) {
        team_ = teamCount_;
        teamText_->SetText(DefinitionText(names::kObserversString).c_str());
    } else if (team < teamCount_) {
        team_ = team;
        teamText_->SetText(TeamLabel(names::kTeamLabelString, team).c_str());
    }
}

void SetupSlotRow::SetColour(const std::uint8_t colour) {
    if (colour >= kColourCount) return;
    colour_ = colour;
    if (auto* const swatch = dynamic_cast<BackdropFrame*>(colourSwatch_)) {
        char texture[64];
        // The colour is padded to two digits, so colour 3 gives the texture
        // textures\players\Color03Tint.tga.
        std::snprintf(texture, sizeof texture, "%s%02u%s", names::kColourTexturePrefix, colour,
                      names::kColourTextureSuffix);
        swatch->SetTextures(texture, 0, false, nullptr, false);
    }
}

void SetupSlotRow::SetRace(const std::uint32_t race) {
    race_ = race;
    updating_ = true;
    racePopup_->SelectItem(frontend::RaceItemOf(race), false);
    updating_ = false;
}

// Changes only what is shown: colour_ and race_ keep their values, and the popup's selection isn't
// touched.
void SetupSlotRow::ShowObserverColourAndRace() {
    if (auto* const swatch = dynamic_cast<BackdropFrame*>(colourSwatch_))
        swatch->SetTextures(names::kObserverTexture, 0, false, nullptr, false);
    racePopup_->GetTextButtonPart()->GetTextPart()->SetText(DefinitionText(names::kObserversString).c_str());
}

void SetupSlotRow::SetTeamCount(const std::uint32_t count, const bool observerChoice) {
    if (count == teamCount_) return;
    teamCount_ = count;
    observerChoice_ = observerChoice;
}

// Enables or disables the parts named in mask. The markers of the team and colour buttons show
// only while those buttons are enabled.
void SetupSlotRow::EnableParts(const std::uint32_t mask, const bool on) {
    if ((mask & kPartKind) != 0) kindPopup_->SetEnabled(on);
    if ((mask & kPartRace) != 0) racePopup_->SetEnabled(on);
    SlotChoiceMenu* const menu = choiceMenu();
    const bool menuOpen = menu != nullptr && menu->IsVisible();
    if ((mask & kPartTeam) != 0) {
        teamButton_->SetEnabled(on);
        if (on) {
            teamMarker_->Show();
        } else {
            teamMarker_->Hide();
            // A menu left open on a disabled button could still deliver a choice, so it closes; an
            // open colour menu stays.
            if (menuOpen && menu->kind() == SlotChoiceMenu::kTeams) menu->Close();
        }
    }
    if ((mask & kPartColour) != 0) {
        colourButton_->SetEnabled(on);
        if (on) {
            colourMarker_->Show();
        } else {
            colourMarker_->Hide();
            if (menuOpen && menu->kind() == SlotChoiceMenu::kColours) menu->Close();
        }
    }
}

// Shows or hides the parts named in mask. The markers aren't touched here, since EnableParts
// governs them.
void SetupSlotRow::ShowParts(const std::uint32_t mask, const bool on) {
    const auto show = [on](Frame* const frame) {
        if (on) {
            frame->Show();
        } else {
            frame->Hide();
        }
    };
    if ((mask & kPartKind) != 0) show(kindPopup_);
    if ((mask & kPartRace) != 0) show(racePopup_);
    SlotChoiceMenu* const menu = choiceMenu();
    const bool menuOpen = menu != nullptr && menu->IsVisible();
    if ((mask & kPartTeam) != 0) {
        show(teamButton_);
        show(teamText_);
        // Hiding the button takes away the menu's anchor, so an open team menu closes with it.
        if (!on && menuOpen && menu->kind() == SlotChoiceMenu::kTeams) menu->Close();
    }
    if ((mask & kPartColour) != 0) {
        show(colourButton_);
        show(colourSwatch_);
        if (!on && menuOpen && menu->kind() == SlotChoiceMenu::kColours) menu->Close();
    }
}

void SetupSlotRow::CloseChoiceMenu() {
    if (menu_.Get() == nullptr) return;
    // The member is emptied first, so a nested call returns at the top, while the local reference
    // keeps the frame alive until both closes are done.
    const platform::objects::RefPtr<LayoutFrame> menu = std::move(menu_);
    // The cast holds because OpenMenu keeps only a frame that it has checked to be a
    // SlotChoiceMenu. This Close hides the menu and releases the mouse; the next one, called
    // through the base type, closes the frame itself.
    static_cast<SlotChoiceMenu*>(menu.Get())->Close();
    menu->Close(true);
}

// The menu is created on first use and kept for later openings of either kind; only its contents
// and place change.
void SetupSlotRow::OpenMenu(const SlotChoiceMenu::Kind kind) {
    if (menu_.Get() == nullptr) {
        // Under the screen manager, so that the menu draws above every row of the panel.
        Frame* const root = FindScreenManager();
        menu_ =
            CreateFrameFromDefinition(names::kMenuDefinition, root != nullptr ? root : parent(), 0, slot_);
        auto* const menu = dynamic_cast<SlotChoiceMenu*>(menu_.Get());
        if (menu == nullptr) {
            // A frame of the wrong type is closed and dropped, so menu_ is either null or a
            // SlotChoiceMenu.
            if (menu_.Get() != nullptr) menu_->Close(true);
            menu_ = nullptr;
            return;
        }
        menu->SetSelectionChangeHandler(kChoiceMade, this, true);
    }
    SlotChoiceMenu* const menu = choiceMenu();
    if (kind == SlotChoiceMenu::kTeams) {
        // A computer isn't offered the observers' entry. For a person with two teams and observers
        // allowed, the entries are 0, 1 and 2, and TeamOfChoice turns 2 into kNoTeam.
        const int extra = observerChoice_ && kindIndex_ != frontend::kKindComputer ? 1 : 0;
        menu->Fill(*teamButton_, kind, static_cast<int>(teamCount_), extra);
    } else {
        menu->Fill(*colourButton_, kind, kColourCount, 0);
    }
}

// Passes a menu entry to the model without changing the row. The host names the slot; the Request
// functions take none. A negative entry means no selection and is ignored.
void SetupSlotRow::Choose(const int entry) {
    GameSetupModel* const model = panel_ != nullptr ? panel_->model() : nullptr;
    SlotChoiceMenu* const menu = choiceMenu();
    if (model == nullptr || menu == nullptr || entry < 0) return;
    const auto slot = static_cast<std::uint32_t>(slot_);
    if (menu->kind() == SlotChoiceMenu::kTeams) {
        const std::uint8_t team = frontend::TeamOfChoice(entry, teamCount_);
        if (panel_->host()) {
            model->SetTeam(slot, team);
        } else {
            model->RequestTeam(team);
        }
        return;
    }
    // Picking the colour already shown would change nothing, so no call is made.
    if (static_cast<std::uint32_t>(entry) == colour_) return;
    if (panel_->host()) {
        model->SetColour(slot, static_cast<std::uint8_t>(entry));
    } else {
        model->RequestColour(static_cast<std::uint8_t>(entry));
    }
}

int SetupSlotRow::OnEvent(const std::int32_t value, Event* const event) {
    GameSetupModel* const model = panel_ != nullptr ? panel_->model() : nullptr;
    const auto slot = static_cast<std::uint32_t>(slot_);
    switch (value) {
        case kKindChanged: {
            if (updating_ || model == nullptr) return 1;
            const int chosen = kindPopup_->selectedIndex();
            // The row shows the slot as it stands until the model's change comes back.
            const auto [state, controller] = frontend::SlotStateOfKind(chosen);
            // A copy, because SetKind writes occupantName_ while it handles the name passed to it.
            const std::string name = occupantName_;
            const auto [oldState, oldController] = frontend::SlotStateOfKind(kindIndex_);
            // kindIndex_ still holds the old kind. If a computer is picked for an open slot, the
            // popup goes back to 0 and then the model is asked for an occupied computer slot.
            // Restoring first matters: if the model reports back during its call, a later restore
            // would overwrite the new state.
            SetKind(oldState, oldController, name.c_str());
            model->SetSlotState(slot, state, controller);
            return 1;
        }
        case kRaceChanged: {
            if (updating_ || model == nullptr) return 1;
            const std::uint32_t race = frontend::RaceOfItem(racePopup_->selectedIndex());
            // Puts the popup back to the known race, so the choice has to be read before this
            // line. The new race appears when the model reports it.
            SetRace(race_);
            if (race == race_) return 1;
            if (panel_->host()) {
                model->SetRace(slot, static_cast<std::uint8_t>(race));
            } else {
                model->RequestRace(static_cast<std::uint8_t>(race));
            }
            return 1;
        }
        case kChoiceMade: {
            SlotChoiceMenu* const menu = choiceMenu();
            if (menu != nullptr) Choose(menu->GetSelectedIndex());
            return 1;
        }
        case kTeamButton:
            OpenMenu(SlotChoiceMenu::kTeams);
            return 1;
        case kColourButton:
            OpenMenu(SlotChoiceMenu::kColours);
            return 1;
        default:
            (void)event;
            return 1;
    }
}

// --- the panel ---

SetupSlotPanel::SetupSlotPanel(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

SetupSlotPanel::~SetupSlotPanel() {
    // The game's launch releases the model before the lobby's frames go: one that is gone hears nobody.
    if (model_ != nullptr && model_ == frontend::GetSetupModel()) model_->SetListener(nullptr);
}

bool SetupSlotPanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    context_ = context;
    return true;
}

// The listener captures this panel, so it must be cleared before the panel goes; the old model is
// let go first for the same reason. Attaching fills no rows: that waits for a Refresh.
void SetupSlotPanel::Attach(GameSetupModel* const model) {
    if (model_ != nullptr) model_->SetListener(nullptr);
    model_ = model;
    if (model_ != nullptr)
        model_->SetListener([this](const frontend::SetupChangeRecord& change) { OnModelChange(change); });
}

void SetupSlotPanel::Detach() {
    LayoutFrame::Detach();
    if (model_ != nullptr) model_->SetListener(nullptr);
    model_ = nullptr;
}

// The slot is compared with a record's playerId, so it is a network slot and not a row index. Rows
// already filled take it into account at their next FillRow.
void SetupSlotPanel::SetLocalPlayer(const bool host, const std::uint8_t slot) {
    host_ = host;
    localSlot_ = slot;
}

void SetupSlotPanel::OnModelChange(const frontend::SetupChangeRecord& change) {
    if (model_ == nullptr) return;
    switch (change.kind) {
        case frontend::kSetupListChanged:
            Refresh();
            return;
        case frontend::kSetupPlayerMoved:
            // A move empties one slot and fills another, so both rows are rewritten.
            FillRow(change.first);
            FillRow(change.second);
            return;
        case frontend::kSetupPlayerSeated:
        case frontend::kSetupSlotCleared:
        case frontend::kSetupSlotState:
        case frontend::kSetupTeam:
        case frontend::kSetupColour:
        case frontend::kSetupRace:
        case frontend::kSetupMapStatus:
            // A team change may move the row under another header.
            if (change.kind == frontend::kSetupTeam || change.kind == frontend::kSetupSlotState) {
                Refresh();
                return;
            }
            FillRow(change.first);
            return;
        default:
            return;
    }
}

// Rows go in reverse order of creation, their menus first. rows_ holds plain pointers to the
// frames that rowFrames_ owns, so both are cleared together.
void SetupSlotPanel::DestroyRows() {
    for (auto it = rowFrames_.rbegin(); it != rowFrames_.rend(); ++it) {
        if (auto* const row = dynamic_cast<SetupSlotRow*>(it->Get())) row->CloseChoiceMenu();
        (*it)->Close(true);
    }
    rowFrames_.clear();
    rows_.clear();
}

void SetupSlotPanel::DestroyHeaders() {
    for (const Header& header : headers_)
        if (header.button != nullptr)
            header.button->SetHandler(kControlClickEvent, this, kHeaderHandler, false);
    for (auto& frame : headerFrames_) frame->Close(true);
    headerFrames_.clear();
    headers_.clear();
}

// Brings the whole panel in line with the model. Rows are rebuilt only when the slot count changes
// and are otherwise reused; without a model or slots nothing happens.
void SetupSlotPanel::Refresh() {
    if (model_ == nullptr || model_->SlotCount() == 0) return;
    if (rows_.size() != model_->SlotCount()) {
        DestroyRows();
        for (std::uint32_t i = 0; i < model_->SlotCount(); ++i) {
            LayoutFramePtr frame =
                CreateFrameFromDefinition(names::kRowDefinition, this, 0, static_cast<std::int32_t>(i));
            auto* const row = dynamic_cast<SetupSlotRow*>(frame.Get());
            if (row == nullptr) {
                if (frame.Get() != nullptr) frame->Close(true);
                // Either all rows exist or none do: with rows_ empty again, the next Refresh sees
                // a different count and retries.
                DestroyRows();
                return;
            }
            row->SetPanel(this);
            rows_.push_back(row);
            rowFrames_.push_back(std::move(frame));
        }
    }
    // The layout reads teams from the model's records and not from the rows, so it can run before
    // they are filled.
    Layout();
    for (std::uint32_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->SetTeamCount(model_->TeamCount(), observerChoice_);
        FillRow(i);
    }
}

void SetupSlotPanel::FillRow(const std::uint32_t slot) {
    // The model's slot count can differ from the rows until the next Refresh, so both limits are
    // checked.
    if (model_ == nullptr || slot >= rows_.size() || slot >= model_->SlotCount()) return;
    SetupSlotRow& row = *rows_[slot];
    const frontend::SetupSlotRecord& s = model_->List().records[slot];
    const bool person = s.state == frontend::kSlotOccupied && s.controller == frontend::kControllerHuman;
    const bool local = person && s.playerId == localSlot_;
    const std::string name = person && s.playerId != 0 && slotNames_ ? slotNames_(s.playerId) : std::string();
    row.SetStatus(s.mapStatus);
    row.SetKind(s.state, s.controller, name.c_str());
    // Must come before SetTeam, which checks the team against this count.
    row.SetTeamCount(model_->TeamCount(), observerChoice_);
    row.SetTeam(s.team);
    // An observer's colour and race aren't shown from the record; the observers' texture and text
    // take their place.
    if (s.team == frontend::kNoTeam) {
        row.ShowObserverColourAndRace();
    } else {
        row.SetColour(s.colour);
        row.SetRace(s.race);
    }
    row.EnableParts(SetupSlotRow::kPartKind,
                    editsAllowed_ && model_->CanEditSlot(frontend::kControlState, slot, host_, local));
    // Unlike the other parts, the race doesn't depend on editsAllowed_, which agrees with the mask
    // in SetEditsAllowed.
    row.EnableParts(SetupSlotRow::kPartRace, model_->CanEditSlot(frontend::kControlRace, slot, host_, local));
    row.EnableParts(SetupSlotRow::kPartTeam,
                    editsAllowed_ && model_->CanEditSlot(frontend::kControlTeam, slot, host_, local));
    row.EnableParts(SetupSlotRow::kPartColour,
                    editsAllowed_ && model_->CanEditSlot(frontend::kControlColour, slot, host_, local));
}

// Retries on drawing until the panel has a rectangle; after that it costs only the flag test.
void SetupSlotPanel::Draw() {
    if (layoutWaiting_) Layout();
}

void SetupSlotPanel::Layout() {
    UIRect rect;
    // A panel refreshed before its first layout (a lobby whose model was ready before it opened)
    // has no rectangle yet: its rows are placed once it has one.
    layoutWaiting_ = model_ != nullptr && !GetRect(rect);
    if (model_ == nullptr || layoutWaiting_) return;
    // Headers are rebuilt on each layout that gets this far, while rows are only hidden, shown and
    // moved.
    DestroyHeaders();
    const bool grouped = model_->TeamsFixed();
    const std::vector<frontend::SlotLayoutLine> lines =
        frontend::PlanSlotLayout(model_->List().records, std::vector<bool>(), grouped);
    for (SetupSlotRow* const row : rows_) row->Hide();
    // y is the offset from the panel's top and falls as lines are added: from -0.0025, a row 0.02
    // high puts the next at -0.0225.
    float y = grouped ? 0.0025f : -0.0025f;
    for (const frontend::SlotLayoutLine& line : lines) {
        if (line.header) {
            LayoutFramePtr frame = CreateFrameFromDefinition(names::kHeaderDefinition, this, 0,
                                                             static_cast<std::int32_t>(line.team));
            // A header that can't be created is skipped without leaving a gap; its team's rows
            // still follow.
            if (frame.Get() == nullptr) continue;
            auto* const button = dynamic_cast<ControlFrame*>(frame.Get());
            // The header was created with the team as its context, so the same number finds its
            // own text.
            auto* const text = dynamic_cast<TextFrame*>(GetFrameByName(names::kHeaderText, line.team));
            if (button != nullptr) button->SetHandler(kControlClickEvent, this, kHeaderHandler, true);
            if (text != nullptr) {
                text->SetText(line.team == frontend::kNoTeam
                                  ? DefinitionText(names::kObserversString).c_str()
                                  : TeamLabel(names::kHeaderFormatString, line.team).c_str());
            }
            SetFramePoint(*frame, kPointTopLeft, *this, kPointTopLeft, 0.0f, y, true);
            y -= frame->GetHeight();
            headers_.push_back({line.team, button, text});
            headerFrames_.push_back(std::move(frame));
            continue;
        }
        // The slot indexes rows_ directly, so there must be a row for each record; Refresh sees to
        // that before it calls Layout.
        SetupSlotRow* const row = rows_[line.slot];
        row->Show();
        SetFrameWidth(*row, rect.Width());
        SetFramePoint(*row, kPointTopLeft, *this, kPointTopLeft, 0.0f, y, true);
        y -= row->GetHeight();
    }
}

// Acts on the present rows at once and keeps the flag for later FillRow calls, which combine it
// with the model's CanEditSlot.
void SetupSlotPanel::SetEditsAllowed(const bool on) {
    editsAllowed_ = on;
    for (SetupSlotRow* const row : rows_)
        row->EnableParts(SetupSlotRow::kPartKind | SetupSlotRow::kPartTeam | SetupSlotRow::kPartColour, on);
}

// ~0u has all part bits set, so this includes the race. Nothing is remembered: the next FillRow
// decides the parts anew.
void SetupSlotPanel::EnableAllRows(const bool on) {
    for (SetupSlotRow* const row : rows_) row->EnableParts(~0u, on);
}

// The index is the header's position from the top and not a team number: with only teams 0 and 2
// present, index 1 is team 2. The text lasts until the next layout rebuilds the headers.
void SetupSlotPanel::SetTeamName(const int index, const char* const text) {
    if (index < 0 || index >= static_cast<int>(headers_.size()) || text == nullptr) return;
    if (TextFrame* const frame = headers_[static_cast<std::size_t>(index)].text) frame->SetText(text);
}

SetupSlotRow* SetupSlotPanel::FindLocalRow() const {
    if (model_ == nullptr) return nullptr;
    for (std::size_t i = 0; i < rows_.size() && i < model_->SlotCount(); ++i) {
        const frontend::SetupSlotRecord& s = model_->List().records[i];
        if (s.state == frontend::kSlotOccupied && s.controller == frontend::kControllerHuman &&
            s.playerId == localSlot_)
            return rows_[i];
    }
    return nullptr;
}

// A click on a header moves the local player to that team; the observers' header passes kNoTeam.
// Nothing happens if no header matches or the local player has no row.
void SetupSlotPanel::OnHeaderClicked(const Frame* const source) {
    const auto header = std::find_if(headers_.begin(), headers_.end(),
                                     [source](const Header& h) { return h.button == source; });
    SetupSlotRow* const row = FindLocalRow();
    if (header == headers_.end() || row == nullptr || model_ == nullptr) return;
    const auto slot = static_cast<std::uint32_t>(row->slot());
    if (host_) {
        model_->SetTeam(slot, header->team);
    } else {
        model_->RequestTeam(header->team);
    }
}

int SetupSlotPanel::OnEvent(const std::int32_t value, Event* const event) {
    if (value != kHeaderHandler) return 1;
    const auto* const control = dynamic_cast<const ControlEvent*>(event);
    // An event of another type yields a null source instead of a bad cast.
    OnHeaderClicked(control != nullptr ? static_cast<const Frame*>(control->control) : nullptr);
    return 1;
}

}  // namespace tessera
