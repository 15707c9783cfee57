#pragma once
// "Abli" (below the ability root): makes its owner a source of blight. As its data loads it makes a
// growing blight ("Xbli") at the owner's place, growing every dataA seconds by dataB up to the
// reach dataC, and starts its growth once the ability is usable; dataD not 0 keeps the ability
// when the blight is grown. Blight cleared over a source's grown disc comes back at once. Field block: the
// ability base, then the reach and the blight's handle.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class BlightSpreader;

class AbilityAbli : public AgentClass<AbilityAbli, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abli");
    static constexpr const char* kClassName = "Abli";
    // Flags: the growth was started; a start held back while the ability was disabled; the ability
    // stays once the blight is grown.
    static constexpr std::uint32_t kFlagGrowing = 0x80;
    static constexpr std::uint32_t kFlagHeldBack = 0x100;
    static constexpr std::uint32_t kFlagKeep = 0x200;
    // How far beyond the reach a start may be asked from.
    static constexpr Real kTriggerMargin = 256.0f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("blightRange", self.blightRange);
        v("blightEffect", self.blightEffect);
    }

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // Usable again: a start held back (or none made yet) is made now.
    void OnEnabled() override;
    // The blight goes with the ability.
    void OnRemoval() override;
    // Starts the growth, or grows it by a step when it grows already, when the owner stands
    // within the reach plus kTriggerMargin plus extra of the point.
    void BlightTrigger(Real x, Real y, Real extra);
    BlightSpreader* Blight() const;
    // Blight was cleared within the radius of the point: a source whose disc is grown paints it
    // again where the two meet, so that what it blights stays blighted while it stands (a disc
    // still growing paints itself whole at its next step).
    void RestoreBlight(Real x, Real y, Real radius);

    RealMember blightRange;
    AgentHandleField blightEffect;
};

// Every blight source is asked to paint its blight again after blight was cleared within the
// radius of the point.
void RestoreBlightSources(Real x, Real y, Real radius);

}  // namespace tessera
