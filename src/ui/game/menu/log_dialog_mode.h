#pragma once
// The input mode of the message log: the menu bar's log button enters it over the current mode,
// it shows the log panel, and the panel's close button or the closing keys leave it. The panel
// is made with the mode and stays, hidden, for the whole game, so that it holds every line the
// game has logged since it started.

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/game/modal/dialog_mode.h"
#include "ui/game/panels/message_log_panel.h"

namespace tessera {

class GameUI;

class LogDialogMode final : public DialogMode {
  public:
    // Makes the panel from its definition under the root; without one the mode cannot be entered.
    explicit LogDialogMode(GameUI& root);

    // A line the game displayed: kept and shown in the log.
    void AddLine(const char* text);

    bool Enter() override;
    void Leave() override;

    MessageLogPanel* panel() const { return panel_.Get(); }

  protected:
    ~LogDialogMode() override;

  private:
    bool IsCloseNotice(const platform::objects::Event& event) const override {
        return event.code == kMessageLogClosedEvent;
    }
    // Without a panel the mode cannot be entered.
    bool CanOpen() const override { return panel_ != nullptr; }

    platform::objects::RefPtr<MessageLogPanel> panel_;
};

}  // namespace tessera
