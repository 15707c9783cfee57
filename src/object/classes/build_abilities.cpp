/*
 * Ends an ability's research by handing it to the ability services.
 */
#include "object/classes/build_abilities.h"

#include "object/classes/ability_services.h"

namespace tessera {

void AbilityARes::StopResearch() {
    GetAbilityServices().EndResearch(*this, 1, nullptr);
}

}  // namespace tessera
