/*
 * Asks IsA about an object's type code and each table entry in turn, stopping at the first match.
 */
#include "sim/units/abilities/effect_class_list.h"

#include <array>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/type_registry.h"

namespace tessera {
namespace {

// The size is written out: one code too many does not compile, and a size raised without a code
// leaves a value-initialized entry that is probed too.
constexpr std::array<TypeCode, 13> kEffectClasses = {
    CodeFromString("AOcr"), CodeFromString("AIDB"), CodeFromString("Afrb"), CodeFromString("ANre"),
    CodeFromString("AIva"), CodeFromString("Bapl"), CodeFromString("BEah"), CodeFromString("BUav"),
    CodeFromString("BUfa"), CodeFromString("BNin"), CodeFromString("Blsh"), CodeFromString("Bpoi"),
    CodeFromString("Bstt"),
};

}  // namespace

bool IsInEffectClassList(const Agent& object) {
    const TypeCode code = object.GetTypeCode();
    for (const TypeCode effect : kEffectClasses) {
        if (IsA(code, effect)) return true;
    }
    return false;
}

}  // namespace tessera
