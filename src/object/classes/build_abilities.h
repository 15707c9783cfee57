#pragma once
// The build, research and inventory abilities, and "ASnP", the other class built on the build
// base "ABbs". A unit keeps its five build abilities ("ABld" and below, one code per builder
// family) in dedicated slots. Building, researching and item handling belong to the ability
// framework; here are the classes' members, field blocks, the answers of their own small
// operations (kAnswers, in definition order) and their few operations. None of them saves more
// state than its base.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/ability_base.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_interface.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"

namespace tessera {

class AbilityASnP : public AgentClass<AbilityASnP, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ASnP");
    static constexpr const char* kClassName = "ASnP";
};

class AbilityABld : public AgentClass<AbilityABld, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABld");
    static constexpr const char* kClassName = "ABld";
    static constexpr AbilityAnswers<1> kAnswers = {0};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildWord1", self.buildWord1);
        v("buildWord2", self.buildWord2);
        v("buildWord3", self.buildWord3);
    }

    std::uint32_t buildWord1 = 0;
    std::uint32_t buildWord2 = 0;
    std::uint32_t buildWord3 = 0;
};

class AbilityANbu : public AgentClass<AbilityANbu, AbilityABld> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANbu");
    static constexpr const char* kClassName = "ANbu";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildTarget", self.buildTarget);
    }

    // The structure being built.
    AgentHandleField buildTarget;
};

class AbilityAHbu : public AgentClass<AbilityAHbu, AbilityABld> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHbu");
    static constexpr const char* kClassName = "AHbu";
    static constexpr AbilityAnswers<1> kAnswers = {0};
};

class AbilityAObu : public AgentClass<AbilityAObu, AbilityANbu> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AObu");
    static constexpr const char* kClassName = "AObu";
};

class AbilityAEbu : public AgentClass<AbilityAEbu, AbilityANbu> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEbu");
    static constexpr const char* kClassName = "AEbu";
};

class AbilityAUbu : public AgentClass<AbilityAUbu, AbilityABld> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUbu");
    static constexpr const char* kClassName = "AUbu";
    static constexpr AbilityAnswers<1> kAnswers = {0};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildTarget", self.buildTarget);
    }

    AgentHandleField buildTarget;
};

class AbilityARes : public AgentClass<AbilityARes, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ARes");
    static constexpr const char* kClassName = "ARes";

    bool IsResearching() const { return researchCode != 0; }
    // Ends the research as cancelled for the owner's player (the research words are cleared).
    void StopResearch();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("researchCode", self.researchCode);
        v("researchWord", self.researchWord);
    }

    // The upgrade being researched; 0 when none.
    std::uint32_t researchCode = 0;
    std::uint32_t researchWord = 0;
};

// The unit's six inventory slots.
class AbilityAInv : public AgentClass<AbilityAInv, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AInv");
    static constexpr const char* kClassName = "AInv";
    static constexpr AbilityAnswers<1> kAnswers = {4};
    static constexpr std::int32_t kSlots = 6;

    // 13 for 0xD0003, 0 for any other order.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override { return orderId == 0xD0003 ? 13 : 0; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("items", self.items);
        v("invWord1", self.invWord1);
        v("invWord2", self.invWord2);
    }

    // The item in each slot; (-1, -1) for an empty slot.
    CountedArray<AgentHandleField, kSlots> items;
    std::uint32_t invWord1 = 0;
    std::uint32_t invWord2 = 0;
};

}  // namespace tessera
