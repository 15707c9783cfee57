/*
 * Keeps a number as the text of a control and steps it with a spin; no separate numeric copy
 * exists, so reading the value means parsing the text. Typed text stays as it is until the focus
 * leaves. Then, as after a spin step or a setter, Revalidate parses it, clamps it to the bounds,
 * passes it through the filter and writes it back. The edit callback follows the text while it
 * changes, the change callback a commit or a step. The handlers put on the controls capture the
 * field, which is why it can't be copied and destroys its controls itself.
 */
#include "editor/app/value_field.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/game_text.h"
#include "editor/app/editor_layout_names.h"
#include "editor/app/layout_profile.h"

namespace tessera {

using platform::toolkit::Control;
using platform::toolkit::WidgetEdit;
using platform::toolkit::WidgetEvent;
using platform::toolkit::WidgetSpin;
using platform::toolkit::WidgetStatic;
using platform::toolkit::WidgetWindow;

namespace {

constexpr std::uint32_t kWideSpinStyle = 0x10000;
constexpr std::uint32_t kDisplayStyle = 0x10000;
constexpr int kNarrowSpinWidth = 18;
constexpr int kWideSpinWidth = 36;
// Texts are read within the 260 characters the field's buffer held.
constexpr std::size_t kFieldTextLength = 260;
// A wrap takes one or two turns for a spin step; a typed value far outside takes more, and one
// that no number of turns brings back is clamped.
constexpr int kMaxWrapTurns = 64;

int Metric(const char* key) {
    return StringTable::GetInt(editor_layout::kValueFieldSection, key);
}

// The characters the widest value of a bound needs.
std::size_t ValueWidth(const float value, const bool real) {
    // Counts the digits before the point. Infinity stays infinite when divided, so the limit of 40
    // ends the loop; the largest finite float has 39 digits and isn't cut.
    double whole = std::floor(std::fabs(static_cast<double>(value)));
    std::size_t digits = 1;
    while (whole >= 10.0 && digits < 40) {
        whole = std::floor(whole / 10.0);
        ++digits;
    }
    // One more for a minus sign and, for real values, three for the point and the two decimals
    // ShowValue writes: -10 whole needs 3, 360 real needs 6.
    return digits + (value < 0.0f ? 1 : 0) + (real ? 3 : 0);
}

// Converting NaN or a number outside the 32-bit range to an integer is undefined in C++, so these
// cases are settled first. The fraction is cut toward zero: -2.7 becomes -2.
std::int32_t TruncateToInt(const float value) {
    if (std::isnan(value)) return 0;
    const double wide = std::trunc(static_cast<double>(value));
    if (wide >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (wide <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(wide);
}

}  // namespace

ValueField::ValueField(WidgetWindow& parent, const int x, const int y, const int width, const int editId,
                       const int spinId, const int flags)
    : parent_(parent), flags_(flags) {
    // Layout works on the controls, so they must be created before it.
    CreateControls(editId, spinId);
    Layout(x, y, width);
}

std::unique_ptr<ValueField> ValueField::FromLayout(WidgetWindow& parent, const char* section, const char* key,
                                                   const int editId, const int spinId, const int flags) {
    return std::make_unique<ValueField>(parent, GetLayoutX(section, key), GetLayoutY(section, key),
                                        GetLayoutWidth(section, key), editId, spinId, flags);
}

// The parent is held by reference and used here, so it must outlive the field.
ValueField::~ValueField() {
    parent_.DestroyChild(edit_control_);
    parent_.DestroyChild(display_);
    parent_.DestroyChild(spin_);
}

// Creates either the edit or the static text, never both; TextControl relies on one of them being
// there. A field with only a spin still gets its static text, hidden, because the text holds the
// value.
void ValueField::CreateControls(const int editId, const int spinId) {
    if ((flags_ & (kDisplayOnly | kSpinOnly)) != 0) {
        display_ = parent_.Create<WidgetStatic>(platform::toolkit::kNoControlId, kDisplayStyle);
        display_->SetOption(0);
    } else {
        edit_control_ = parent_.Create<WidgetEdit>(editId, 0u);
    }
    spin_ = parent_.Create<WidgetSpin>(spinId, (flags_ & kWideSpin) != 0 ? kWideSpinStyle : 0u);
    TextControl().SetVisible((flags_ & kSpinOnly) == 0);
}

Control& ValueField::TextControl() const {
    if (edit_control_ != nullptr) return *edit_control_;
    return *display_;
}

void ValueField::Layout(const int x, const int y, const int width) {
    int spinHeight = 0;
    if (edit_control_ != nullptr) {
        edit_control_->SetSize(width, Metric(editor_layout::kEditHeightKey));
        spinHeight = Metric(editor_layout::kSpinHeightKey);
        edit_control_->SetNotifyHandler([this](const WidgetEvent& event) { return OnEditEvent(event); });
    } else {
        display_->SetSize(width, Metric(editor_layout::kDisplayHeightKey));
        spinHeight = Metric(editor_layout::kSpinBesideDisplayHeightKey);
    }
    spin_->SetSize((flags_ & kWideSpin) != 0 ? kWideSpinWidth : kNarrowSpinWidth, spinHeight);
    spin_->SetNotifyHandler([this](const WidgetEvent& event) { return OnSpinEvent(event); });
    // The whole range and position 0: a click never meets a bound and always reports +1 or -1.
    spin_->SetRange(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    spin_->SetValue(0);
    // Must follow the SetSize calls, as SetPosition reads the width of the text control to place
    // the spin.
    SetPosition(x, y);
    ApplyInputRules();
    SetValue(0.0f);
}

void ValueField::SetPosition(const int x, const int y) {
    Control& text = TextControl();
    if (edit_control_ != nullptr) {
        text.SetPosition(x, y);
    } else {
        text.SetPosition(x, y + 1);
    }
    // The spin stands 2 pixels to the right of the text: x 10 and width 60 put it at 72.
    spin_->SetPosition(x + text.Bounds().width + 2, y);
}

void ValueField::SetMinimum(const float value) {
    minimum_ = value;
    // The other bound is moved before the rules and the value are refreshed, so neither sees
    // crossed bounds. A minimum of 200 over a maximum of 100 makes both 200.
    if (maximum_ < value) maximum_ = value;
    ApplyInputRules();
    Revalidate();
}

void ValueField::SetMaximum(const float value) {
    maximum_ = value;
    if (minimum_ > value) minimum_ = value;
    ApplyInputRules();
    Revalidate();
}

void ValueField::SetReal(const bool real) {
    real_ = real;
    ApplyInputRules();
    // The text is read by the new kind and written again in its format: "2.75" becomes "2" for
    // whole values, and "2" becomes "2.00" for real ones.
    SetValue(TextValue());
}

void ValueField::SetValue(const float value) {
    // The value goes through the text before it is clamped, so it is first rounded to two decimals
    // or, for whole values, cut: 7.9 becomes 7.
    ShowValue(value);
    Revalidate();
}

const std::string& ValueField::GetText() const {
    return TextControl().Text();
}

void ValueField::SetText(const std::string& text) {
    TextControl().SetText(text);
}

float ValueField::GetRealValue() const {
    const std::string text = GetText().substr(0, kFieldTextLength);
    // Parsing stops at the first character that doesn't fit, and a text without a number, such as
    // an empty one or a lone minus, gives 0.
    return std::strtof(text.c_str(), nullptr);
}

std::int32_t ValueField::GetIntValue() const {
    const std::string text = GetText().substr(0, kFieldTextLength);
    // strtoll stops at a decimal point, so "12.9" gives 12, and saturates on overflow, so the two
    // checks below also hold for very long numbers.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

float ValueField::TextValue() const {
    return real_ ? GetRealValue() : static_cast<float>(GetIntValue());
}

bool ValueField::IsValid(const bool checkRange) const {
    if (GetText().empty()) return false;
    if (!checkRange) return true;
    const float value = GetRealValue();
    return !(value < minimum_) && !(value > maximum_);
}

void ValueField::ClearIfOptional() {
    if (optional_) SetText("");
}

void ValueField::Show(const bool shown) {
    // The text of a spin-only field stays hidden even when the field is shown.
    TextControl().SetVisible(shown && (flags_ & kSpinOnly) == 0);
    spin_->SetVisible(shown);
}

void ValueField::SetEnabled(const bool enabled) {
    TextControl().SetEnabled(enabled);
    spin_->SetEnabled(enabled);
}

void ValueField::Redraw() {
    TextControl().Redraw();
    spin_->Redraw();
}

void ValueField::ApplyInputRules() {
    if (edit_control_ == nullptr) return;
    // Whole values take a sign only when the minimum is negative; real values take it always.
    // SetMinimum, SetMaximum and SetReal therefore have to call this again.
    int classes = platform::toolkit::kCharDigits;
    if (real_) {
        classes |= platform::toolkit::kCharSign | platform::toolkit::kCharDecimalPoint;
    } else if (minimum_ < 0.0f) {
        classes |= platform::toolkit::kCharSign;
    }
    edit_control_->EnableCharFilter(true);
    edit_control_->SetCharFilter(classes);
    edit_control_->SetTextLimit(std::max(ValueWidth(minimum_, real_), ValueWidth(maximum_, real_)));
}

void ValueField::Revalidate() {
    // An empty optional text is left alone: it is neither clamped nor filtered.
    if (optional_ && !IsValid(false)) return;
    float value = TextValue();
    // Not below the maximum takes the maximum, then not above the minimum the minimum: a text that
    // is no number at all (NaN) ends on a bound, and the minimum wins when the bounds cross.
    if (!(value < maximum_)) value = maximum_;
    if (!(value > minimum_)) value = minimum_;
    // The filter gets a value already clamped, and its result isn't clamped again, so a filter has
    // to stay within the bounds itself.
    if (filter_) value = filter_(value);
    ShowValue(value);
}

void ValueField::ShowValue(const float value) {
    char text[kFieldTextLength];
    if (real_) {
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%d", TruncateToInt(value));
    }
    // Equal text isn't written again, so a value that stays the same causes no change of the
    // control.
    if (GetText() != text) SetText(text);
}

int ValueField::OnEditEvent(const WidgetEvent& event) {
    if (event.kind == platform::toolkit::kEventFocusLost) {
        // Revalidate may rewrite the text. With notify_ off, neither that nor a text set by the
        // change callback reaches the edit callback. The change callback runs on each loss of
        // focus, even if the value is the same.
        notify_ = false;
        Revalidate();
        if (change_) change_();
        notify_ = true;
    } else if (event.kind == platform::toolkit::kEventChanged && notify_ && edit_) {
        edit_();
    }
    return 0;
}

int ValueField::OnSpinEvent(const WidgetEvent& event) {
    if (event.kind != platform::toolkit::kEventChanged) return 0;
    // An empty text counts as 0, so a first step up gives 1 with a step of 1.
    float value = GetRealValue() + static_cast<float>(event.value) * step_;
    // An empty range, or a value no turn brings back (infinite, NaN), is clamped instead of wrapped,
    // which would never end.
    const float span = (maximum_ - minimum_) + (circular_ ? 0.0f : 1.0f);
    if (wrap_ && span > 0.0f && std::isfinite(value) && std::isfinite(span)) {
        // For 0 to 360 circular the span is 360, so 361 becomes 1. For 0 to 3 not circular it is
        // 4, so 4 becomes 0 and -1 becomes 3. A value equal to a bound stays.
        for (int turn = 0; turn < kMaxWrapTurns && value > maximum_; ++turn) value -= span;
        for (int turn = 0; turn < kMaxWrapTurns && value < minimum_; ++turn) value += span;
    }
    // Clamps what is still outside: without wrapping, 101 over a maximum of 100 becomes 100.
    SetValue(value);
    // Back to 0, so that the next click again reports a single step from there.
    spin_->SetValue(0);
    if (change_) change_();
    if (notify_ && edit_) edit_();
    return 0;
}

}  // namespace tessera
