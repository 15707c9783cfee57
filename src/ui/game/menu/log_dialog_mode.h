#pragma once
// The input mode of the message log: the menu bar's log button enters it over the current mode,
// it shows the log panel, and the panel's close button or the closing keys leave it. The panel
// is made with the mode and stays, hidden, for the whole game, so that it holds every line the
// game has logged since it started.

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/game/input_mode.h"
#include "ui/game/panels/message_log_panel.h"

namespace tessera {

class GameUI;

class LogDialogMode final : public InputMode, public platform::objects::EventListener {
  public:
    // Makes the panel from its definition under the root; without one the mode cannot be entered.
    explicit LogDialogMode(GameUI& root);

    // Enters the mode over the current one; false when there is no panel.
    bool Open();
    // A line the game displayed: kept and shown in the log.
    void AddLine(const char* text);

    int HandleEvent(platform::objects::Event& event) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    bool IsModal() const override { return true; }
    bool HoldsCameraKeys() const override { return true; }
    bool MayBeStacked() const override { return false; }
    bool Enter() override;
    void Leave() override;

    MessageLogPanel* panel() const { return panel_.Get(); }

  protected:
    ~LogDialogMode() override;

  private:
    GameUI& root_;
    platform::objects::RefPtr<MessageLogPanel> panel_;
};

}  // namespace tessera
