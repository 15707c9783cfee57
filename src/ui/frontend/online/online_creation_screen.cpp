/*
 * Carries the part of hosting that both create screens share. StartCreation locks the controls and
 * sends the request through creation_. The derived screen passes each later step to Answered,
 * which waits, leaves for the lobby, or unlocks and says why it failed.
 */
#include "ui/frontend/online/online_creation_screen.h"

#include "base/step_trace.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera {

// creation_ is declared before handlers_ and so is built first; it takes its number from the
// parameter, not from the member.
OnlineCreationScreen::OnlineCreationScreen(Frame* const parent, const Handlers handlers,
                                           const TraceSteps traces)
    : OnlineScreenFrame(parent, kTokenMainMenu),
      creation_(*this, handlers.created),
      handlers_(handlers),
      traces_(traces) {}

void OnlineCreationScreen::SetBusy(const bool on) {
    if (on == lock_.locked()) return;
    if (on) {
        lock_.Lock({create_, back_, list_, nameBox_});
    } else {
        lock_.Unlock();
    }
    SetScreenKeyInput(!on);
}

void OnlineCreationScreen::Refuse(const char* const stringName) {
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), handlers_.messageClosed, this, 0, 4,
                     true);
}

bool OnlineCreationScreen::StartCreation(const GameDescription& entry, const std::uint8_t places,
                                         const std::string& mapPath, const std::uint32_t hostSeat) {
    // Locked before the request because Start can fail at once; Answered then unlocks on the same
    // path as a later refusal.
    SetBusy(true);
    if (creation_.Start(entry, places, mapPath, hostSeat) == CreationStep::kFail) {
        Answered(CreationStep::kFail);
        return false;
    }
    // A lost connection is told once the creation has ended.
    if (serviceFrame() != nullptr) serviceFrame()->SetNotices(false);
    TraceStep(traces_.creating);
    return true;
}

void OnlineCreationScreen::Answered(const CreationStep step) {
    switch (step) {
        case CreationStep::kWait:
            return;
        case CreationStep::kLobby:
            TraceStep(traces_.created);
            // The controls stay locked and the notices off here, since the screen is being left.
            FrameRegistry::Unregister(this);
            LeaveServiceTo(kLobbyRow);
            return;
        case CreationStep::kFail:
            break;
    }
    SetBusy(false);
    OnCreationRefused();
    Refuse(creation_.failureString());
    if (serviceFrame() != nullptr) serviceFrame()->SetNotices(true);
}

}  // namespace tessera
