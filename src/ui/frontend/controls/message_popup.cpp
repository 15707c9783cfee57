/*
 * Keeps one modal question on screen, built when first needed and reused for later messages.
 * ShowMessagePopup creates the frame if the shared pointer is empty and passes the request to
 * Open, which sets the text, records the listener and takes modal state, key capture and focus.
 * Clicks arrive through OnEvent and keys through OnKeyDown; both end in Answer, which gives back
 * what Open took and only then tells the listener. ReleaseMessagePopup closes the frame and
 * empties the shared pointer, so a later show builds a new one.
 */
#include "ui/frontend/controls/message_popup.h"

#include <algorithm>
#include <cstdio>

#include "base/game_constants.h"
#include "net/net_session.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_names.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

namespace names = screen_names;
using platform::objects::RefPtr;

constexpr FramePoint kCentre = 4;

constexpr const char* kTextName = "PopupText";
constexpr const char* kBackdropName = "PopupBackdrop";
constexpr std::array<const char*, 3> kButtonNames = {"PopupButtonOne", "PopupButtonTwo", "PopupButtonThree"};
constexpr std::array<const char*, 3> kGroupNames = {"PopupGroupOne", "PopupGroupTwo", "PopupGroupThree"};

// Empty until a show has built the popup, so callers must test the pointer before using it.
RefPtr<MessagePopupFrame>& Shared() {
    static RefPtr<MessagePopupFrame> popup;
    return popup;
}

void SetShown(Frame* const frame, const bool shown) {
    if (frame == nullptr) return;
    frame->ShowOrHide(shown);
}

}  // namespace

MessagePopupFrame::MessagePopupFrame(Frame* const parent) : LayoutFrame(parent, 0, kOrder) {}

MessagePopupFrame::~MessagePopupFrame() = default;

// The children are looked up by name and then cast, so a child of the wrong type counts as
// missing, just like an absent one.
bool MessagePopupFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    text_ = dynamic_cast<TextFrame*>(GetFrameByName(kTextName, context));
    backdrop_ = dynamic_cast<LayoutFrame*>(GetFrameByName(kBackdropName, context));
    if (text_ == nullptr || backdrop_ == nullptr) return false;
    for (std::size_t n = 0; n < buttons_.size(); ++n) {
        buttons_[n] = dynamic_cast<ControlFrame*>(GetFrameByName(kButtonNames[n], context));
        groups_[n] = GetFrameByName(kGroupNames[n], context);
        if (buttons_[n] == nullptr || groups_[n] == nullptr) return false;
    }
    auto* const manager = dynamic_cast<LayoutFrame*>(parent());
    // Centring needs a parent that is a layout frame; with another kind of parent the popup's
    // points stay as they were.
    if (manager != nullptr) {
        ClearFramePoints(*this, false);
        SetFramePoint(*this, kCentre, *manager, kCentre, 0.0f, 0.0f, true);
    }
    // Each button reports its own index: kButtonHandler is 0, so the third button sends 2 and
    // OnEvent subtracts the base to get 2 back.
    for (std::size_t n = 0; n < buttons_.size(); ++n)
        buttons_[n]->SetHandler(kControlClickEvent, this, static_cast<std::int32_t>(kButtonHandler + n), true);
    // The shade is a sibling under the same parent, not a child, so Open, Answer and Close must
    // each handle it separately. Its order 749 is one below the popup's 750.
    shade_ = RefPtr<FileFrame>::Adopt(FileFrame::Create(parent(), 0, kShadeOrder));
    if (manager != nullptr) SetFrameAllPoints(*shade_, *manager, true);
    shade_->SetBlendMode(2);
    shade_->SetColor(kShadeColour);
    shade_->Hide();
    Hide();
    SetLayout(0);
    return true;
}

// Only layout 2 brings up groups two and three; the values 0, 1 and 3 all show group one.
void MessagePopupFrame::SetLayout(const int layout) {
    layout_ = layout;
    const bool second = layout == 2;
    SetShown(groups_[0], !second);
    SetShown(groups_[1], second);
    SetShown(groups_[2], second);
}

void MessagePopupFrame::Open(const int layout, const char* const text, const std::int32_t code,
                             platform::objects::EventListener* const listener, const std::int32_t enterResult,
                             const std::int32_t escapeResult, const bool busy) {
    if (text == nullptr) return;
    // Visibility is part of the test because layout_ stays 3 after a locked popup was answered;
    // once hidden, it can take a new message.
    if (IsVisible() && layout_ == kLockedLayout) return;
    // Values outside 0 to 3 are pulled in: -1 becomes 0, and 7 becomes the locked layout 3.
    SetLayout(std::clamp(layout, 0, kLockedLayout));
    text_->SetText(text);
    enterResult_ = enterResult;
    escapeResult_ = escapeResult;
    const float margin = GetGameConstFloat(names::kConstSection, names::kPopupMarginKey);
    const float minimum = GetGameConstFloat(names::kConstSection, names::kPopupMinHeightKey);
    // Measured after SetText, so the height belongs to the new text. With a margin of 0.05 and a
    // minimum of 0.12, a text 0.04 high gives 0.12 and one 0.10 high gives 0.15.
    SetFrameHeight(*this, std::max(text_->GetHeight() + margin, minimum));
    // A replaced listener hears nothing of the old question.
    ReleaseListener();
    listener_ = listener;
    // The raw pointer is the one called; this reference keeps the object alive if it is also a
    // RefObject. For other listeners the cast gives null, and the caller must keep them alive
    // until they are answered, replaced or released.
    listenerHold_.Reset(dynamic_cast<platform::objects::RefObject*>(listener));
    code_ = listener != nullptr ? code : 0;
    busy_ = busy;
    if (busy) NetSetScreenBusy(true);
    SetAsModal(true);
    SetKeyCapture(this);
    SetFocus(this, true, 0, nullptr);
    shade_->Show();
    Show();
}

