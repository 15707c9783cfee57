/*
 * Turns a model with the game clock and tells the same time in a tooltip. The model asks for its
 * position through DayPosition, which is bound to it as a callback, while the tooltip is rewritten
 * from PreDraw as long as the pointer is on the hover region. Both read GetTimeOfDay.
 * LoadFromDefinition comes first, since it links the hover region, attaches the tooltip and loads
 * the model; Detach undoes the binding.
 */
#include "ui/game/selection/time_of_day_indicator.h"

#include "model/scene_model_instance.h"

#include "ui/game/selection/console_panel_rules.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

namespace names = selection_names;

constexpr std::uint32_t kStandToken = 4;

// The indicator's model clock: a day is one pass of its sequence.
void DayPosition(void* /*data*/, void* const value, float /*step*/) {
    *static_cast<float*>(value) =
        GetTimeOfDay() / TimeOfDayIndicator::kHoursPerDay * TimeOfDayIndicator::kPositionPerDay;
}

}  // namespace

float GetTimeOfDay() {
    return TimeOfDayPort::Get().Hours();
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
    // Without the hover region the load fails. A missing model does not fail it, since EnsureModel
    // reports nothing back.
    if (hover == nullptr) return false;
    hover->SetIndicator(this);
    tooltip_ = AttachTextTooltip(*hover);
    titleFormat_ = PanelString(names::kTimeOfDayTitle);
    description_ = PanelString(names::kTimeOfDayDescription);
    EnsureModel();
    return true;
}

void TimeOfDayIndicator::EnsureModel() {
    // A model already set is left alone, so a repeated call neither binds the clock again nor
    // restarts the animation.
    if (GetModelFrameInstance() != nullptr) return;
    const std::string model = PanelString(names::kTimeOfDayModel);
    if (model.empty()) return;
    // The model's own camera frames it.
    SetModelByName(model.c_str(), 0);
    auto* const scene = dynamic_cast<SceneModelInstance*>(GetModelFrameInstance());
    if (scene == nullptr) return;
    // The callback needs no data because it reads the global clock: 6 hours gives 6 / 24 * 1 =
    // 0.25, 18 hours gives 0.75.
    scene->BindProperty(kInstanceTimeProperty, &DayPosition, nullptr, 0.0f);
    scene->PlayAnimationTokens(&kStandToken, 1, 0);
}

void TimeOfDayIndicator::Detach() {
    if (auto* const scene = dynamic_cast<SceneModelInstance*>(GetModelFrameInstance()))
        scene->BindProperty(kInstanceTimeProperty, nullptr, nullptr, 0.0f);
    // The unbinding comes before this, while GetModelFrameInstance still gives the instance that
    // holds the callback.
    SetModel(nullptr, kNoModelCamera);
    ModelFrame::Detach();
}

std::string TimeOfDayIndicator::TooltipText(const float hours) const {
    std::string text = FillFormat(titleFormat_, {FormatTimeOfDay(hours)});
    if (!description_.empty()) text += "\n" + description_;
    return text;
}

void TimeOfDayIndicator::UpdateTooltip(const bool force) {
    const float hours = GetTimeOfDay();
    const HoursMinutes split = SplitTimeOfDay(hours);
    // Compares what the text displays, not the raw hours, so the frames within one minute cost no
    // new text.
    if (!force && split.hours == shownHours_ && split.minutes == shownMinutes_) return;
    shownHours_ = split.hours;
    shownMinutes_ = split.minutes;
    SetPartText(tooltip_, TooltipText(hours));
}

void TimeOfDayIndicator::OnHoverEnter() {
    shown_ = true;
    // Forced, because the minute may equal the last one shown.
    UpdateTooltip(true);
}

void TimeOfDayIndicator::OnHoverLeave() {
    // This stops the updates in PreDraw; the remembered minute may grow old, as the next enter
    // forces a rewrite.
    shown_ = false;
}

void TimeOfDayIndicator::Draw() {
    // The dial's own camera frames it in the indicator's rectangle.
    DrawInOwnRectangle();
}

bool TimeOfDayIndicator::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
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
    // The reverse of entering: the base handles the leave while the text is still kept current,
    // then the updates stop.
    LayoutFrame::OnMouseLeave();
    if (indicator_ != nullptr) indicator_->OnHoverLeave();
}

}  // namespace tessera
