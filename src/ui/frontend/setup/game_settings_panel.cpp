/*
 * Binds the settings panel and the summary to frames found by name and moves a settings word in
 * and out of them. The controls are the panel's whole state: SetFlags turns a word into checks and
 * selections, and GetFlags works the word out again from what they show. The summary goes one way,
 * from a word to seven text lines.
 */
#include "ui/frontend/setup/game_settings_panel.h"

#include <string>

#include "ui/frames/button_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/setup/game_settings_choices.h"
#include "ui/frontend/setup/game_settings_names.h"

namespace tessera {
namespace {

namespace names = game_settings_names;
constexpr std::uint8_t kEnabledAlpha = 255;
constexpr std::uint8_t kDisabledAlpha = 110;

std::string DefinitionText(const char* const name) {
    return DefinitionTextOr(name, "", 64);
}

}  // namespace

GameSettingsPanel::GameSettingsPanel(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

// Stops at the first frame that is missing or of another type, as dynamic_cast gives null for
// both. The pointers after it then stay null, which GetFlags, SetFlags and Control allow for.
bool GameSettingsPanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (int n = 0; n < kSettings; ++n) {
        labels_[static_cast<std::size_t>(n)] =
            dynamic_cast<LayoutFrame*>(GetFrameByName(names::kLabels[n], context));
        if (labels_[static_cast<std::size_t>(n)] == nullptr) return false;
    }
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = dynamic_cast<CheckBoxFrame*>(GetFrameByName(names::kCheckBoxes[i], context));
        if (boxes_[i] == nullptr) return false;
    }
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        menus_[i] = dynamic_cast<PopupMenuFrame*>(GetFrameByName(names::kMenus[i], context));
        if (menus_[i] == nullptr) return false;
        // Keys stay with the screen's own controls.
        menus_[i]->SetBehaviourBits(kControlNeverFocus);
        // The menu's two inner buttons are controls of their own and need the bit too.
        menus_[i]->GetTextButtonPart()->SetBehaviourBits(kControlNeverFocus);
        menus_[i]->GetButtonPart()->SetBehaviourBits(kControlNeverFocus);
    }
    for (CheckBoxFrame* const box : boxes_) box->SetBehaviourBits(kControlNeverFocus);
    // The menus' items in choice order: the observers' three, then the visibility's four.
    MenuFrame* const observers = menus_[0]->GetMenuPart();
    // Cleared first, so loading again does not double the items. The position i is the choice
    // number that FlagsOfChoices expects back from selectedIndex.
    observers->ClearItems();
    for (int i = 0; i < 3; ++i) observers->AddItem(DefinitionText(names::kVisibilityStrings[i]).c_str(), i);
    MenuFrame* const visibility = menus_[1]->GetMenuPart();
    visibility->ClearItems();
    for (int i = 0; i < 4; ++i)
        visibility->AddItem(DefinitionText(names::kVisibilityChoiceStrings[i]).c_str(), i);
    // Comes last because it selects menu items, which have to exist by then.
    SetFlags(frontend::kPanelDefaultSettings);
    return true;
}

// Settings 0 to 4 are the boxes; 5 and 6 become menus_[0] and menus_[1], as 5 - 5 = 0 and 6 - 5 =
// 1.
ControlFrame* GameSettingsPanel::Control(const int n) const {
    if (n < 0 || n >= kSettings) return nullptr;
    if (n < static_cast<int>(boxes_.size())) return boxes_[static_cast<std::size_t>(n)];
    return menus_[static_cast<std::size_t>(n) - boxes_.size()];
}

std::uint32_t GameSettingsPanel::GetFlags() const {
    frontend::GameSettingsChoices choices;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        choices.boxes[i] = boxes_[i] != nullptr && boxes_[i]->IsChecked();
    // Menus not yet loaded count as choices 2 and 1, so an unloaded panel gives 0x1.
    choices.visibility = menus_[0] != nullptr ? menus_[0]->selectedIndex() : 2;
    choices.reveal = menus_[1] != nullptr ? menus_[1]->selectedIndex() : 1;
    return frontend::FlagsOfChoices(choices);
}

void GameSettingsPanel::SetFlags(const std::uint32_t flags) {
    const frontend::GameSettingsChoices choices = frontend::ChoicesOfFlags(flags);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        CheckBoxFrame* const box = boxes_[i];
        // Boxes already in the wanted state are skipped, so the change event fires just for real
        // changes. The menus follow after the loop, so GetFlags called from such an event can
        // still see their old choices.
        if (box == nullptr || box->IsChecked() == choices.boxes[i]) continue;
        if (choices.boxes[i]) {
            box->SetStateBits(kControlChecked);
        } else {
            box->ClearStateBits(kControlChecked);
        }
        box->FireCheckChanged();
    }
    if (menus_[0] != nullptr) menus_[0]->SelectItem(choices.visibility, false);
    if (menus_[1] != nullptr) menus_[1]->SelectItem(choices.reveal, false);
}

void GameSettingsPanel::EnableSetting(const int n, const bool on) {
    ControlFrame* const control = Control(n);
    if (control == nullptr) return;
    control->SetEnabled(on);
    // The label needs no check of its own: LoadFromDefinition finds the labels before the
    // controls, so a control implies its label.
    labels_[static_cast<std::size_t>(n)]->SetAlpha(on ? kEnabledAlpha : kDisabledAlpha, true);
}

bool GameSettingsPanel::IsSettingEnabled(const int n) const {
    const ControlFrame* const control = Control(n);
    return control == nullptr || control->IsEnabled();
}

GameSettingsSummary::GameSettingsSummary(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

bool GameSettingsSummary::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i] = dynamic_cast<TextFrame*>(GetFrameByName(names::kSummaryLines[i], context));
        if (lines_[i] == nullptr) return false;
    }
    Hide();
    return true;
}

// Call it after LoadFromDefinition has succeeded: for a word other than the standard one it writes
// to the seven lines directly.
void GameSettingsSummary::Show(const std::uint32_t flags) {
    const frontend::GameSettingsSummaryLines lines = frontend::SummaryOfFlags(flags);
    if (!lines.shown) {
        Hide();
        return;
    }
    LayoutFrame::Show();
    const std::string yes = DefinitionText(names::kYesString);
    const std::string no = DefinitionText(names::kNoString);
    for (std::size_t i = 0; i < lines.yes.size(); ++i) lines_[i]->SetText((lines.yes[i] ? yes : no).c_str());
    lines_[5]->SetText(DefinitionText(names::kVisibilityStrings[lines.visibilityText]).c_str());
    lines_[6]->SetText(DefinitionText(names::kRevealStrings[lines.revealText]).c_str());
}

}  // namespace tessera
