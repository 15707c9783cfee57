#pragma once
// "AEme" (below "Amor"): a change into the alternate form for a per-level time. In that form the
// unit carries a "BEme" buff showing the time left, its maximum life is raised by a per-level
// amount, and three abilities of its own ("AEim", "AEmb", "AEev") are usable that the normal form
// holds disabled; the morph itself is then the one held.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_amor_morph_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAEme : public AgentClass<AbilityAEme, AbilityAmor> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEme");
    static constexpr const char* kClassName = "AEme";
    static constexpr std::uint32_t kOrderId = 0xD00D4;
    static constexpr AbilityAnswers<2> kAnswers = {kOrderId, 1};
    // The abilities only the alternate form may use.
    static constexpr TypeCode kFormBAbilities[3] = {CodeFromString("AEim"), CodeFromString("AEmb"),
                                                    CodeFromString("AEev")};

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The normal form holds the three disabled (and hidden) from the morph's joining the unit
    // until it goes.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnAdded() override;
    void OnRemoval() override;
    // The buff for the form's time (none without one, or on an image), and the life bonus.
    void OnEnterFormB() override;
    // The buff goes, and the life bonus given on entering (whatever the level is now).
    void OnLeaveFormB() override;
    void ApplyFormEnables(Unit& owner, bool on) override;
    // One of the three added (not as an item's) while the unit is in the alternate form is
    // usable at once; one added in the normal form is held as the others.
    void OnAbilityAdded(const Agent& ability) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("lifeBonus", self.lifeBonus);
    }

    // The maximum life given on entering the alternate form.
    RealMember lifeBonus;

  private:
    void HoldFormBAbilities(Unit& owner, bool hold);
    // Between the data load and the joining of the unit's list.
    bool holdsPending = false;
};

}  // namespace tessera
