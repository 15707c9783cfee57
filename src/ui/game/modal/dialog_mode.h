#pragma once
// The base of the interface's dialog input modes: a dialog mode is entered over the current mode,
// holds the screen and the camera keys while it is current, is never kept on the stack, and
// leaves on one of its closing keys or when its dialog tells it that it closed.

#include <cstdint>
#include <span>

#include "platform/objects/event_dispatch.h"
#include "ui/game/input_mode.h"

namespace tessera {

class GameUI;

class DialogMode : public InputMode, public platform::objects::EventListener {
  public:
    // Enters the mode over the current one; false when it cannot be entered.
    bool Open();

    int HandleEvent(platform::objects::Event& event) override;
    // The dialog's close notice: the mode leaves when it is current.
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    bool IsModal() const override { return true; }
    bool HoldsCameraKeys() const override { return true; }
    bool MayBeStacked() const override { return false; }

  protected:
    // With closingSound a closing key plays the interface's sound.
    DialogMode(GameUI& root, std::span<const std::uint32_t> closingKeys, bool closingSound);
    ~DialogMode() override = default;

    bool IsCurrent() const;
    // Leaves the mode when it is current.
    void Close();
    // Whether an event is the close notice of this mode's dialog.
    virtual bool IsCloseNotice(const platform::objects::Event& /*event*/) const { return true; }
    // False keeps Open from entering (the dialog could not be made).
    virtual bool CanOpen() const { return true; }

    GameUI& root_;

  private:
    std::span<const std::uint32_t> closingKeys_;
    bool closingSound_;
};

}  // namespace tessera
