/*
 * Builds a dialog from what an agent supplies and sizes it around the result. ShowDialog drops the
 * old buttons, lets the agent fill in title and buttons, then measures and places them, so the
 * agent has to be set first. A button's code carries its position in buttons_, and HandleEvent
 * turns that code back into the index the agent hears. A click and a close both hide the dialog
 * and fire an event, but only CloseDialog lets go of the agent.
 */
#include "ui/game/dialogs/script_dialog_frame.h"

#include <cmath>

#include "base/game_constants.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/dialogs/dialog_texts.h"

namespace tessera {
namespace {

namespace names = script_dialog_names;

constexpr FramePoint kTopPoint = 1;
constexpr FramePoint kBottomPoint = 7;
constexpr std::int32_t kDialogLevel = 500;
// Counted in height units, not in screen lengths: a total of 5.00005 units stays at 5 instead of
// rising to 6.
constexpr float kWholeUnitTolerance = 1e-4f;

// The numbers of the dialogs and of the buttons made, for their frame ids.
std::int32_t& DialogNumber() {
    static std::int32_t number = 0;
    return number;
}
// Shared by all dialogs, so a button's number is not used twice and its label can be found by name
// and number. It returns a reference because the callers count it up themselves.
std::int32_t& ButtonNumber() {
    static std::int32_t number = 0;
    return number;
}

}  // namespace

ScriptDialogLayout LoadScriptDialogLayout() {
    // The values are matched to the fields by position and all are floats, so a swapped pair would
    // still compile.
    return {GetGameConstFloat(names::kSection, names::kMarginKey),
            GetGameConstFloat(names::kSection, names::kButtonGapKey),
            GetGameConstFloat(names::kSection, names::kTitleExtraKey),
            GetGameConstFloat(names::kSection, names::kFirstButtonKey),
            GetGameConstFloat(names::kSection, names::kHeightUnitKey),
            GetGameConstFloat(names::kSection, names::kCentringKey)};
}

ScriptDialogSize MeasureScriptDialog(const ScriptDialogLayout& layout, const float titleHeight,
                                     const bool hasTitle, const float buttonHeight, const int buttons) {
    const float t =
        hasTitle ? titleHeight + layout.buttonGap + layout.margin + layout.titleExtra : layout.margin;
    // There is one gap fewer than there are buttons, hence the gap taken off again.
    const float b = buttons > 0 ? (buttonHeight + layout.buttonGap) * static_cast<float>(buttons) -
                                      layout.buttonGap + layout.margin
                                : layout.margin;
    const float total = t + b;
    const float least = 2.0f * layout.heightUnit;
    // Also catches a unit of zero, which would otherwise be divided by below; the height is then
    // the plain total.
    if (least > total || !(layout.heightUnit > 0.0f)) return {std::max(least, total), layout.margin};
    // A total that is a whole number of units already (within the floats' error) stays.
    const float height = std::ceil(total / layout.heightUnit - kWholeUnitTolerance) * layout.heightUnit;
    return {height, (height - (total - layout.margin - layout.margin)) * layout.centring};
}

ScriptDialogFrame::ScriptDialogFrame(Frame* const parent) : DialogFrame(parent, 0, 0) {}

ScriptDialogFrame::~ScriptDialogFrame() {
    // listener_ is a member and dies with the frame, so its subscriptions have to end here.
    platform::objects::GetSubscriptionTable().DropListener(&listener_);
}

bool ScriptDialogFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    layout_ = LoadScriptDialogLayout();
    titleFrame_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kTitle, context));
    return titleFrame_ != nullptr;
}

void ScriptDialogFrame::SetTitle(const char* const text, const bool relayout) {
    titleText_ = text != nullptr ? text : "";
    if (titleFrame_ != nullptr) {
        titleFrame_->SetText(titleText_.c_str());
        if (titleText_.empty()) {
            titleFrame_->Hide();
        } else {
            titleFrame_->Show();
        }
    }
    // Pass false from within FillDialog: ShowDialog calls FillDialog, so true would start the
    // rebuild over again without end.
    if (relayout) ShowDialog();
}

