#pragma once
// "ARes" (below "ABbs"): research: a building researches the next level of an upgrade, paying when
// it starts and crediting the level when the progress completes.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

namespace tessera {

class AbilityARes : public AgentClass<AbilityARes, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ARes");
    static constexpr const char* kClassName = "ARes";

    bool IsResearching() const { return researchCode != 0; }
    // Ends the research as cancelled for the owner's player (the research words are cleared).
    void StopResearch();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("researchCode", self.researchCode);
        v("researchWord", self.researchWord);
    }

    // The upgrade being researched; 0 when none.
    std::uint32_t researchCode = 0;
    std::uint32_t researchWord = 0;
};

}  // namespace tessera
