#pragma once
// The one-line field in which the local player types a chat line during a game: a label naming
// who will read it, then the text field. The interface root opens it with Enter; Enter in the
// field sends the line (chat_messages.h), Escape closes it and drops the text. While it is open
// the arrow keys still move the camera rather than the caret, and the backquote and tilde are
// never typed into it.
//
// It also hears the chat lines the other players send, so that they are shown for as long as
// the interface runs.

#include <cstdint>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class BackdropFrame;
class GameUI;

// Who reads a chat line: everybody, the allies, the observers, or player slot (code - 3).
inline constexpr std::int32_t kChatToAll = 0;
inline constexpr std::int32_t kChatToAllies = 1;
inline constexpr std::int32_t kChatToObservers = 2;
inline constexpr std::int32_t kChatToFirstPlayer = 3;
inline constexpr std::int32_t kChatPlayerSlots = 12;

// The text field: the camera's keys and Escape are not edited with but told to its listeners.
class ChatEditBox final : public EditBoxFrame {
  public:
    static constexpr std::int32_t kMaxCharacters = 127;
    static ChatEditBox* Create(Frame* parent);
    explicit ChatEditBox(Frame* parent);

    void OnKeyDown(FrameKeyEvent& event) override;
    void OnKey65(FrameKeyEvent& event) override;
    void OnKey67(FrameKeyEvent& event) override;

  protected:
    ~ChatEditBox() override = default;
};

class ChatEntryBox final : public LayoutFrame, public platform::objects::EventListener {
  public:
    static constexpr float kHeight = 0.03f;
    static constexpr float kMargin = 0.004f;
    static constexpr float kLabelGap = 0.008f;
    static constexpr float kFontHeight = 0.013f;
    static constexpr std::uint32_t kLabelColour = 0xFFCCAC12u;

    // Under the parent, hidden; the owner sends what is typed. Holds one reference.
    static ChatEntryBox* Create(Frame* parent, GameUI& owner);
    ChatEntryBox(Frame* parent, GameUI& owner);

    // Opening chooses the readers from the held keys (Ctrl: allies, else Shift: everybody) and
    // gives the field the focus; closing empties it.
    void SetShown(bool show);
    bool shown() const { return shown_; }
    // Outside network games the code is always everybody; the label names the readers.
    void SetTarget(std::int32_t code);
    std::int32_t GetTarget() const { return target_; }
    std::string GetText() const;
    void SetText(const char* text);
    ChatEditBox& editBox() { return *editBox_; }
    TextFrame& label() { return *label_; }

    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  protected:
    ~ChatEntryBox() override;

  private:
    enum Heard : std::int32_t { kEnter = 0, kEscape = 1, kCameraKey = 2 };

    GameUI& owner_;
    bool shown_ = false;
    std::int32_t target_ = kChatToAll;
    platform::objects::RefPtr<BackdropFrame> backdrop_;
    platform::objects::RefPtr<TextFrame> label_;
    platform::objects::RefPtr<ChatEditBox> editBox_;
};

// The root's chat box: under its lower container, along the console's top edge.
platform::objects::RefPtr<ChatEntryBox> InstallChatEntryBox(GameUI& root);
// The root's key handler's part: Enter opens the chat box when the game lets the player chat
// (input on, no modal mode, the interface shown, no replay being watched), or gives an open box
// back the focus a mode switch took. True when it did either.
bool OpenChatOnKey(GameUI& root, ChatEntryBox* box, const FrameKeyEvent& event);

}  // namespace tessera
