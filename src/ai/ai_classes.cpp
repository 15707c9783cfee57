// Names each binding by its declaration only, so that the list includes no class header.
#include "ai/ai_classes.h"

namespace tessera {

// In the order of the class table.
#define TESSERA_AI_CLASSES(X) \
    X(AIPlayer)               \
    X(UnitAIRecord)           \
    X(AITownSite)             \
    X(AINeutralCamp)          \
    X(AIGuardPost)            \
    X(AICaptain)              \
    X(AIThread)

TESSERA_AI_CLASSES(TESSERA_DECLARE_CLASS_BINDING)

ClassBindingList AIClassBindings() {
    static constexpr ClassBindingFunction kBindings[] = {TESSERA_AI_CLASSES(TESSERA_LIST_CLASS_BINDING)};
    return kBindings;
}

}  // namespace tessera
