/*
 * Push buttons and check boxes built on ControlFrame. Mouse, focus and enabled state live in the
 * base's state bits; UpdateVisuals reads them through AnimationTokens and plays the resulting list
 * on the frame's model. Key and activation events arrive in OnChildEvent, which turns them into
 * clicks and passes other events to the parent. A check box also keeps its checked state as a bit,
 * reports each toggle, and can show check marks when it has no model.
 */
#include "ui/frames/button_frame.h"

#include "ui/frames/anim_name_tables.h"
#include "ui/frames/file_frame.h"

#include "object/classes/visible_model.h"

namespace tessera {
namespace {

// Check marks sit above the box's other parts.
constexpr std::int32_t kCheckMarkOrder = 9750;

// The tokens go to the model together as one request; a frame without a model plays nothing.
void PlayTokens(ModelFrame& frame, const std::vector<std::uint32_t>& tokens) {
    ModelInstance* const model = frame.GetModelFrameInstance();
    if (model != nullptr) model->PlayAnimation(tokens.data(), static_cast<std::int32_t>(tokens.size()), 0);
}

// An event that is not a key event gives 0.
std::uint32_t KeyOf(const FrameEvent& event) {
    const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event);
    return key != nullptr ? key->key : 0;
}

constexpr AnimNameEntry kButtonAnimNames[] = {{"up", kAnimUp}, {"down", kAnimDown}, {nullptr, 0}};
// A check box reuses the up and down tokens for checked and unchecked, the same pairing its
// AnimationTokens uses.
constexpr AnimNameEntry kCheckBoxAnimNames[] = {
    {"checked", kAnimUp}, {"unchecked", kAnimDown}, {"pushed", kAnimCheckPushed}, {nullptr, 0}};

}  // namespace

const StringIntTable* ButtonFrame::GetAnimNameTable() {
    return ClassAnimNameTable(AnimNameClass::kButton, &ButtonFrame::FillAnimNameTable);
}

// Adds the names shared by all controls first, then the button's own.
void ButtonFrame::FillAnimNameTable(StringIntTable& table) {
    ControlFrame::FillAnimNameTable(table);
    AddAnimNames(table, kButtonAnimNames);
}

const StringIntTable* CheckBoxFrame::GetAnimNameTable() {
    return ClassAnimNameTable(AnimNameClass::kCheckBox, &CheckBoxFrame::FillAnimNameTable);
}

void CheckBoxFrame::FillAnimNameTable(StringIntTable& table) {
    ControlFrame::FillAnimNameTable(table);
    AddAnimNames(table, kCheckBoxAnimNames);
}

ButtonFrame* ButtonFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                 const std::int32_t orderValue) {
    auto* const frame = new ButtonFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

ButtonFrame::ButtonFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue) {
    ListenToOwnKeyDowns();
}

int ButtonFrame::OnChildEvent(FrameEvent& event) {
    // Every key press ends here with 1, even when it is neither space nor enter, so none reaches
    // the parent through this frame.
    if (event.code == kKeyDownEvent) {
        const std::uint32_t key = KeyOf(event);
        if (key == kKeySpace || key == kKeyEnter) {
            ClickFromKey();
            FireClick(1);
        }
        return 1;
    }
    if (event.code == kControlActivateEvent) {
        ClickFromKey();
        FireClick(1);
        return 1;
    }
    return ForwardToParent(event);
}

std::vector<std::uint32_t> ButtonFrame::AnimationTokens() const {
    // With kControlKeepUpWhilePushed set, a pushed button still shows its up pose.
    const bool down = HasStateBits(kControlPushed) && !HasBehaviourBits(kControlKeepUpWhilePushed);
    std::vector<std::uint32_t> tokens{down ? kAnimDown : kAnimUp};
    // Disabled rules out highlighted: a disabled button that is pushed gives kAnimDown,
    // kAnimDisabled.
    if (!IsEnabled()) {
        tokens.push_back(kAnimDisabled);
    } else if (HasStateBits(kControlFocused | kControlUnderMouse) && HasBehaviourBits(kControlShowHighlight)) {
        tokens.push_back(kAnimHighlighted);
    }
    return tokens;
}

