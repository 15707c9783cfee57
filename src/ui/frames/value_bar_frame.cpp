/*
 * Keeps a value between two limits on a model frame, with an optional text frame in its centre for
 * the numbers. SetValue clamps the value and goes through OnValueChanged, which writes the text if
 * there is one. SetTextMode replaces the text frame in OnTextModeChanged and ends with the same
 * call, so a new text starts with the current value.
 */
#include "ui/frames/value_bar_frame.h"

#include "object/classes/visible_model.h"
#include "ui/frames/anim_name_tables.h"

#include <cstdio>
#include <utility>


namespace tessera {

namespace {
constexpr FramePoint kCentrePoint = 4;
// The bar's one animation.
constexpr AnimNameEntry kValueBarAnimNames[] = {{"stand", 0}, {nullptr, 0}};

}  // namespace

const StringIntTable* ValueBarFrame::GetAnimNameTable() {
    return ClassAnimNameTable(AnimNameClass::kValueBar, &ValueBarFrame::FillAnimNameTable);
}

void ValueBarFrame::FillAnimNameTable(StringIntTable& table) {
    AddAnimNames(table, kValueBarAnimNames);
}

// The minimum is left out when it is 0: 0, 30, 100 gives "30 / 100", while 10, 30, 100 gives "10
// 30 100". Fractions are cut off, so 29.9 shows as 29.
std::string FormatBarValue(const float minimum, const float value, const float maximum) {
    char text[128];
    if (minimum == 0.0f) {
        std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(value), static_cast<int>(maximum));
    } else {
        std::snprintf(text, sizeof text, "%d %d %d", static_cast<int>(minimum), static_cast<int>(value),
                      static_cast<int>(maximum));
    }
    return text;
}

ValueBarFrame* ValueBarFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                     const std::int32_t orderValue) {
    auto* const frame = new ValueBarFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

ValueBarFrame::ValueBarFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ModelFrame(parent, creationValue, orderValue) {}

float ValueBarFrame::Clamp(const float value) const {
    if (value > maximum_) return maximum_;
    if (value < minimum_) return minimum_;
    return value;
}

void ValueBarFrame::SetMinMax(const float minimum, const float maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // New limits can leave the old value outside, so it is clamped again.
    value_ = Clamp(value_);
}

void ValueBarFrame::SetValue(const float value) {
    value_ = Clamp(value);
    OnValueChanged();
}

float ValueBarFrame::GetFraction() const {
    const float range = maximum_ - minimum_;
    // For limits 10 and 30 a value of 15 gives 5 / 20 = 0.25. Equal limits give 0 instead of a
    // division by zero.
    return range != 0.0f ? (value_ - minimum_) / range : 0.0f;
}

void ValueBarFrame::OnValueChanged() {
    if (valueText_ != nullptr) valueText_->SetText(FormatBarValue(minimum_, value_, maximum_).c_str());
}

void ValueBarFrame::OnTextModeChanged() {
    // The height is taken from the old text before it closes, so that mode 1 can carry it over to
    // the new one; without an old text the bar's own height serves.
    float height = GetFontHeight();
    if (valueText_ != nullptr) {
        height = valueText_->GetFontHeight();
        // The tooltip is detached before its frame closes. Moving the pointer out leaves
        // valueText_ null, so mode 0 ends without a text and OnValueChanged then does nothing.
        SetTooltip(nullptr);
        const auto old = std::move(valueText_);
        old->Close(true);
    }
    if (textMode_ != 0) {
        valueText_ = platform::objects::RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 2));
        valueText_->SetTextFlags(0x08);  // engine flag 0x200
        valueText_->SetJustifyB(1);
        valueText_->SetJustifyA(1);
        SetFramePoint(*valueText_, kCentrePoint, *this, kCentrePoint, 0.0f, 0.0f, true);
        valueText_->AddStyle(kFrameStyleMouseTransparent);
    }
    // Any mode but 0 has a text; mode 1 also makes it the tooltip and gives it the bar's font.
    if (textMode_ == 1) {
        SetTooltip(valueText_.Get());
        valueText_->SetFontHeight(height);
        valueText_->SetFontObject(GetFont());
    }
    OnValueChanged();
}

void ValueBarFrame::SetTextMode(const std::int32_t mode) {
    textMode_ = mode;
    OnTextModeChanged();
}

void ValueBarFrame::SetBarModel(const char* const fileName, const int /*cameraIndex*/) {
    // A null or empty name keeps the present model.
    if (fileName == nullptr || fileName[0] == '\0') return;
    const platform::objects::RefPtr<ModelInstance> instance =
        GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    if (instance == nullptr) return;
    // The file is loaded into the instance before the instance is kept and added to the frame.
    LoadFrameModel(*instance, fileName, GetAnimNameTable());
    barModel_ = instance;
    AddModelInstance(*instance);
}

}  // namespace tessera
