/*
 * Implements the state changes behind clickable controls. SetValue changes state silently, while
 * OnClick changes it and then notifies, so handlers hear of clicks but not of values set by the
 * program. Default and cancel roles are kept by the window, not by the button.
 */
#include "platform/toolkit/buttons.h"

#include "platform/toolkit/widget_window.h"

namespace tessera::platform::toolkit {

void WidgetButton::SetDefault() {
    Window().SetDefaultButton(this);
}

void WidgetButton::SetCancel() {
    Window().SetCancelButton(this);
}

void WidgetCheckBox::SetValue(const std::int32_t state) {
    if (state < kUnchecked || state > (threeState_ ? kUndetermined : kChecked)) return;
    state_ = state;
}

void WidgetCheckBox::OnClick() {
    state_ = state_ == kUnchecked ? kChecked : kUnchecked;
    // Comes last because the handler may destroy this control.
    Notify(kEventChanged, state_);
}

void WidgetRadioButton::SetValue(const std::int32_t checked) {
    checked_ = checked != 0;
    if (!checked_) return;
    for (const auto& child : Window().Children()) {
        // The kind check is what makes the static_cast below valid.
        if (child.get() == this || child->Kind() != ControlKind::kRadioButton) continue;
        auto* const other = static_cast<WidgetRadioButton*>(child.get());
        if (other->Group() == Group()) other->checked_ = false;
    }
}

void WidgetRadioButton::OnClick() {
    // Clicking the checked button again changes nothing and sends no event.
    if (checked_) return;
    SetValue(1);
    Notify(kEventChanged, 1);
}

void WidgetBitmapButton::SetImage(std::shared_ptr<const ToolkitImage> image) {
    image_ = std::move(image);
}

}  // namespace tessera::platform::toolkit
