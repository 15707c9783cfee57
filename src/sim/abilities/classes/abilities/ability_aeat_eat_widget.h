#pragma once
// "Aeat" (below "AAsm"): a channelled ability that eats a target widget: the target's life goes to
// 0 at once, the owner's other abilities wait while the channel runs, and the owner gains life when
// it completes. Its three values come from the level-1 cells of its row: the life gained, then the
// cast point and the channel time.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAeat : public AgentClass<AbilityAeat, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aeat");
    static constexpr const char* kClassName = "Aeat";
    static constexpr std::uint32_t kOrderId = 0xD00B2;
    static constexpr std::uint32_t kTargetKinds = 0x2108008;
    // While set, the channel holds the owner's other abilities.
    static constexpr std::uint32_t kFlagEating = 0x80000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    bool AbilityCostCheck(bool* showAnyway) override;
    // The target's life goes; the owner's other abilities are held.
    void SpellEffect() override;
    // Every end of the channel lets them go again.
    void OnCastInterrupted() override;
    // A channel that ran its whole time feeds the owner.
    void AbilityCastEnded(bool reachedEnd) override;
    bool IsEating() const { return (flags & kFlagEating) != 0; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("eatValue", self.eatValue);
        v("eatCastPoint", self.eatCastPoint);
        v("eatChannelTime", self.eatChannelTime);
    }

    // The life the owner gains.
    RealMember eatValue;
    // The two cast delays the data gives, kept for the cost check to set again.
    RealMember eatCastPoint;
    RealMember eatChannelTime;

  private:
    void SetCastDelays();
};

}  // namespace tessera
