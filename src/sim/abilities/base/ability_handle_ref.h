#pragma once
// A counted reference to another ability (the queue abilities keep two).

#include <cstdint>

#include "base/type_code.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// A counted reference to another ability (the queue abilities keep two).
class AbilityHandleRef : public HandleRef {};

}  // namespace tessera
