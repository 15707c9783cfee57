// Bindings the build must refuse, one per value of CLASS_BINDING_CHECK; the class_binding_checks
// tests compile each and expect its static_assert. Check 0 is a binding that fits, so that the
// others fail for their own reason.

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"

namespace tessera {

#if CLASS_BINDING_CHECK == 1
// Reports another code than the one it is bound to.
class WrongCode : public AgentClass<WrongCode, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+ord");
    static constexpr const char* kClassName = "Order";
};
TESSERA_BIND_CLASS(WrongCode, "+otc")
#elif CLASS_BINDING_CHECK == 2
// "ord." stands below "+ord", but its type is written over VisibleAgent ("+q5i").
class WrongBase : public AgentClass<WrongBase, VisibleAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ord.");
    static constexpr const char* kClassName = "PointOrder";
};
TESSERA_BIND_CLASS(WrongBase, "ord.")
#elif CLASS_BINDING_CHECK == 3
// A code the class table does not have.
class Unknown : public AgentClass<Unknown, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Zzzz");
    static constexpr const char* kClassName = "Zzzz";
};
TESSERA_BIND_CLASS(Unknown, "Zzzz")
#else
class Fits : public AgentClass<Fits, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+ord");
    static constexpr const char* kClassName = "Order";
};
TESSERA_BIND_CLASS(Fits, "+ord")
#endif

}  // namespace tessera