void ButtonFrame::UpdateVisuals() {
    // The base updates first, then the button's tokens are played from the current state.
    ControlFrame::UpdateVisuals();
    PlayTokens(*this, AnimationTokens());
}

CheckBoxFrame* CheckBoxFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                     const std::int32_t orderValue) {
    auto* const frame = new CheckBoxFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

CheckBoxFrame::CheckBoxFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue) {
    ClearBehaviourBits(kControlShowHighlight);
    // A check box never takes the keyboard focus.
    SetBehaviourBits(kControlNeverFocus);
    ListenToOwnKeyDowns();
}

// The bit is toggled before the event fires, so a handler that asks IsChecked sees the new state.
bool CheckBoxFrame::OnClick(const FrameMouseEvent& /*event*/) {
    if (IsChecked()) {
        ClearStateBits(kControlChecked);
    } else {
        SetStateBits(kControlChecked);
    }
    FireCheckChanged();
    return false;
}

void CheckBoxFrame::FireCheckChanged() {
    if (!HasHandler(kCheckChangedEvent)) return;
    // The event lives on the stack and is valid only during FireEvent; its value is 1 for checked
    // and 0 for unchecked.
    ControlEvent event(kCheckChangedEvent);
    event.value = IsChecked() ? 1 : 0;
    event.control = this;
    FireEvent(event);
}

int CheckBoxFrame::OnChildEvent(FrameEvent& event) {
    if (event.code == kKeyDownEvent) {
        // Unlike a button, a check box reacts to space alone and returns 0 for other keys.
        if (KeyOf(event) != kKeySpace) return 0;
        ClickFromKey();
        return 1;
    }
    if (event.code == kControlActivateEvent) {
        ClickFromKey();
        return 1;
    }
    return ForwardToParent(event);
}

// The checked state comes first and the rest is added to it. An enabled box that is checked,
// pushed and focused gives kAnimUp, kAnimCheckPushed, kAnimHighlighted; a disabled one gets only
// kAnimDisabled added, whatever else is set.
std::vector<std::uint32_t> CheckBoxFrame::AnimationTokens() const {
    std::vector<std::uint32_t> tokens{IsChecked() ? kAnimUp : kAnimDown};
    if (IsEnabled()) {
        if (HasStateBits(kControlPushed)) tokens.push_back(kAnimCheckPushed);
        if (HasStateBits(kControlFocused)) tokens.push_back(kAnimHighlighted);
    } else {
        tokens.push_back(kAnimDisabled);
    }
    return tokens;
}

void CheckBoxFrame::UpdateVisuals() {
    ControlFrame::UpdateVisuals();
    PlayTokens(*this, AnimationTokens());
    ShowCheckMarks();
}

// Makes a mark on first request, one for the enabled and one for the disabled look, covering the
// whole box. The box keeps the reference, so the caller only borrows the pointer.
FileFrame* CheckBoxFrame::GetCheckMark(const bool enabled) {
    auto& mark = marks_[enabled ? 0 : 1];
    if (mark == nullptr) {
        mark = platform::objects::RefPtr<FileFrame>::Adopt(FileFrame::Create(this, 0, kCheckMarkOrder));
        SetFrameAllPoints(*mark, *this, true);
        // A new mark starts hidden, even on a checked box, until the next ShowCheckMarks decides.
        mark->Hide();
    }
    return mark.Get();
}

// A box with a model shows its state through the model; without one, through the marks it has.
void CheckBoxFrame::ShowCheckMarks() {
    // Marks that already exist keep their current visibility in this case.
    if (GetModelFrameInstance() != nullptr) return;
    const bool enabled = IsEnabled();
    const bool checked = IsChecked();
    const auto show = [](FileFrame* const mark, const bool on) {
        if (mark == nullptr) return;
        if (on) {
            mark->Show();
        } else {
            mark->Hide();
        }
    };
    // At most one mark shows at a time, and an unchecked box hides both. A mark nobody has asked
    // for through GetCheckMark is null and is skipped, not created.
    show(marks_[0].Get(), enabled && checked);
    show(marks_[1].Get(), !enabled && checked);
}

}  // namespace tessera
