#pragma once

#include "base/type_code.h"
#include "object/classes/class_factory.h"

namespace tessera {

// Stands, in the class table, for a class that has no C++ type of its own yet.
struct Placeholder;

// A class without behaviour of its own: an object of its nearest implemented base that reports
// its own code and name, so its objects go back to its own pool; its field block is its base's.
// Traits gives kTypeCode and kClassName. Never a base: a class that derives from it gets a type
// of its own first.
template <typename Traits, typename Base>
class PlaceholderClass final : public AgentClass<PlaceholderClass<Traits, Base>, Base> {
  public:
    static constexpr TypeCode kTypeCode = Traits::kTypeCode;
    static constexpr const char* kClassName = Traits::kClassName;
};

}  // namespace tessera
