#pragma once
// "Amor" (below "AAsp"): its field block has 52 items for the whole object.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAmor : public AgentClass<AbilityAmor, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amor");
    static constexpr const char* kClassName = "Amor";
    static constexpr AbilityAnswers<1> kAnswers = {kNoOrderId};
    // While this flag is set the ability shows its alternate order.
    static constexpr std::uint32_t kFlagAlternate = 0x80;
    // A stored pair list longer than this (or than the current list, when there is one) fails
    // the load.
    static constexpr std::uint32_t kMaxPairsOnLoad = 0xFFFF0;

    struct Pair {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        bool operator==(const Pair&) const = default;
    };

    // The alternate order id while kFlagAlternate is set, else the base order id.
    std::uint32_t GetDisplayedOrderId() const {
        return (flags & kFlagAlternate) != 0 ? GetAlternateOrderId() : GetOrderId();
    }

    // AAsp's state, then the timers, words and Reals below in declaration order with the pair
    // list (count, then two words an entry) ahead of realF and realG.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("valueA", self.valueA);
        v("valueB", self.valueB);
        v("wordH", self.wordH);
        v("wordI", self.wordI);
    }

    TimerMember timerA;
    TimerMember timerB;
    TimerMember timerC;
    std::uint32_t wordA = 0;
    std::uint32_t wordB = 0;
    std::uint32_t wordC = 0;
    std::uint32_t wordD = 0;
    std::uint32_t wordE = 0;
    Real realA = kRealZero;
    std::uint32_t wordF = 0;
    Real realB = kRealZero;
    Real realC = kRealZero;
    Real realD = kRealZero;
    std::uint32_t wordG = 0;
    Real realE = kRealZero;
    // Set first by the class's users; zero until then so that two runs save the same bytes.
    Real realF = kRealZero;
    Real realG = kRealZero;
    std::vector<Pair> pairList;
    RealMember valueA;
    RealMember valueB;
    std::uint32_t wordH = 0;
    std::uint32_t wordI = 0;
};

}  // namespace tessera
