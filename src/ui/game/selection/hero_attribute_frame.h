#pragma once
// The hero's three attributes on his card: each total less the part that counts as bonus, then the
// bonus of both records in its colour, and the icon of the attribute his damage follows. The
// tooltip explains each attribute and marks the primary one; the extended tooltips add what a
// point of each is worth.

#include <array>
#include <cstdint>
#include <string>

#include "base/real.h"
#include "ui/frames/text_frame.h"
#include "ui/game/selection/stat_frames.h"

namespace tessera {

class Unit;

class HeroAttributeFrame final : public InfoStatFrame {
  public:
    static HeroAttributeFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using InfoStatFrame::InfoStatFrame;

    // The icon and the three attribute texts are required.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // Shown, with the attributes of the unit's hero ability.
    void Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra);

    // Attribute 1 first, attribute 2 second, attribute 3 third.
    TextFrame* attributeText(int index) const { return attributeTexts_[static_cast<std::size_t>(index)]; }

  private:
    ~HeroAttributeFrame() override = default;
    std::array<TextFrame*, 3> attributeTexts_{};
};

// The attribute a primary-attribute code names (1 the first, 3 the second, 2 the third); -1 for
// any other code.
int PrimaryAttributeIndex(std::int32_t primaryCode);
// The attribute's text: the total less the shown bonus, then the bonus of both records.
std::string AttributeValueText(std::int32_t total, std::int32_t shownBonus, std::int32_t bonusSum);
// A per-point worth: at most two decimals, without trailing zeros.
std::string FormatAttributeDetail(Real value);

}  // namespace tessera
