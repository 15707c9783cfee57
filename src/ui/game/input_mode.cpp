/*
 * Counts each event the standard mode receives and reports it unused.
 */
#include "ui/game/input_mode.h"

namespace tessera {

int StandardInputMode::HandleEvent(platform::objects::Event& /*event*/) {
    ++eventsSeen_;
    return 0;
}

}  // namespace tessera
