#pragma once
// AreaRecord ("spla"): one weapon's area data (a word and five values), which other subsystems
// create through the class registry and fill themselves. The attack ability makes one for each
// weapon whose data names the targets of an area (the word) and keeps it by its handle; its five
// values are the full, medium and small radius and the medium and small factor.

#include <cstdint>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/typed_ref.h"

namespace tessera {

inline constexpr TypeCode kAreaRecordCode = CodeFromString("spla");

class AreaRecord : public AgentClass<AreaRecord, Agent> {
  public:
    static constexpr TypeCode kTypeCode = kAreaRecordCode;
    static constexpr const char* kClassName = "spla";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("areaWord", self.areaWord);
        v("areaFullRadius", self.areaReals[0]);
        v("areaMediumRadius", self.areaReals[1]);
        v("areaSmallRadius", self.areaReals[2]);
        v("areaMediumFactor", self.areaReals[3]);
        v("areaSmallFactor", self.areaReals[4]);
    }

    std::uint32_t areaWord = 0;
    RealMember areaReals[5];
};

// Accepts only "spla" agents and those below it.
using AreaRecordRef = TypedRef<kAreaRecordCode>;

}  // namespace tessera
