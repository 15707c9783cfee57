/*
 * Fills and runs two dialogs: the end of the game, with up to two option buttons above the end
 * button, and a notice with a single button. LoadFromDefinition has to bind the frames before
 * Setup or SetText can show anything. In the end dialog, the end button and the first option are
 * the accept and cancel buttons of the DialogFrame base, while the second option comes through
 * actions_ to HandleEvent, which ends the game itself.
 */
#include "ui/game/dialogs/notice_dialogs.h"

#include <string>

#include "base/game_constants.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/menu/game_menu_services.h"

namespace tessera {
namespace {

namespace names = notice_names;

constexpr FramePoint kTopPoint = 1;
constexpr FramePoint kBottomPoint = 7;
constexpr float kButtonDrop = -0.002f;
constexpr std::int32_t kEndTheGame = 0;

std::string Text(const char* const name) {
    char text[256] = {};
    GetDefinitionString(name, text, sizeof text);
    return text;
}

// Hangs the button under the frame above it, top point to bottom point. A hidden button keeps its
// old points, so the next one must not be hung under it.
void Place(ControlFrame* const button, LayoutFrame& above, const bool shown) {
    if (button == nullptr) return;
    if (!shown) {
        button->Hide();
        return;
    }
    ClearFramePoints(*button, false);
    SetFramePoint(*button, kTopPoint, above, kBottomPoint, 0.0f, kButtonDrop, true);
    button->Show();
}

}  // namespace

// Tells which option buttons show, first and then second. With options on, type 0 has the first,
// type 1 the second and type 2 both; other types have neither, whatever options says.
EndGameButtons EndGameButtonsOf(const int type, const bool options) {
    switch (type) {
        case 0:
            return {options, false};
        case 1:
            return {false, options};
        case 2:
            return {options, options};
        default:
            return {};
    }
}

EndGameDialog::EndGameDialog(Frame* const parent) : DialogFrame(parent, 0, 0) {}

EndGameDialog::~EndGameDialog() {
    // The registered listener is the member actions_, not the dialog, so that is the one to drop.
    platform::objects::GetSubscriptionTable().DropListener(&actions_);
}

bool EndGameDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    messageText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kEndGameText, context));
    optionButton1_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kOptionButton1, context));
    optionButton2_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kOptionButton2, context));
    endButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kEndButton, context));
    label1_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kOptionLabel1, context));
    label2_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kOptionLabel2, context));
    // The two labels are not required; Setup tests them before use.
    if (messageText_ == nullptr || optionButton1_ == nullptr || optionButton2_ == nullptr ||
        endButton_ == nullptr)
        return false;
    for (ControlFrame* const button : {optionButton1_, optionButton2_, endButton_})
        button->SetBehaviourBits(kControlNeverFocus);
    SetAcceptButton(endButton_);
    SetCancelButton(optionButton1_);
    // The other two buttons report through the dialog base, so this is the one that needs its own
    // handler.
    optionButton2_->SetHandler(kControlClickEvent, &actions_, kEndTheGame, true);
    return true;
}

// May be called again for another result, as it sets the texts, the button places and the height
// afresh. A type outside 0 to 3 has no message of its own.
void EndGameDialog::Setup(const int type, const char* const text, const bool secondLabel, const bool options,
                          const bool gameCondition) {
    std::string message;
    if (type >= 0 && type <= 2) message = Text(names::kMessages[type]);
    if (type == 3) message = Text(gameCondition ? names::kMessage3Condition : names::kMessages[3]);
    // A given text replaces the type's message, even when it is empty; null keeps the message.
    if (text != nullptr) message = text;
    if (messageText_ != nullptr) messageText_->SetText(message.c_str());
    const EndGameButtons shown = EndGameButtonsOf(type, options);
    if (label1_ != nullptr)
        label1_->SetText(Text(secondLabel ? names::kSecondLabel : names::kFirstLabel).c_str());
    if (label2_ != nullptr) label2_->SetText(Text(names::kOption2Label).c_str());
    if (messageText_ == nullptr) return;
    // Tracks the lowest shown frame, so a hidden button leaves no gap. For type 1 with options the
    // first button is hidden, the second hangs under the message and the end button under the
    // second.
    LayoutFrame* last = messageText_;
    Place(optionButton1_, *last, shown.first);
    if (shown.first) last = optionButton1_;
    Place(optionButton2_, *last, shown.second);
    if (shown.second) last = optionButton2_;
    Place(endButton_, *last, true);
    const int count = (shown.first ? 1 : 0) + (shown.second ? 1 : 0);
    // Grows by one step for each shown option: none gives the base height, two give the base plus
    // two steps.
    SetFrameHeight(*this,
                   static_cast<float>(count) * GetGameConstFloat(names::kSection, names::kHeightStepKey) +
                       GetGameConstFloat(names::kSection, names::kHeightBaseKey));
}

void EndGameDialog::EnableButtons(const bool enable) {
    for (ControlFrame* const button : {optionButton1_, optionButton2_, endButton_}) {
        if (button != nullptr) button->SetEnabled(enable);
    }
}

// Answers 1 for a click it has dealt with, also when it comes too late, and 0 for an unknown
// action.
int EndGameDialog::HandleEvent(const std::int32_t action) {
    if (action != kEndTheGame) return 0;
    // A click that comes after the dialog closed ends nothing again.
    if (!IsVisible()) return 1;
    EnableButtons(false);
    // Hidden before the event goes out, so a second click that arrives meanwhile stops at the
    // visibility test above.
    Hide();
    FrameEvent closed(kEndGameClosedEvent);
    // Lets listeners, such as the mode that shows this dialog, close before the game ends.
    FireEvent(closed);
    // Last: leaving the game may take the interface down.
    GetGameMenuServices().EndGame();
    return 1;
}

NoticeDialog::NoticeDialog(Frame* const parent) : DialogFrame(parent, 0, 0) {}

bool NoticeDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    messageText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kNoticeText, context));
    okButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kNoticeButton, context));
    if (messageText_ == nullptr || okButton_ == nullptr) return false;
    okButton_->SetBehaviourBits(kControlNeverFocus);
    // The click is reported as the accept of the dialog base, so this class needs no handler of
    // its own.
    SetAcceptButton(okButton_);
    return true;
}

// A null text clears the message.
void NoticeDialog::SetText(const char* const text) {
    if (messageText_ != nullptr) messageText_->SetText(text != nullptr ? text : "");
}

void NoticeDialog::EnableButton(const bool enable) {
    if (okButton_ != nullptr) okButton_->SetEnabled(enable);
}

}  // namespace tessera