void MessagePopupFrame::ReleaseListener() {
    listener_ = nullptr;
    listenerHold_ = nullptr;
    code_ = 0;
}

void MessagePopupFrame::Answer(const std::int32_t result, const bool notify) {
    // With notify even layout 3 closes, which is how its own buttons and keys end it.
    if (!notify && IsVisible() && layout_ == kLockedLayout) return;
    SetAsModal(false);
    Hide();
    if (shade_ != nullptr) shade_->Hide();
    // Capture is dropped only while this popup still holds it, so a frame that has taken it since
    // keeps it.
    if (GetFrameRoles().keyCapture == this) SetKeyCapture(nullptr);
    shownOnce_ = false;
    busy_ = false;
    NetSetScreenBusy(false);
    if (!notify || listener_ == nullptr) return;
    platform::objects::EventListener* const listener = listener_;
    // The listener may go away while it hears the answer.
    const RefPtr<platform::objects::RefObject> hold = std::move(listenerHold_);
    const std::int32_t code = code_;
    // Cleared before the call, so a listener that opens another popup from OnEvent does not have
    // its new listener and code wiped afterwards.
    ReleaseListener();
    // The caller's code goes out twice, in the event and as the value argument; the result becomes
    // the event's data.
    platform::objects::Event answer(static_cast<std::uint32_t>(code), result);
    listener->OnEvent(code, &answer);
}

int MessagePopupFrame::OnEvent(const std::int32_t value, platform::objects::Event* /*event*/) {
    // A click that arrives once the popup is hidden is consumed without a second answer.
    if (!IsVisible()) return 1;
    const std::int32_t button = value - kButtonHandler;
    if (button >= 0 && button < static_cast<std::int32_t>(buttons_.size())) Answer(button, true);
    return 1;
}

void MessagePopupFrame::OnKeyDown(FrameKeyEvent& event) {
    switch (event.key) {
        case kKeyEnter:
            PlayInterfaceSoundA();
            Answer(enterResult_, true);
            return;
        case kKeyEscape:
            PlayInterfaceSoundA();
            Answer(escapeResult_, true);
            return;
        case kKeySpace:
            // The press that opened the popup does not answer it.
            if (shownOnce_) Answer(enterResult_, true);
            return;
        default:
            return;
    }
}

// Only a pre-draw while visible arms the space key; Answer disarms it again for the next showing.
bool MessagePopupFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (IsVisible()) shownOnce_ = true;
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void MessagePopupFrame::Close(const bool detach) {
    // Dropped first, so closing the frame never delivers an answer.
    ReleaseListener();
    if (shade_ != nullptr) {
        const RefPtr<FileFrame> shade = std::move(shade_);
        shade->Close(true);
    }
    LayoutFrame::Close(detach);
}

void ShowMessagePopup(const int layout, const char* const text, const std::int32_t code,
                      platform::objects::EventListener* const listener, const std::int32_t enterResult,
                      const std::int32_t escapeResult, const bool busy) {
    if (text == nullptr) return;
    RefPtr<MessagePopupFrame>& popup = Shared();
    if (popup == nullptr) {
        const LayoutFramePtr made =
            CreateFrameFromDefinition(GetScreenTableRow(kMessagePopupRow).name, GetScreenManager(), MessagePopupFrame::kOrder, 0);
        popup.Reset(dynamic_cast<MessagePopupFrame*>(made.Get()));
        // Creation failed or gave another type. Such a frame is closed here, and the shared
        // pointer stays empty, so the next show tries again.
        if (popup == nullptr) {
            if (made != nullptr) made->Close(true);
            return;
        }
    }
    popup->Open(layout, text, code, listener, enterResult, escapeResult, busy);
}

void CloseMessagePopup(const std::int32_t result, const bool notify) {
    if (MessagePopupFrame* const popup = Shared().Get()) popup->Answer(result, notify);
}

MessagePopupFrame* GetMessagePopup() {
    return Shared().Get();
}

void ReleaseMessagePopup() {
    // Moved out before Close, so GetMessagePopup already returns null while the frame is closing.
    const RefPtr<MessagePopupFrame> popup = std::move(Shared());
    if (popup != nullptr) popup->Close(true);
}

}  // namespace tessera
