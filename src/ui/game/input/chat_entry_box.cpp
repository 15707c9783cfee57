/*
 * Lets the player type a chat line and send it to chosen readers. OpenChatOnKey decides whether
 * Enter may open the box; opening picks the target, shows the frames and takes the focus. The edit
 * box then reports Enter, Escape and the arrow keys to ChatEntryBox::OnEvent, which sends, closes
 * or moves the camera. Closing empties the text.
 */
#include "ui/game/input/chat_entry_box.h"

#include <cstdio>

#include "game/game.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "object/command_payload.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/dialogs/chat_target_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/chat_messages.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr std::uint32_t kBackground = 0xC0000000u;
constexpr std::uint32_t kTextColour = 0xFFFFFFFFu;
// In bytes with the closing zero, so a label joined with a long player name is cut after 63.
constexpr std::size_t kLabelTextSize = 64;
// The console's top edge, which the box sits on, is this far above the root's bottom.
constexpr float kConsoleTop = 0.13f;
constexpr float kSideMargin = 0.2f;

// The label texts by readers, in the definition strings.
constexpr const char* kLabelKeys[] = {"ChatToAll", "ChatToAllies", "ChatToObservers"};
constexpr const char* kLabelPlayerKey = "ChatToPlayer";
constexpr const char* kLabelOtherKey = "ChatToUnknown";
constexpr const char* kLabelLocalKey = "ChatLocal";

bool IsCameraKey(const std::uint32_t key) {
    return key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown;
}

}  // namespace

// --- ChatEditBox ---------------------------------------------------------------------------------

ChatEditBox* ChatEditBox::Create(Frame* const parent) {
    auto* const frame = new ChatEditBox(parent);
    // The frame is handed out with one reference, which the caller takes over with RefPtr's Adopt;
    // without it the first holder to let go would upset the count.
    frame->AddRef();
    return frame;
}

ChatEditBox::ChatEditBox(Frame* const parent) : EditBoxFrame(parent, 0, 0) {
    SetMaxLength(kMaxCharacters);
}

void ChatEditBox::OnKeyDown(FrameKeyEvent& event) {
    // The box's listeners hear them: the camera scrolls while the player types.
    if (IsCameraKey(event.key)) {
        // The base class does not see these keys, so the arrows do not move the caret in the text.
        FireEvent(event);
        return;
    }
    EditBoxFrame::OnKeyDown(event);
}

void ChatEditBox::OnKey65(FrameKeyEvent& event) {
    // Camera keys are split off here in the same way, or the base class would still act on them
    // through this callback.
    if (IsCameraKey(event.key)) {
        FireEvent(event);
        return;
    }
    EditBoxFrame::OnKey65(event);
}

void ChatEditBox::OnKey67(FrameKeyEvent& event) {
    // These two open the console elsewhere; here they are never text.
    if (event.key == '`' || event.key == '~') return;
    EditBoxFrame::OnKey67(event);
}

// --- ChatEntryBox --------------------------------------------------------------------------------

ChatEntryBox* ChatEntryBox::Create(Frame* const parent, GameUI& owner) {
    auto* const frame = new ChatEntryBox(parent, owner);
    frame->AddRef();
    return frame;
}

ChatEntryBox::ChatEntryBox(Frame* const parent, GameUI& owner) : LayoutFrame(parent, 0, 0), owner_(owner) {
    SetFrameHeight(*this, kHeight);
    backdrop_ = RefPtr<BackdropFrame>::Adopt(BackdropFrame::Create(this, 0, 0));
    backdrop_->SetSolidColor(kBackground, true);
    SetFrameAllPoints(*backdrop_, *this, true);
    backdrop_->AddStyle(kFrameStyleMouseTransparent);

    label_ = RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 0));
    label_->SetFontHeight(kFontHeight);
    label_->SetColor(kLabelColour);
    label_->SetTextFlags(kTextOneLine);
    label_->SetJustifyA(0);
    label_->AddStyle(kFrameStyleMouseTransparent);
    SetFramePoint(*label_, 3, *this, 3, kMargin, 0.0f, true);

    editBox_ = RefPtr<ChatEditBox>::Adopt(ChatEditBox::Create(this));
    if (TextFrame* const text = editBox_->GetTextFrame()) {
        text->SetFontHeight(kFontHeight);
        text->SetColor(kTextColour);
    }
    editBox_->look().textColour = kTextColour;
    // The edit box starts where the label ends and reaches to the box's right margin, so a longer
    // label leaves less room for typing. The label must therefore exist and be anchored first.
    SetFramePoint(*editBox_, 0, *label_, 2, kLabelGap, 0.0f, true);
    SetFramePoint(*editBox_, 8, *this, 8, -kMargin, kMargin, true);
    SetFramePoint(*editBox_, 6, *label_, 8, kLabelGap, 0.0f, true);
    editBox_->RegisterHandler(kEditEnterEvent, this, kEnter);
    editBox_->RegisterHandler(kEditEscapeEvent, this, kEscape);
    // Key down and repeat share one value, so a held arrow key reaches the same case in OnEvent as
    // a first press.
    editBox_->RegisterHandler(kKeyDownEvent, this, kCameraKey);
    editBox_->RegisterHandler(kKeyRepeatEvent, this, kCameraKey);
    // Comes last, because it uses both the label and the edit box.
    SetShown(false);
}

