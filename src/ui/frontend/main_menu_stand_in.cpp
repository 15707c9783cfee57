/*
 * Shows a menu whose single action is to quit. A click on the button reaches OnScreenEvent, which
 * starts leaving with kNoScreenRow, and FinishLeaving turns that row into a request to end the
 * program.
 */
#include "ui/frontend/main_menu_stand_in.h"

#include "platform/app/application.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/tooltip_controls.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

constexpr std::size_t kTooltipSize = 128;

}  // namespace

MainMenuStandIn::MainMenuStandIn(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

bool MainMenuStandIn::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    auto* const quit = dynamic_cast<ControlFrame*>(GetFrameByName(kQuitButtonName, context));
    // Without the button there would be no way out of this screen, so loading fails before
    // anything is bound or shown.
    if (quit == nullptr) return false;
    quit->SetHandler(kControlClickEvent, this, kQuitHandler, true);
    if (auto* const tipped = dynamic_cast<TooltipButtonFrame*>(quit)) {
        char tip[kTooltipSize];
        GetDefinitionString(kQuitTooltipName, tip, sizeof tip);
        tipped->SetTooltipText(tip);
    }
    Enter();
    return true;
}

void MainMenuStandIn::FinishLeaving(const int row) {
    // The quit request waits until the leave has finished; any other row takes the base class's
    // usual path.
    if (row == kNoScreenRow) {
        platform::app::RequestApplicationQuit();
        return;
    }
    FrontEndScreen::FinishLeaving(row);
}

int MainMenuStandIn::OnScreenEvent(const std::int32_t value, platform::objects::Event* /*event*/) {
    if (value == kQuitHandler) LeaveToRow(kNoScreenRow);
    return 1;
}

}  // namespace tessera
