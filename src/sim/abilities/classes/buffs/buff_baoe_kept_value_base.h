#pragma once
// "BAOE" (below "buff"): a timed buff that keeps a value for its children. It ends a hundredth of
// a second before the time it is given, so that the area that renews it at that period finds it
// gone and attaches it again. Field block: the buff's, then areaValue (45 items).

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBAOE : public AgentClass<BuffBAOE, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BAOE");
    static constexpr const char* kClassName = "BAOE";
    static constexpr Real kEarlyEnd = 0.01f;

    void AreaBuffAttach(Unit& target, Real duration, Real value);
    // A longer remaining time than it has (less the early end) grows to it.
    void AreaBuffChangeExpiry(Real duration);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("areaValue", self.areaValue);
    }

    RealMember areaValue;
};

}  // namespace tessera
