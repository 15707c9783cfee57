#pragma once
// What an object data edit changed: the object type codes changed or added, then those removed.
// The sender fills it and every module window and layer hears it once.

#include <vector>

#include "base/type_code.h"

namespace tessera {

struct ObjectChangeList {
    std::vector<TypeCode> changed;
    std::vector<TypeCode> removed;
};

}  // namespace tessera
