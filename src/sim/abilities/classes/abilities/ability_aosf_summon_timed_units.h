#pragma once
// "AOsf" (below "AAsp"): a spell without a target that summons units of its level's type (dataA
// of the level) next to the caster, as many as the level's dataB, each living for the level's
// duration (and the spell's extra duration) under the buff "BOsf". A second cast first ends every
// unit of the one before.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAOsf : public AgentClass<AbilityAOsf, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOsf");
    static constexpr const char* kClassName = "AOsf";
    static constexpr AbilityAnswers<3> kAnswers = {0xD009E, 0x100001, 1};
    static constexpr std::int32_t kLevels = 3;
    static constexpr std::int32_t kCountSlot = 2;
    static constexpr std::int32_t kLifeSlot = 5;

    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
    std::uint32_t GetOrderTargetKinds() const override { return kAnswers[1]; }
    // The three levels' types are read with the rest of the row.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void SpellEffect() override;
    // The type of the current level; 0 for none.
    TypeCode SummonedType() const;
    // Every unit an earlier cast of this spell summoned dies.
    void EndEarlierSummons();

    // AAsp's state, then the levels' count and that many types.
    // A stored count above the current one (3 when it is 0) fails the stream, words untouched.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.summonedTypes);
    }

    CountedArray<std::uint32_t, kLevels> summonedTypes;
};

}  // namespace tessera
