/*
 * Turns life, mana, job progress, timed life and experience into a fraction, and the fraction into
 * the width of a fill. A followed bar stores a handle and resolves it again at each poll, so a
 * subject that is gone empties the bar and no stale pointer is read. PreDraw drives the polling
 * through the virtual Poll, and the setters read at once so that a new subject does not wait for
 * the next interval. The three fraction functions keep the arithmetic apart from the frames.
 */
#include "ui/game/selection/fill_bars.h"

#include <algorithm>

#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/selection/console_panel_rules.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {
namespace {

namespace names = selection_names;

}  // namespace

// Gives null for a handle that resolves to nothing, to an agent that is not a unit, or to a dead
// unit, so callers need a single null test.
Unit* LiveUnitOf(const ObjectHandle& handle) {
    Unit* const unit = AsUnit(ResolveHandle(handle));
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

float JobProgressFraction(const float left, const float whole) {
    // Written as a negation so that a NaN whole also gives 0, as zero and negative ones do.
    if (!(whole > 0.0f)) return 0.0f;
    // With 15 left of 60 the job is 0.75 done; more left than the whole is held at 0.
    return std::clamp(1.0f - left / whole, 0.0f, 1.0f);
}

float TimedLifeFraction(const float remaining, const float whole) {
    // Keeps the division below from a zero divisor.
    if (whole == 0.0f) return remaining > 0.0f ? 1.0f : 0.0f;
    return std::clamp(remaining / whole, 0.0f, 1.0f);
}

float ExperienceFraction(const std::int32_t experience, const std::int32_t levelStart,
                         const std::int32_t nextLevel) {
    // Thresholds that do not rise count as a finished level, which also rules out dividing by
    // zero. Otherwise 350 between 200 and 500 gives 150 / 300, or 0.5.
    if (nextLevel <= levelStart) return 1.0f;
    const float done =
        static_cast<float>(experience - levelStart) / static_cast<float>(nextLevel - levelStart);
    return std::clamp(done, 0.0f, 1.0f);
}

FillBarFrame::FillBarFrame(Frame* const parent, const std::int32_t creationValue,
                           const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool FillBarFrame::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    fill_ = FindPartEndingWith<FileFrame>(*this, names::kBarFill);
    text_ = FindPartEndingWith<TextFrame>(*this, names::kBarText);
    // The text may be missing, but a bar without a fill fails to load.
    if (fill_ == nullptr) return false;
    // The two anchors fix the fill to the bar, so SetFraction has only its width to change.
    SetFramePoint(*fill_, 0, *this, 0, 0.0f, 0.0f, true);
    SetFramePoint(*fill_, 6, *this, 6, 0.0f, 0.0f, true);
    SetFraction(0.0f);
    return true;
}

bool FillBarFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    countdown_ -= elapsedSeconds;
    // The countdown starts at 0, so the first draw polls. It restarts at the full interval without
    // carrying over any excess, so one long frame causes one poll and not several.
    if (countdown_ <= 0.0f) {
        countdown_ = kRefreshInterval;
        Poll();
    }
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void FillBarFrame::SetFraction(const float fraction) {
    // The fraction is stored even without a fill, so fraction() answers in either case.
    fraction_ = std::clamp(fraction, 0.0f, 1.0f);
    if (fill_ == nullptr) return;
    // An empty fill is hidden and keeps its last width; the next fraction above 0 sets the width
    // before showing it again.
    if (fraction_ <= 0.0f) {
        fill_->Hide();
        return;
    }
    SetFrameWidth(*fill_, fraction_ * givenWidth());
    fill_->Show();
}

UnitValueBar* UnitValueBar::Create(Frame* const parent, const std::int32_t creationValue,
                                   const std::int32_t orderValue) {
    return NewHeldFrame<UnitValueBar>(parent, creationValue, orderValue);
}

void UnitValueBar::SetUnit(const Unit* const unit, const int kind) {
    unit_ = unit != nullptr ? unit->Handle() : kNoHandle;
    kind_ = kind;
    Poll();
}

std::int64_t ShownVitalNumber(const Real value) {
    // Shown as whole numbers; a unit alive with less than one life still shows 1.
    const float shown = value > 0.0f && value < 1.0f ? 1.0f : static_cast<float>(value);
    // The cast cuts the fraction off: 57.9 shows 57, 0.4 shows 1 and 0 stays 0.
    return static_cast<std::int64_t>(shown);
}

void UnitValueBar::Poll() {
    const Unit* const unit = LiveUnitOf(unit_);
    if (unit == nullptr) {
        SetFraction(0.0f);
        SetPartText(text(), {});
        return;
    }
    Real now = 0;
    Real most = 0;
    // Life is read from vitals 0 and 1, now and most; any other kind reads 2 and 3.
    GetUnitVitalValue(*unit, &now, kind_ == 0 ? 0 : 2);
    GetUnitVitalValue(*unit, &most, kind_ == 0 ? 1 : 3);
    // A most of 0 gives an empty bar instead of a division by zero.
    SetFraction(most > 0.0f ? static_cast<float>(now) / static_cast<float>(most) : 0.0f);
    // A life bar runs from green at full life through yellow to red.
    if (kind_ == 0 && fill() != nullptr) fill()->SetColor(LifeRampColour(now, most));
    SetPartText(text(), FormatPanelString(names::kLifeFormat, {FormatCount(ShownVitalNumber(now)),
                                                               FormatCount(ShownVitalNumber(most))}));
}

SubjectFillBar::SubjectFillBar(Frame* const parent, const std::int32_t creationValue,
                               const std::int32_t orderValue, const TypeCode kind)
    : FillBarFrame(parent, creationValue, orderValue), kind_(kind) {}

void SubjectFillBar::SetSubject(Agent* const agent) {
    // An agent of another type is dropped here, so the casts in ProgressOf meet only the type the
    // bar was built for.
    subject_ = agent != nullptr && IsA(agent->GetTypeCode(), kind_) ? agent->Handle() : kNoHandle;
    SetFraction(GetProgress());
}

void SubjectFillBar::Clear() {
    subject_ = kNoHandle;
    SetFraction(0.0f);
}

float SubjectFillBar::GetProgress() const {
    const Agent* const agent = ResolveHandle(subject_);
    // The type is tested again because the handle is resolved anew at each read, and ProgressOf
    // casts without a check of its own.
    if (agent == nullptr || !IsA(agent->GetTypeCode(), kind_)) return 0.0f;
    return ProgressOf(*agent);
}

AbilityProgressBar* AbilityProgressBar::Create(Frame* const parent, const std::int32_t creationValue,
                                               const std::int32_t orderValue) {
    return NewHeldFrame<AbilityProgressBar>(parent, creationValue, orderValue);
}

AbilityProgressBar::AbilityProgressBar(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue)
    : SubjectFillBar(parent, creationValue, orderValue, AbilityABbs::kTypeCode) {}

float AbilityProgressBar::ProgressOf(const Agent& subject) const {
    // The cast relies on GetProgress having tested the type against the code given to the
    // constructor.
    const auto& job = static_cast<const AbilityABbs&>(subject);
    return JobProgressFraction(job.progressLeft.GetValue(), job.progressTotal.Value());
}

TimedLifeBar* TimedLifeBar::Create(Frame* const parent, const std::int32_t creationValue,
                                   const std::int32_t orderValue) {
    return NewHeldFrame<TimedLifeBar>(parent, creationValue, orderValue);
}

TimedLifeBar::TimedLifeBar(Frame* const parent, const std::int32_t creationValue,
                           const std::int32_t orderValue)
    : SubjectFillBar(parent, creationValue, orderValue, BuffBBAR::kTypeCode) {}

float TimedLifeBar::ProgressOf(const Agent& subject) const {
    const auto& buff = static_cast<const BuffBBAR&>(subject);
    // Uses the time remaining and not the time gone, so this bar shrinks while a job's bar grows.
    return TimedLifeFraction(buff.expiryTimer.GetRemaining(), buff.barValue.Value());
}

HeroExperienceBar* HeroExperienceBar::Create(Frame* const parent, const std::int32_t creationValue,
                                             const std::int32_t orderValue) {
    return NewHeldFrame<HeroExperienceBar>(parent, creationValue, orderValue);
}

void HeroExperienceBar::SetHero(const Unit* const hero) {
    hero_ = hero != nullptr ? hero->Handle() : kNoHandle;
    Poll();
}

void HeroExperienceBar::Poll() {
    const Unit* const hero = LiveUnitOf(hero_);
    if (hero == nullptr) {
        SetFraction(0.0f);
        SetPartText(text(), {});
        return;
    }
    const std::int32_t level = GetUnitLevel(*hero);
    // The total experience is compared with total thresholds: at level 3 the bar runs from
    // threshold 2 to threshold 3, and at level 1 it starts from 0.
    const std::int32_t experience = GetHeroExperience(*hero);
    // Threshold n is where a hero of level n reaches the next level.
    const std::int32_t start = level > 1 ? GetHeroXpThreshold(level - 1) : 0;
    const std::int32_t next = GetHeroXpThreshold(level);
    // At the highest level the bar is full whatever the experience, while the text still shows the
    // experience and the threshold of that level.
    SetFraction(IsHeroAtMaxLevel(*hero) ? 1.0f : ExperienceFraction(experience, start, next));
    SetPartText(text(),
                FormatPanelString(names::kExperienceFormat, {FormatCount(experience), FormatCount(next)}));
}

}  // namespace tessera
