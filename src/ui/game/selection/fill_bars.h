#pragma once
// The bars of the selection area: a fill that covers a fraction of the bar from its left edge,
// with an optional text over it. Unit value bars follow a unit's life or mana; the ability
// progress bar follows a timed job ("ABbs" and its kinds) and the hero experience bar a hero's
// way to his next level. The followed bars read their value again four times a second.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/object_handle.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class Agent;
class Unit;

class FillBarFrame : public LayoutFrame {
  public:
    static constexpr float kRefreshInterval = 0.25f;

    FillBarFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Binds its fill (required) and its text (optional).
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // The fraction is brought into 0 to 1; a bar at 0 shows no fill.
    void SetFraction(float fraction);
    float fraction() const { return fraction_; }
    TextFrame* text() const { return text_; }
    FileFrame* fill() const { return fill_; }

  protected:
    ~FillBarFrame() override = default;
    // What a followed bar reads when its countdown runs out; a plain bar keeps its fraction.
    virtual void Poll() {}

  private:
    FileFrame* fill_ = nullptr;
    TextFrame* text_ = nullptr;
    float fraction_ = 0.0f;
    float countdown_ = 0.0f;
};

// Life (kind 0) or mana (kind 1) of a unit.
class UnitValueBar final : public FillBarFrame {
  public:
    static UnitValueBar* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using FillBarFrame::FillBarFrame;

    void SetUnit(const Unit* unit, int kind);
    void Poll() override;

  private:
    ~UnitValueBar() override = default;
    ObjectHandle unit_;
    int kind_ = 0;
};

// A bar that follows one agent of a kind (and the kinds below it): any other agent clears the
// subject, and the value is read at once.
class SubjectFillBar : public FillBarFrame {
  public:
    SubjectFillBar(Frame* parent, std::int32_t creationValue, std::int32_t orderValue, TypeCode kind);

    void SetSubject(Agent* agent);
    void Clear();
    // 0 without a subject or once its handle no longer names a live agent of the kind.
    float GetProgress() const;
    const ObjectHandle& subject() const { return subject_; }
    void Poll() override { SetFraction(GetProgress()); }

  protected:
    ~SubjectFillBar() override = default;
    // The fraction shown for a live subject of the kind.
    virtual float ProgressOf(const Agent& subject) const = 0;

  private:
    TypeCode kind_;
    ObjectHandle subject_;
};

// The progress of a timed job: kept only for an "ABbs" ability.
class AbilityProgressBar final : public SubjectFillBar {
  public:
    static AbilityProgressBar* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    AbilityProgressBar(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

  private:
    ~AbilityProgressBar() override = default;
    float ProgressOf(const Agent& subject) const override;
};

// The time left of a timed life: kept only for a "BBAR" buff.
class TimedLifeBar final : public SubjectFillBar {
  public:
    static TimedLifeBar* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    TimedLifeBar(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

  private:
    ~TimedLifeBar() override = default;
    float ProgressOf(const Agent& subject) const override;
};

// The part of his present level a hero has gone; its text the experience he has and needs.
class HeroExperienceBar final : public FillBarFrame {
  public:
    static HeroExperienceBar* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using FillBarFrame::FillBarFrame;

    void SetHero(const Unit* hero);
    void Poll() override;

  private:
    ~HeroExperienceBar() override = default;
    ObjectHandle hero_;
};

// The fraction done of a job: 1 - left / whole, 0 for a job without a whole.
float JobProgressFraction(float left, float whole);
// The part of a timed life left: remaining / whole; a life of no length is full while time remains.
float TimedLifeFraction(float remaining, float whole);
// The part of a level gone from the experience and the thresholds of this and the next level.
float ExperienceFraction(std::int32_t experience, std::int32_t levelStart, std::int32_t nextLevel);

// The live unit of a handle, or null.
Unit* LiveUnitOf(const ObjectHandle& handle);
// A life or mana value as the panels show it.
std::int64_t ShownVitalNumber(Real value);

}  // namespace tessera
