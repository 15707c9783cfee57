#include "sim/abilities/classes/two_listener_tracker.h"

#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/value_tracker.h"

namespace tessera {

TESSERA_BIND_CLASS(TwoListenerTracker, "Xdis")

}  // namespace tessera
