#pragma once
// The message log: the lines the game has displayed, in a scrolling text area, with a close
// button that tells the panel's owner. The panel keeps the lines it stores as a history, so that
// a rebuilt interface can hand them to its new panel; history and area keep only the last 512.

#include <cstdint>
#include <deque>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class ControlFrame;
class TextAreaFrame;

namespace message_log_names {
inline constexpr const char* kDefinition = "MessageLogPanel";
inline constexpr const char* kTextArea = "MessageLogText";
inline constexpr const char* kCloseButton = "MessageLogCloseButton";
}  // namespace message_log_names

// Older lines go first, so that a long game cannot grow the log without bound.
inline constexpr std::size_t kMessageLogLines = 512;
// The code of the event the owner gets when the close button is clicked.
inline constexpr std::uint32_t kMessageLogClosedEvent = 0x000E0100u;

struct MessageLogHistory {
    std::deque<std::string> lines;
};

class MessageLogPanel final : public LayoutFrame, private platform::objects::EventListener {
  public:
    explicit MessageLogPanel(Frame* parent);

    // Binds the text area and the close button; false when either is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Shows the line; with store it is kept in the history as well.
    void AddLine(const char* text, bool store);
    void SaveHistory(MessageLogHistory& target) const { target.lines = history_.lines; }
    // Takes the source's lines as the history and shows each of them, in their order.
    void RestoreHistory(const MessageLogHistory& source);
    const MessageLogHistory& history() const { return history_; }

    // The owner gets kMessageLogClosedEvent with its value when the close button is clicked.
    void SetOwner(platform::objects::EventListener* owner, std::int32_t value) {
        owner_ = owner;
        ownerValue_ = value;
    }
    void ClearOwner() { owner_ = nullptr; }
    void NotifyOwner();
    TextAreaFrame* textArea() const { return textArea_; }
    ControlFrame* closeButton() const { return closeButton_; }

  protected:
    ~MessageLogPanel() override;

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    platform::objects::EventListener* owner_ = nullptr;
    std::int32_t ownerValue_ = 0;
    MessageLogHistory history_;
    TextAreaFrame* textArea_ = nullptr;
    ControlFrame* closeButton_ = nullptr;
};

}  // namespace tessera
