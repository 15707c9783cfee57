#include "sim/abilities/classes/construction/ability_ares_research.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"

namespace tessera {

void AbilityARes::StopResearch() {
    GetAbilityServices().EndResearch(*this, 1, nullptr);
    researchCode = 0;
    researchWord = 0;
}

TESSERA_BIND_CLASS(AbilityARes, "ARes")

}  // namespace tessera
