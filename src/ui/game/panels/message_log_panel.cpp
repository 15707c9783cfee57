/*
 * Appends lines to a text area and, when asked, to a bounded history that can be copied out and
 * replayed into another panel. A click on the close button comes in through OnEvent and is passed
 * on to the owner; the panel does not hide itself.
 */
#include "ui/game/panels/message_log_panel.h"

#include "ui/frames/control_frame.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_area_frame.h"

namespace tessera {
namespace {

// The close button's click handler.
constexpr std::int32_t kCloseHandler = 0;

}  // namespace

MessageLogPanel::MessageLogPanel(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

MessageLogPanel::~MessageLogPanel() {
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool MessageLogPanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    textArea_ = dynamic_cast<TextAreaFrame*>(GetFrameByName(message_log_names::kTextArea, context));
    closeButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(message_log_names::kCloseButton, context));
    // Both frames must be there before either is changed.
    if (textArea_ == nullptr || closeButton_ == nullptr) return false;
    textArea_->SetBehaviourBits(kControlNeverFocus);
    closeButton_->SetBehaviourBits(kControlNeverFocus);
    textArea_->SetMaxLines(static_cast<std::int32_t>(kMessageLogLines));
    closeButton_->SetHandler(kControlClickEvent, this, kCloseHandler, true);
    closeButton_->SetEnabled(true);
    return true;
}

void MessageLogPanel::AddLine(const char* const text, const bool store) {
    // Null becomes an empty line, because a std::string must not be built from a null pointer.
    const char* const line = text != nullptr ? text : "";
    if (textArea_ != nullptr) textArea_->AppendLine(line);
    if (!store) return;
    history_.lines.emplace_back(line);
    while (history_.lines.size() > kMessageLogLines) history_.lines.pop_front();
}

void MessageLogPanel::RestoreHistory(const MessageLogHistory& source) {
    history_ = source;
    while (history_.lines.size() > kMessageLogLines) history_.lines.pop_front();
    // Shown without storing: the lines are already in history_, and appending to the deque inside
    // this loop would invalidate its iterators. A source of 600 lines loses its 88 oldest before
    // any is shown.
    for (const std::string& line : history_.lines) AddLine(line.c_str(), false);
}

void MessageLogPanel::NotifyOwner() {
    if (owner_ == nullptr) return;
    // The event lives on the stack, so the owner may use it only during the call.
    platform::objects::Event closed(kMessageLogClosedEvent, ownerValue_);
    owner_->OnEvent(ownerValue_, &closed);
}

int MessageLogPanel::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event != nullptr && event->code == kControlClickEvent && value == kCloseHandler) NotifyOwner();
    // Every other record is taken and left alone.
    return 1;
}

}  // namespace tessera
