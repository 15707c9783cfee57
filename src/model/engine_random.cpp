/*
 * Provides one shared generator, built with the default seed on first use.
 */
#include "model/engine_random.h"

namespace tessera {

FxRandom& GetFxRandom() {
    static FxRandom generator;
    return generator;
}

}  // namespace tessera
