#pragma once
// The input mode of the interface's modal dialog (the quest log): it shows the dialog, made
// from its definition on first use and refilled each time it opens, and holds the interface until the dialog
// closes or one of the closing keys comes. Outside network games the dialog pauses the game while it is
// shown, with the synchronized pause and resume commands, so that the pause goes through the command stream
// like any order; in a network game it freezes only this machine's interface.

#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/modal/dialog_mode.h"

namespace tessera {

class GameUI;

// The dialog tells its mode that it closed.
inline constexpr std::uint32_t kModalDialogClosedEvent = 0x1A00CBu;

class ModalDialogMode final : public DialogMode {
  public:
    // Whether the game is played over a network; the session's answer unless a test gives one.
    using NetworkTest = bool (*)();
    explicit ModalDialogMode(GameUI& root, NetworkTest isNetworkGame = nullptr);

    bool Enter() override;
    void Leave() override;

    LayoutFrame* dialog() const { return dialog_.Get(); }
    // The game is paused by this dialog (a pause command was sent for it).
    bool pausedByInterface() const { return pausedByInterface_; }

  protected:
    ~ModalDialogMode() override;

  private:
    NetworkTest isNetworkGame_;
    platform::objects::RefPtr<LayoutFrame> dialog_;
    bool pausedByInterface_ = false;
};

}  // namespace tessera
