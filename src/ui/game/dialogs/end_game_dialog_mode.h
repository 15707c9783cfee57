#pragma once
// The input mode of the end-of-game dialog: it makes the dialog from its definition on first use,
// fills it with the result of the game, and holds the interface while it shows. Each of the
// dialog's buttons leaves the game; the front end then shows the score screen.

#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/game/dialogs/notice_dialogs.h"
#include "ui/game/modal/dialog_mode.h"

namespace tessera {

class GameUI;

class EndGameDialogMode final : public DialogMode {
  public:
    explicit EndGameDialogMode(GameUI& root);

    // Shows the dialog of the type over the current mode (EndGameDialog::Setup); false when its
    // definition is missing.
    bool Open(int type, const char* text, bool secondLabel, bool options, bool gameCondition = false);

    bool Enter() override;
    void Leave() override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    EndGameDialog* dialog() const { return dialog_.Get(); }

  protected:
    ~EndGameDialogMode() override;
    bool CanOpen() const override { return dialog_ != nullptr; }

  private:
    platform::objects::RefPtr<EndGameDialog> dialog_;
};

}  // namespace tessera