bool ScriptDialogFrame::AddButtonFromDefinition(const char* const text, const std::uint32_t hotKey,
                                                const bool relayout) {
    auto made = CreateFrameFromDefinition(names::kButtonDefinition, this, 0, ++ButtonNumber());
    auto* const button = dynamic_cast<ControlFrame*>(made.Get());
    if (button == nullptr) {
        if (made != nullptr) made->Close(true);
        return false;
    }
    // The label carries the number its button was just made with, so ButtonNumber must not change
    // between the creation and this lookup.
    if (auto* const label = dynamic_cast<TextFrame*>(GetFrameByName(names::kButtonText, ButtonNumber())))
        label->SetText(text != nullptr ? text : "");
    AddButton(*button, hotKey);
    if (relayout) ShowDialog();
    return true;
}

void ScriptDialogFrame::AddButton(ControlFrame& button, const std::uint32_t hotKey) {
    // Taken before the button is appended, so it equals the button's position in buttons_; the
    // third button posts kScriptDialogFirstButton + 2.
    const auto index = static_cast<std::int32_t>(buttons_.size());
    ClearFramePoints(button, false);
    button.SetHandler(kControlClickEvent, &listener_, kScriptDialogFirstButton + index, true);
    if (hotKey != 0) button.SetHotKey(hotKey, &listener_, kScriptDialogFirstButton + index, true);
    // Each button hangs from the one before it, and the first from the title if there is one. The
    // title must therefore be set before the first button is added.
    if (!buttons_.empty()) {
        SetFramePoint(button, kTopPoint, *buttons_.back(), kBottomPoint, 0.0f, -layout_.buttonGap, true);
    } else if (!titleText_.empty() && titleFrame_ != nullptr) {
        SetFramePoint(button, kTopPoint, *titleFrame_, kBottomPoint, 0.0f,
                      -(layout_.buttonGap + layout_.titleExtra), true);
    } else {
        SetFramePoint(button, kTopPoint, *this, kTopPoint, 0.0f,
                      -(layout_.buttonGap + layout_.firstButtonOffset), true);
    }
    buttons_.emplace_back(&button);
}

void ScriptDialogFrame::ClearButtons(const bool clearTitle) {
    for (const auto& button : buttons_) {
        button->Hide();
        button->Close(true);
    }
    buttons_.clear();
    if (clearTitle) SetTitle("", false);
}

void ScriptDialogFrame::ShowDialog() {
    ClearButtons(false);
    if (agent_ == nullptr) return;
    agent_->FillDialog(*this);
    const float titleHeight = titleFrame_ != nullptr ? titleFrame_->GetHeight() : 0.0f;
    // The first button's height stands for all of them, and it can be read only after the agent
    // has filled the dialog.
    const float buttonHeight = buttons_.empty() ? 0.0f : buttons_.front()->GetHeight();
    const ScriptDialogSize size = MeasureScriptDialog(layout_, titleHeight, !titleText_.empty(), buttonHeight,
                                                      static_cast<int>(buttons_.size()));
    if (titleFrame_ != nullptr) {
        ClearFramePoints(*titleFrame_, false);
        SetFramePoint(*titleFrame_, kTopPoint, *this, kTopPoint, 0.0f, -size.titleDrop, true);
    }
    SetFrameHeight(*this, size.height);
    Show();
}

void ScriptDialogFrame::CloseDialog() {
    if (agent_ != nullptr) agent_->ShowValue(0);
    // Cleared before the event fires, so a listener that reacts to the close finds the dialog
    // hidden and without an agent.
    agent_ = nullptr;
    Hide();
    FrameEvent closed(kScriptDialogClosedEvent);
    FireEvent(closed);
}

int ScriptDialogFrame::HandleEvent(const std::int32_t code) {
    // Widened to 64 bits because subtracting from a very low code would overflow 32 bits.
    const std::int64_t index = static_cast<std::int64_t>(code) - kScriptDialogFirstButton;
    // Every button the agent gave reaches it, not only the first five.
    if (index < 0 || index >= static_cast<std::int64_t>(buttons_.size())) return 0;
    if (agent_ != nullptr && agent_->IsLive()) agent_->ButtonClicked(static_cast<int>(index));
    Hide();
    // The mode holding the interface for the dialog lets go of it.
    FrameEvent clicked(kScriptDialogClickedEvent);
    FireEvent(clicked);
    return 1;
}

platform::objects::RefPtr<ScriptDialogFrame> CreateScriptDialogFrame(Frame& parent) {
    auto dialog =
        CreateDialogFrame<ScriptDialogFrame>(names::kDefinition, &parent, kDialogLevel, ++DialogNumber());
    if (dialog == nullptr) return nullptr;
    // Stays hidden until ShowDialog has filled and measured it.
    dialog->Hide();
    return dialog;
}

}  // namespace tessera
