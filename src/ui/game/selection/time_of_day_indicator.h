#pragma once
// The indicator at the top of the console that turns with the game's time of day: its model's
// animation position follows the clock, and while the pointer is on it a tooltip tells the time
// in hours and minutes with a paragraph about day and night.

#include <cstdint>
#include <string>

#include "base/port.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

// The time of day in hours (0 up to 24) that the indicator shows: the program installs the running
// game's clock; the defaults answer 0.
class TimeOfDaySource {
  public:
    virtual ~TimeOfDaySource() = default;
    virtual float Hours() const { return 0.0f; }
};
using TimeOfDayPort = Port<TimeOfDaySource>;
float GetTimeOfDay();

// "6:05": the hours as they are, minutes with two digits.
std::string FormatTimeOfDay(float hours);

class TimeOfDayIndicator final : public ModelFrame {
  public:
    static constexpr float kHoursPerDay = 24.0f;
    // The model's animation position at the end of a day.
    static constexpr float kPositionPerDay = 1.0f;

    static TimeOfDayIndicator* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    TimeOfDayIndicator(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Binds its hover region (required) and loads the model its named string names, when it names
    // one.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // While the tooltip shows, rewrites it when the minute changed.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    // Loads the model its named string names, when it has none, with the model's clock bound to
    // the time of day: one pass of its sequence is a day.
    void EnsureModel();
    void Draw() override;
    void Detach() override;

    // The tooltip's text for the time: the title with the time, then the description.
    std::string TooltipText(float hours) const;
    void OnHoverEnter();
    void OnHoverLeave();

    TextFrame* tooltip() const { return tooltip_; }
    bool tooltipShown() const { return shown_; }

  private:
    ~TimeOfDayIndicator() override = default;
    void UpdateTooltip(bool force);

    TextFrame* tooltip_ = nullptr;
    std::string titleFormat_;
    std::string description_;
    bool shown_ = false;
    std::int32_t shownHours_ = -1;
    std::int32_t shownMinutes_ = -1;
};

// The region over the indicator that the pointer rests on.
class TimeOfDayHover final : public LayoutFrame {
  public:
    static TimeOfDayHover* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using LayoutFrame::LayoutFrame;

    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void SetIndicator(TimeOfDayIndicator* indicator) { indicator_ = indicator; }

  private:
    ~TimeOfDayHover() override = default;
    TimeOfDayIndicator* indicator_ = nullptr;
};

}  // namespace tessera
