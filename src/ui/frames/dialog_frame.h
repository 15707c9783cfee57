#pragma once
// The base of dialogs built from definitions: a frame with an accept button and an optional
// cancel button taken from its children. A click on either, Enter or Escape tells the dialog's
// listeners (the screen that opened it) with the accept or cancel event.

#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

inline constexpr std::uint32_t kDialogAcceptEvent = 0x40100064u;
inline constexpr std::uint32_t kDialogCancelEvent = 0x40100065u;

class DialogFrame : public LayoutFrame, private platform::objects::EventListener {
  public:
    DialogFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Null leaves the dialog without that button; a former button stops telling the dialog.
    void SetAcceptButton(ControlFrame* button);
    void SetCancelButton(ControlFrame* button);
    ControlFrame* acceptButton() const { return accept_; }
    ControlFrame* cancelButton() const { return cancel_; }
    void Accept();
    // Without a cancel button the dialog has nothing to cancel: Escape is passed on.
    void Cancel();

    void OnKeyDown(FrameKeyEvent& event) override;
    void Detach() override;

  protected:
    ~DialogFrame() override = default;
    // The named child of this dialog's definitions, or null.
    static Frame* FindChild(const char* name, std::int32_t context);

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void Bind(ControlFrame*& slot, ControlFrame* button, std::int32_t value);

    ControlFrame* accept_ = nullptr;
    ControlFrame* cancel_ = nullptr;
};

}  // namespace tessera