ChatEntryBox::~ChatEntryBox() = default;

void ChatEntryBox::SetShown(const bool show) {
    shown_ = show;
    editBox_->SetEnabled(show);
    if (show) {
        // Ctrl wins over Shift, and both over the chat target panel's choice.
        const GameUI* const root = GetGameUI();
        // The target is chosen from the modifiers held at the moment of opening; pressing or
        // releasing them later does not change it.
        SetTarget(ChooseChatTarget(IsModifierHeld(kKeyModifier1), IsModifierHeld(kKeyModifier0),
                                   root != nullptr ? root->chatTargetPanel() : nullptr));
        Show();
        label_->Show();
        editBox_->Show();
        SetFocus(editBox_.Get(), true, 0, nullptr);
        return;
    }
    // The focus is given up only if the edit box has it, so closing the box does not take it from
    // another frame.
    if (GetFocusFrame() == editBox_.Get()) SetFocus(editBox_.Get(), false, 0, nullptr);
    SetText("");
    label_->Hide();
    editBox_->Hide();
    Hide();
}

// Outside a remote game any code becomes kChatToAll under the local label. In one, a code outside
// both ranges is still kept as the target and only the label says it is unknown.
void ChatEntryBox::SetTarget(std::int32_t code) {
    char text[kLabelTextSize] = "";
    if (NetIsRemoteGame()) {
        if (code >= kChatToAll && code <= kChatToObservers) {
            // The code is the index itself, so the order of kLabelKeys must match the codes from
            // kChatToAll to kChatToObservers.
            GetDefinitionString(kLabelKeys[code], text, sizeof text);
        } else if (code >= kChatToFirstPlayer && code < kChatToFirstPlayer + kChatPlayerSlots) {
            char format[kLabelTextSize] = "";
            GetDefinitionString(kLabelPlayerKey, format, sizeof format);
            // A player's code is his slot added to kChatToFirstPlayer: kChatToFirstPlayer + 2 asks
            // for the name of player 2.
            const std::string name = GetPlayerName(code - kChatToFirstPlayer);
            // The data's text stands in front of the name, never as a format.
            const std::string joined = std::string(format) + " " + name;
            std::snprintf(text, sizeof text, "%s", joined.c_str());
        } else {
            GetDefinitionString(kLabelOtherKey, text, sizeof text);
        }
    } else {
        GetDefinitionString(kLabelLocalKey, text, sizeof text);
        code = kChatToAll;
    }
    target_ = code;
    label_->SetText(text);
}

std::string ChatEntryBox::GetText() const {
    return editBox_->GetText();
}

void ChatEntryBox::SetText(const char* const text) {
    editBox_->SetText(text, false);
}

int ChatEntryBox::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    switch (value) {
        case kEnter:
            SendChat(owner_, *this);
            return 1;
        case kEscape:
            SetShown(false);
            return 1;
        case kCameraKey: {
            // The cast is unchecked and relies on kCameraKey being registered for key events only.
            auto* const key = static_cast<FrameKeyEvent*>(event);
            if (key == nullptr || !IsCameraKey(key->key)) return 0;
            // The camera's own answer is returned, so a key it does not use counts as unhandled
            // here too.
            return owner_.view().camera().HandleEvent(*key);
        }
        default:
            return 0;
    }
}

RefPtr<ChatEntryBox> InstallChatEntryBox(GameUI& root) {
    // Under the lower container the box is hidden together with it; the root is the fallback
    // parent. The anchors below refer to the root in both cases.
    Frame* const parent = root.lowerContainer() != nullptr ? static_cast<Frame*>(root.lowerContainer()) : &root;
    auto box = RefPtr<ChatEntryBox>::Adopt(ChatEntryBox::Create(parent, root));
    // Only the two bottom corners are anchored: they fix the width, while the height was set in
    // the constructor.
    SetFramePoint(*box, 6, root, 6, kSideMargin, kConsoleTop, true);
    SetFramePoint(*box, 8, root, 8, -kSideMargin, kConsoleTop, true);
    return box;
}

// Answers true when the key was used up here.
bool OpenChatOnKey(GameUI& root, ChatEntryBox* const box, const FrameKeyEvent& event) {
    if (box == nullptr || event.key != kKeyEnter) return false;
    // A mode switch (a click on the world) took the focus from an open box: Enter gives it back
    // with the text typed so far.
    if (box->shown()) {
        // With the focus in the box, Enter belongs to the edit box, which sends the line; taking
        // it here would stop that.
        if (GetFocusFrame() == &box->editBox()) return false;
        SetFocus(&box->editBox(), true, 0, nullptr);
        return true;
    }
    const InputMode* const mode = root.input().CurrentInputMode();
    // Having no mode does not block the box at this point; while input is off, the next check
    // does.
    if (mode != nullptr && mode->IsModal()) return false;
    if (!root.inputEnabled() || !root.CanOpenChat() || NetIsReplayRecordActive()) return false;
    box->SetShown(true);
    return true;
}

}  // namespace tessera
