#include "game/player_requirements.h"

namespace tessera {

bool PlayerAllowsCode(const Player& /*player*/, TypeCode /*code*/) {
    return true;
}

RequirementsAnswer PlayerRequirementsMet(const Player& /*player*/, TypeCode /*code*/, std::int32_t /*level*/) {
    return {};
}

}  // namespace tessera
