#pragma once
// The column of the local player's heroes: up to five buttons in the order the heroes became
// known, each with the hero's icon and its life and mana bars, and while a living hero has skill
// points to spend, their count and a glow. A fallen hero's tooltip names the altar of his race. A
// button flashes red while its hero is under attack. A click selects the hero; a second
// click on the only selected hero soon after the first moves the camera to it. Heroes beyond the
// fifth stay listed and take a button when an earlier one goes. While an order is aimed, a click
// on a button makes its hero the target.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "object/object_handle.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class GameUI;
class HeroBar;
class Unit;
class UnitValueBar;

class HeroButton final : public LayoutFrame {
  public:
    static HeroButton* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    HeroButton(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnMouseUp(FrameMouseEvent& event) override;

    // The hero is shown with his bars (mana only when he has any); null clears the button.
    void SetHero(const Unit* hero);
    void ShowBars(bool on);
    // The count of unspent skill points on the badge and the glow; 0 shows neither.
    void ShowSkillPoints(std::int32_t points);
    bool glowing() const { return glowing_; }
    TextFrame* badge() const { return badge_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    const ObjectHandle& hero() const { return hero_; }
    TypeCode heroType() const { return heroType_; }
    // The tooltip: the hero's name with his hot-key number, and his level.
    void SetTooltipText(const std::string& text);
    TextFrame* tooltipText() const { return tooltip_; }
    // Blinks the flash for the duration, one change per interval; refused while a flash runs or
    // for a duration or interval that is not positive.
    bool StartFlash(float duration, float interval);
    void AdvanceFlash(float elapsedSeconds);
    bool flashing() const { return flashLeft_ > 0.0f; }
    bool flashShown() const { return flashShown_; }
    void SetBar(HeroBar* bar, int index) {
        bar_ = bar;
        index_ = index;
    }

  private:
    ~HeroButton() override = default;
    HeroBar* bar_ = nullptr;
    int index_ = 0;
    ObjectHandle hero_;
    TypeCode heroType_ = 0;
    bool enabled_ = true;
    FileFrame* icon_ = nullptr;
    TextFrame* badge_ = nullptr;
    LayoutFrame* glow_ = nullptr;
    bool glowing_ = false;
    UnitValueBar* lifeBar_ = nullptr;
    UnitValueBar* manaBar_ = nullptr;
    TextFrame* tooltip_ = nullptr;
    LayoutFrame* flash_ = nullptr;
    bool flashShown_ = false;
    float flashLeft_ = 0.0f;
    float flashInterval_ = 0.0f;
    float flashPhase_ = 0.0f;
};

class HeroBar final : public LayoutFrame {
  public:
    static constexpr int kButtons = 5;
    static constexpr float kDoubleClickSeconds = 0.5f;
    // How often the bar looks for heroes of the local player it has not heard of.
    static constexpr float kScanInterval = 0.25f;
    static constexpr float kFlashSeconds = 3.0f;
    static constexpr float kFlashInterval = 0.5f;

    static HeroBar* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    HeroBar(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Makes the five buttons from their definition, stacked from the top.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // Non-heroes are ignored; a hero that is gone or removed leaves the list; any other is kept
    // (appended when new).
    void UpdateHero(const Unit* unit, bool remove);
    // Drops the heroes that are gone and gives the buttons their heroes.
    void Refresh();
    void Clear();
    void SetButtonsEnabled(bool enabled);
    // A living, listed hero on one of the buttons flashes (while the bar shows).
    void FlashHero(const Unit& unit);
    // The hot-key form of a click on button index.
    void ClickHero(int index);
    // A click on a button: the hero is selected; the camera goes to it on a quick second click.
    // While an order is aimed, a click of a mouse button (non-zero) makes the hero its target
    // instead, through the current input mode; the hot key's click (0) ends the aiming first.
    void OnClick(int index, float now, std::uint32_t mouseButton = 0);
    // Lists every hero of the local player not yet listed.
    void ScanLocalHeroes();

    const std::vector<ObjectHandle>& heroes() const { return heroes_; }
    HeroButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    void SetRoot(GameUI* root) { root_ = root; }

  private:
    ~HeroBar() override = default;

    GameUI* root_ = nullptr;
    std::vector<ObjectHandle> heroes_;
    std::array<HeroButton*, kButtons> buttons_{};
    ObjectHandle lastClicked_;
    float lastClickTime_ = -1.0f;
    bool buttonsEnabled_ = true;
    float scanCountdown_ = 0.0f;
};

// The interface's hero bar flashes the hero's button (an attack on him); nothing without a bar.
void FlashHeroButton(const Unit& hero);

// The revival building of a race (the unit data's race index, 0 to 3); 0 for any other race.
TypeCode RevivalBuildingOfRace(int raceIndex);

}  // namespace tessera
