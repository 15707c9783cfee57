#pragma once
// The card of one selected unit: its name and subtitle, its life and mana, a hero's experience,
// and stat frames laid out by what the unit has: its weapons, then its armour, a mine's gold, the
// rank of its training, the food a structure provides, and the owner's resources when the owner
// shares them with the local player or the local player only watches.

#include <cstdint>
#include <string>

#include "object/object_handle.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/hero_attribute_frame.h"
#include "ui/game/selection/stat_frames.h"

namespace tessera {

class Agent;
class BuffBBAR;
class Unit;

class UnitInfoCard final : public LayoutFrame {
  public:
    // The stat frames stand this far below the card's top.
    static constexpr float kStatOffsetY = -0.035f;

    static UnitInfoCard* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    UnitInfoCard(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Binds the texts and bars and makes the stat frames from their definitions; false when any
    // is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Only units are kept; with refresh the card is filled at once.
    void SetUnit(Agent* object, bool refresh);
    Unit* unit() const;
    void Update();
    // A status text in place of the subtitle, with the bar of what it reports (a timed life) in
    // place of a hero's experience; nothing without a source.
    void ShowStatusText(const std::string& text, Agent* barSource);
    void ClearStatusText();
    bool statusTextActive() const { return statusTextActive_; }
    TimedLifeBar* statusBar() const { return statusBar_; }

    TextFrame* nameText() const { return nameText_; }
    TextFrame* subtitleText() const { return subtitleText_; }
    UnitValueBar* lifeBar() const { return lifeBar_; }
    UnitValueBar* manaBar() const { return manaBar_; }
    HeroExperienceBar* experienceBar() const { return experienceBar_; }
    AttackStatFrame* attackFrame(int index) const { return index == 0 ? attackFrame1_ : attackFrame2_; }
    ArmorStatFrame* armorFrame() const { return armorFrame_; }
    LeveledTypeStatFrame* leveledTypeFrame() const { return leveledTypeFrame_; }
    FoodStatFrame* foodFrame() const { return foodFrame_; }
    GoldStatFrame* goldFrame() const { return goldFrame_; }
    PlayerResourceFrame* resourceFrame() const { return resourceFrame_; }
    HeroAttributeFrame* heroAttributeFrame() const { return heroAttributeFrame_; }
    int shownAttackCount() const { return shownCount_; }

  private:
    ~UnitInfoCard() override = default;

    ObjectHandle unit_;
    TextFrame* nameText_ = nullptr;
    TextFrame* subtitleText_ = nullptr;
    UnitValueBar* lifeBar_ = nullptr;
    UnitValueBar* manaBar_ = nullptr;
    HeroExperienceBar* experienceBar_ = nullptr;
    TimedLifeBar* statusBar_ = nullptr;
    bool statusTextActive_ = false;
    AttackStatFrame* attackFrame1_ = nullptr;
    AttackStatFrame* attackFrame2_ = nullptr;
    ArmorStatFrame* armorFrame_ = nullptr;
    LeveledTypeStatFrame* leveledTypeFrame_ = nullptr;
    FoodStatFrame* foodFrame_ = nullptr;
    GoldStatFrame* goldFrame_ = nullptr;
    PlayerResourceFrame* resourceFrame_ = nullptr;
    HeroAttributeFrame* heroAttributeFrame_ = nullptr;
    int shownCount_ = 0;
};

// The name a unit's cards show: a hero's proper name when it has one, else its type's name.
std::string UnitDisplayName(const Unit& unit);
// The subtitle of a unit's cards: a hero's level and type name; empty for other units.
std::string UnitCardSubtitle(const Unit& unit);
// Another player's unit shows its owner's resources when the owner shares control with the local
// player or the local player is out of play; the local player's own never does.
bool ShowsOwnerResources(const Unit& unit);
// The unit's first timed-life buff, which the card reports as its status; null when it has none.
Agent* TimedLifeOf(const Unit& unit);
// The unit's first bar buff, which shows itself on the card when the unit has no timed life; null
// when it has none.
BuffBBAR* BarBuffOf(const Unit& unit);
// A hero: its type code starts with an upper-case letter.
bool IsHeroTypeCode(std::uint32_t code);

}  // namespace tessera
