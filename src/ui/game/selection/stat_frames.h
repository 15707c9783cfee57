#pragma once
// The small stat frames of the unit card: an icon, a caption and a value text, with an upgrade
// level beside it, and a tooltip over the frame. The attack frame shows one weapon's damage range,
// the armour frame the armour, each with the bonus part of the value in its colour; the levelled
// type frame the rank a unit's training upgrade has reached; the food frame the food a unit
// provides, the gold frame what a mine holds; the resource frame shows the owner's name, gold,
// lumber, food and upkeep.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/type_code.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {

class Unit;

// The part of a unit's present values that counts as bonus (shown) and a further bonus (extra):
// per weapon a damage, a range and a cooldown, then the armour, the movement speed and a hero's
// three attributes.
struct BonusRecord {
    std::int32_t damage[2] = {0, 0};
    Real range[2] = {0.0f, 0.0f};
    Real cooldown[2] = {0.0f, 0.0f};
    float armor = 0.0f;
    Real moveSpeed = 0.0f;
    std::int32_t attributes[3] = {0, 0, 0};
};

// The upgrade a stat shows: the first of the type's codes for the stat whose category bits share
// one with the type's, at the owner's level; no code when none does.
struct StatUpgrade {
    TypeCode code = 0;
    std::int32_t level = 0;
    bool applies() const { return code != 0; }
};
StatUpgrade AttackUpgradeOf(const Unit& unit);
StatUpgrade ArmorUpgradeOf(const Unit& unit);
StatUpgrade ApplyingUpgrade(const Unit& unit, TypeCode code);
// The training upgrade whose ranks the levelled type frame shows; 0 for a type without one.
TypeCode LeveledTypeUpgradeCode(TypeCode unitType);
// The tooltip line of an applying upgrade: its name at the level reached (the first name before
// any); empty when none applies.
std::string UpgradeLine(const StatUpgrade& upgrade);

class InfoStatFrame : public LayoutFrame {
  public:
    InfoStatFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // The value text is required; icon, caption and level are optional.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    TextFrame* valueText() const { return valueText_; }
    TextFrame* levelText() const { return levelText_; }
    FileFrame* icon() const { return icon_; }
    // The tooltip's title line over its description; an empty title takes the tooltip away. The
    // extended tooltip (the interface's choice) adds the further text below them.
    void SetTooltipTexts(const std::string& title, const std::string& description,
                         const std::string& extra = std::string());
    const std::string& tooltipTitle() const { return tooltipTitle_; }
    const std::string& tooltipDescription() const { return tooltipDescription_; }
    const std::string& tooltipExtra() const { return tooltipExtra_; }
    // What the pointer shows; null without a tooltip.
    TextFrame* tooltipText() const { return tooltip_; }

  protected:
    ~InfoStatFrame() override = default;
    // Binds whichever of the icon, caption, value and level parts the definition holds.
    void BindParts();
    // Shown, with the number as its value and its tooltip.
    void ShowNumber(std::int32_t n, const std::string& title, const std::string& description,
                    const std::string& extra = std::string());

  private:
    TextFrame* tooltip_ = nullptr;
    std::string tooltipTitle_;
    std::string tooltipDescription_;
    std::string tooltipExtra_;
    bool extended_ = false;
    FileFrame* icon_ = nullptr;
    TextFrame* caption_ = nullptr;
    TextFrame* valueText_ = nullptr;
    TextFrame* levelText_ = nullptr;
};

class AttackStatFrame final : public InfoStatFrame {
  public:
    static AttackStatFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using InfoStatFrame::InfoStatFrame;
    // Shown; then nothing more when the unit has no attack or the weapon is not enabled.
    void Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra, std::int32_t weapon);

  private:
    ~AttackStatFrame() override = default;
};

class ArmorStatFrame final : public InfoStatFrame {
  public:
    static ArmorStatFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using InfoStatFrame::InfoStatFrame;
    void Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra);

  private:
    ~ArmorStatFrame() override = default;
};

class LeveledTypeStatFrame final : public InfoStatFrame {
  public:
    static LeveledTypeStatFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using InfoStatFrame::InfoStatFrame;
    // The rank of the upgrade's entries at the owner's level (the last past them); hidden when
    // the rank has no icon or name.
    void Update(const Unit& unit, TypeCode code);

  private:
    ~LeveledTypeStatFrame() override = default;
};

class FoodStatFrame final : public InfoStatFrame {
  public:
    static FoodStatFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using InfoStatFrame::InfoStatFrame;
    void Update(std::int32_t provided);

  private:
    ~FoodStatFrame() override = default;
};

class GoldStatFrame final : public InfoStatFrame {
  public:
    static GoldStatFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using InfoStatFrame::InfoStatFrame;
    void Update(std::int32_t amount);

  private:
    ~GoldStatFrame() override = default;
};

class PlayerResourceFrame final : public LayoutFrame {
  public:
    static PlayerResourceFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    PlayerResourceFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // The five texts are required.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // Shown, with the resources of the unit's owner.
    void Update(const Unit& unit);

    TextFrame* nameText() const { return nameText_; }
    TextFrame* goldText() const { return goldText_; }
    TextFrame* lumberText() const { return lumberText_; }
    TextFrame* foodText() const { return foodText_; }
    TextFrame* upkeepText() const { return upkeepText_; }

  private:
    ~PlayerResourceFrame() override = default;
    TextFrame* nameText_ = nullptr;
    TextFrame* goldText_ = nullptr;
    TextFrame* lumberText_ = nullptr;
    TextFrame* foodText_ = nullptr;
    TextFrame* upkeepText_ = nullptr;
};

// The damage text: the range less the shown bonus, then the bonus of both records.
std::string DamageValueText(std::int32_t least, std::int32_t most, std::int32_t shownBonus,
                            std::int32_t bonusSum);
// The armour text: the armour less the shown bonus, rounded, then the bonus of both records.
std::string ArmorValueText(float armor, float shownBonus, float bonusSum);
// The bonus texts of the interface strings.
BonusTexts InterfaceBonusTexts();
// The settings key of a stat icon: the upgraded table's while an upgrade applies.
template <std::size_t N>
const char* StatIconKey(const char* const (&plain)[N], const char* const (&upgraded)[N], std::int32_t type,
                        bool upgradeApplies) {
    if (type < 0 || static_cast<std::size_t>(type) >= N) return nullptr;
    return (upgradeApplies ? upgraded : plain)[static_cast<std::size_t>(type)];
}
// The icon shows the picture the settings name under the key; a missing key leaves it as it is.
void ShowSettingsIcon(FileFrame* icon, const char* key);

}  // namespace tessera
