#pragma once
// The older name of a port (base/port.h), which the units code still uses.

#include "base/port.h"

namespace tessera {

template <typename Services>
using ServiceSlot = Port<Services>;

}  // namespace tessera
