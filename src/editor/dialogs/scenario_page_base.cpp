/*
 * Keeps a dialog page's controls in one list so that they can be shown and hidden together, and
 * gives pages their layout and text helpers. Controls enter the list through AddControl, and Show
 * walks it before handing over to the page's own hook. The free functions look up texts by key and
 * show the scenario dialog's message boxes.
 */
#include "editor/dialogs/scenario_page_base.h"

#include <algorithm>

#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/dialogs/scenario_dialog.h"
#include "platform/app/message_box.h"
#include "platform/app/windows.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kYesNoButtons = 2;
constexpr int kFirstButton = 0;
constexpr std::size_t kColorNameSize = 64;

}  // namespace

DialogPage::DialogPage(tk::WidgetWindow& window, const int originX, const int originY, const int baseId)
    : window_(window), originX_(originX), originY_(originY), baseId_(baseId) {}

void DialogPage::AddControl(tk::Control* const control) {
    // Null is dropped here because ShowControls dereferences each entry without a check.
    if (control != nullptr) controls_.push_back(control);
}

void DialogPage::RemoveControl(tk::Control* const control) {
    const auto found = std::find(controls_.begin(), controls_.end(), control);
    if (found != controls_.end()) controls_.erase(found);
}

void DialogPage::ShowControls(const bool shown) {
    for (tk::Control* const control : controls_) control->SetVisible(shown);
}

tk::WidgetStatic* DialogPage::AddLabel(const char* const section, const char* const key,
                                       const char* const text, const int flags) {
    tk::WidgetStatic* const label = CreateLabel(window_, 0, 0, 1, text, flags);
    PlaceControlFromLayoutOffset(*label, section, key, originX_, originY_);
    AddControl(label);
    return label;
}

void DialogPage::Place(tk::Control& control, const char* const section, const char* const key) const {
    PlaceControlFromLayoutOffset(control, section, key, originX_, originY_);
}

TabPage::TabPage(ScenarioDialog& dialog, const int originX, const int originY, const int baseId)
    : DialogPage(dialog.Window(), originX, originY, baseId), dialog_(dialog) {}

void TabPage::Show(const bool shown) {
    // Visibility is set for the whole list first, so an OnShow override can hide single controls
    // again without being overruled.
    ShowControls(shown);
    if (shown) {
        OnShow();
    } else {
        OnHide();
    }
}

std::string ScenarioText(const char* const key) {
    return ResolveMenuText(key);
}

bool AskScenarioQuestion(const char* const key) {
    // The temporary strings live until the call returns, so their c_str pointers stay valid while
    // the box is open.
    const int answer = platform::app::ShowMessageBox(
        platform::app::GetAppWindow(platform::app::kMessageBoxOwner), kYesNoButtons,
        ScenarioText(key).c_str(), ScenarioText("SCENARIO_TITLE").c_str());
    // The answer is compared as a button index: 0 is yes, and any other result counts as no.
    return answer == kFirstButton;
}

void ShowScenarioMessage(const char* const key) {
    platform::app::ShowMessageBox(platform::app::GetAppWindow(platform::app::kMessageBoxOwner), 0,
                                  ScenarioText(key).c_str(), ScenarioText("SCENARIO_TITLE").c_str());
}

std::string PlayerListRow(const MapPlayer& player) {
    char colour[kColorNameSize] = {};
    GetPlayerColorName(player.number, colour, sizeof colour);
    return PlayerName(player) + " (" + colour + ")";
}

}  // namespace tessera
