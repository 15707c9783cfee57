#include "ui/game/selection/time_of_day_indicator.h"

#include "ui/game/selection/console_panel_rules.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

namespace names = selection_names;

TimeOfDaySource& Source() {
    static TimeOfDaySource source = nullptr;
    return source;
}

}  // namespace

void SetTimeOfDaySource(const TimeOfDaySource source) {
    Source() = source;
}

float GetTimeOfDay() {
    return Source() != nullptr ? Source()() : 0.0f;
}

std::string FormatTimeOfDay(const float hours) {
    const HoursMinutes split = SplitTimeOfDay(hours);
    std::string minutes = std::to_string(split.minutes);
    if (minutes.size() < 2) minutes.insert(minutes.begin(), '0');
    return std::to_string(split.hours) + ":" + minutes;
}

TimeOfDayIndicator* TimeOfDayIndicator::Create(Frame* const parent, const std::int32_t creationValue,
                                               const std::int32_t orderValue) {
    return NewHeldFrame<TimeOfDayIndicator>(parent, creationValue, orderValue);
}

TimeOfDayIndicator::TimeOfDayIndicator(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue)
    : ModelFrame(parent, creationValue, orderValue) {}

bool TimeOfDayIndicator::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    auto* const hover = FindPart<TimeOfDayHover>(*this, names::kTimeOfDayHover);
    if (hover == nullptr) return false;
    hover->SetIndicator(this);
    tooltip_ = AttachTextTooltip(*hover);
    titleFormat_ = PanelString(names::kTimeOfDayTitle);
    description_ = PanelString(names::kTimeOfDayDescription);
    const std::string model = PanelString(names::kTimeOfDayModel);
    if (!model.empty()) SetModelByName(model.c_str(), kNoModelCamera);
    return true;
}

std::string TimeOfDayIndicator::TooltipText(const float hours) const {
    std::string text = FillFormat(titleFormat_, {FormatTimeOfDay(hours)});
    if (!description_.empty()) text += "\n" + description_;
    return text;
}

void TimeOfDayIndicator::UpdateTooltip(const bool force) {
    const float hours = GetTimeOfDay();
    const HoursMinutes split = SplitTimeOfDay(hours);
    if (!force && split.hours == shownHours_ && split.minutes == shownMinutes_) return;
    shownHours_ = split.hours;
    shownMinutes_ = split.minutes;
    SetPartText(tooltip_, TooltipText(hours));
}

void TimeOfDayIndicator::OnHoverEnter() {
    shown_ = true;
    UpdateTooltip(true);
}

void TimeOfDayIndicator::OnHoverLeave() {
    shown_ = false;
}

bool TimeOfDayIndicator::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    const float hours = GetTimeOfDay();
    if (ModelInstance* const model = GetModelFrameInstance()) {
        model->SetFloatProperty(kPositionProperty, hours / kHoursPerDay * kPositionPerDay);
    }
    if (shown_) UpdateTooltip(false);
    return ModelFrame::PreDraw(elapsedSeconds, depth, clip);
}

TimeOfDayHover* TimeOfDayHover::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    return NewHeldFrame<TimeOfDayHover>(parent, creationValue, orderValue);
}

void TimeOfDayHover::OnMouseEnter() {
    // The text is made before the tooltip shows, so it never shows an old time.
    if (indicator_ != nullptr) indicator_->OnHoverEnter();
    LayoutFrame::OnMouseEnter();
}

void TimeOfDayHover::OnMouseLeave() {
    LayoutFrame::OnMouseLeave();
    if (indicator_ != nullptr) indicator_->OnHoverLeave();
}

}  // namespace tessera
