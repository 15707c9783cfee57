#pragma once
// The chat target panel: the local player chooses who reads what he types (one chosen player,
// his allies, the observers or everybody), and the in-game messages show as lines in its text
// area. An observer may only write to the observers.

#include <array>
#include <cstdint>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class CheckBoxFrame;
class ControlFrame;
class ListBoxFrame;
class TextAreaFrame;

namespace chat_target_names {
inline constexpr const char* kDefinition = "ChatTargetPanel";
inline constexpr const char* kModeBoxes[] = {"ChatTargetPlayerBox", "ChatTargetAlliesBox",
                                             "ChatTargetObserversBox", "ChatTargetEverybodyBox"};
inline constexpr const char* kPlayerList = "ChatTargetPlayerList";
inline constexpr const char* kTextArea = "ChatTargetLines";
inline constexpr const char* kSendButton = "ChatTargetSendButton";
// A line: "%s" the sender's name, then the text.
inline constexpr const char* kLineFormat = "ChatTargetLine";
inline constexpr const char* kDefaultName = "ChatTargetDefaultName";
}  // namespace chat_target_names

// The longest line, terminator included.
inline constexpr std::size_t kChatTargetLineLimit = 336;
// The owner gets this event with its value when the send button is clicked.
inline constexpr std::uint32_t kChatTargetSendEvent = 0x000E0110u;

class ChatTargetPanel final : public LayoutFrame, private platform::objects::EventListener {
  public:
    enum Mode : std::int32_t { kOnePlayer = 0, kAllies = 1, kObservers = 2, kEverybody = 3 };

    // Everybody; the observers for an observer; the allies when the local player has any.
    explicit ChatTargetPanel(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Lists the other players who take part; keeps the chosen one while he is listed.
    void RefreshPlayers();
    // The chat target code of chat_entry_box.h.
    std::int32_t GetTarget() const;
    void SetMode(std::int32_t mode);
    void SelectRow(std::int32_t row);
    void AppendLine(int sender, const char* text);
    void AppendSystemLine(const char* text) { AppendLine(-1, text); }

    const platform::objects::EventListener* owner() const { return owner_; }
    void SetOwner(platform::objects::EventListener* owner, std::int32_t value) {
        owner_ = owner;
        ownerValue_ = value;
    }
    void Unregister();
    std::int32_t mode() const { return mode_; }
    int chosenPlayer() const { return chosenPlayer_; }
    ListBoxFrame* playerList() const { return playerList_; }
    TextAreaFrame* lines() const { return textArea_; }
    CheckBoxFrame* modeBox(int mode) const { return boxes_[static_cast<std::size_t>(mode)]; }
    ControlFrame* sendButton() const { return sendButton_; }

  protected:
    ~ChatTargetPanel() override;

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    std::string FormatLine(int sender, const char* text) const;

    platform::objects::EventListener* owner_ = nullptr;
    std::int32_t ownerValue_ = 0;
    std::int32_t mode_ = kEverybody;
    int chosenPlayer_ = -1;
    std::array<CheckBoxFrame*, 4> boxes_{};
    ListBoxFrame* playerList_ = nullptr;
    TextAreaFrame* textArea_ = nullptr;
    ControlFrame* sendButton_ = nullptr;
    std::array<int, 12> listSlots_{};
    bool listening_ = false;
};

// The panel from its definition, hidden, under the root; null without the definition. The root
// hands it the chat lines it accepts, so that muted players and observers' lines stay out.
platform::objects::RefPtr<ChatTargetPanel> CreateChatTargetPanel(LayoutFrame& root);

// The target a chat line opened now goes to: the observers for an observer whatever is held;
// else Ctrl the allies, Shift everybody, otherwise the panel's choice (everybody without one).
std::int32_t ChooseChatTarget(bool ctrlHeld, bool shiftHeld, const ChatTargetPanel* panel);

}  // namespace tessera
