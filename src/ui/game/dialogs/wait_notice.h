#pragma once
// The notice shown while a network game waits for its connection: a text and one button that
// starts disabled, so that a click meant for the game does not dismiss it, and is enabled after a
// short delay; its click hides the notice (the wait goes on). It is made from its definition
// when it first shows and stays, hidden, for the whole game.

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/game/dialogs/notice_dialogs.h"

namespace tessera {

class Frame;

namespace wait_notice_names {
inline constexpr const char* kText = "WaitNoticeText";
}  // namespace wait_notice_names

class WaitNotice final : private platform::objects::EventListener {
  public:
    // The button waits this long after the notice shows.
    static constexpr float kButtonDelaySeconds = 1.0f;

    explicit WaitNotice(Frame& parent) : parent_(parent) {}
    ~WaitNotice();
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;

    // Shows the notice (made on first use; nothing when its definition is missing) or hides it.
    void Show(bool on, float now);
    // Enables the button once its delay has passed.
    void Poll(float now);

    NoticeDialog* dialog() const { return dialog_.Get(); }
    bool shown() const { return dialog_ != nullptr && dialog_->IsVisible(); }

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    Frame& parent_;
    platform::objects::RefPtr<NoticeDialog> dialog_;
    // When the button is enabled; negative while it is enabled or the notice is hidden.
    float buttonDueAt_ = -1.0f;
};

}  // namespace tessera
