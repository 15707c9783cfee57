#pragma once
// Buff classes of the first set. They save and load as their bases do; what they do in play
// belongs to the ability framework.
//
// Field counts (whole object): Bvul 44, Bspe 46, Bmil 46, BHav 48.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_interface.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"

namespace tessera {

// Hides the unit it is attached to while attached (as every "BINV" buff).
class BuffBvul : public AgentClass<BuffBvul, BuffBINV> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bvul");
    static constexpr const char* kClassName = "Bvul";
};

class BuffBspe : public AgentClass<BuffBspe, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bspe");
    static constexpr const char* kClassName = "Bspe";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // Attaches the speed buff: target, speed, source, duration, extra value.
    void AttachSpeed(Agent& target, Real speed, Agent& source, Real duration, Real extra);
};

class BuffBmil : public AgentClass<BuffBmil, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bmil");
    static constexpr const char* kClassName = "Bmil";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleA", self.handleA);
    }

    AgentHandleField handleA;
};

class BuffBHav : public AgentClass<BuffBHav, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHav");
    static constexpr const char* kClassName = "BHav";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("realA", self.realA);
        v("realB", self.realB);
        v("wordA", self.wordA);
    }

    RealMember realA;
    RealMember realB;
    std::uint32_t wordA = 0;
};

}  // namespace tessera
