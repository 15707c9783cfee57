#pragma once
// "Amor" (below "AAsp"): the base of the abilities that turn their owner into another unit type and
// back (a normal and an alternate form) over a timed change, during which its abilities are
// disabled; a hero keeps its hero state. Its field block has 52 items for the whole object.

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
    // A stored skill list longer than this (or than the current list, when there is one) fails
    // the load.
    static constexpr std::uint32_t kMaxLearnedSkillsOnLoad = 0xFFFF0;

    // A skill the hero had learned, by its code and level (counted from 1).
    struct LearnedSkill {
        std::uint32_t code = 0;
        std::uint32_t level = 0;
        bool operator==(const LearnedSkill&) const = default;
    };

    // The alternate order id while kFlagAlternate is set, else the base order id.
    std::uint32_t GetDisplayedOrderId() const {
        return (flags & kFlagAlternate) != 0 ? GetAlternateOrderId() : GetOrderId();
    }

    // AAsp's state, then the timers and the hero snapshot below in declaration order, with the
    // learned skills (count, then two words an entry) ahead of snapshotMaxLife and snapshotMaxMana.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("reservedValueA", self.reservedValueA);
        v("reservedValueB", self.reservedValueB);
        v("formA", self.formA);
        v("formB", self.formB);
    }

    // The change itself (0xD01C4), the time in the alternate form (0xD01DB), and the take-off or
    // landing between a form that walks and one that flies (0xD01DC, 0xD01DD).
    TimerMember morphTimer;
    TimerMember formTimer;
    TimerMember transitionTimer;
    // The hero's state carried across the change of unit type (the hero ability's snapshot).
    std::uint32_t snapshotExperience = 0;
    std::uint32_t snapshotLevel = 0;
    std::uint32_t snapshotSkillPoints = 0;
    std::uint32_t snapshotProperName = 0;
    std::uint32_t snapshotLifeBase = 0;
    Real snapshotLifePerLevel = kRealZero;
    std::uint32_t snapshotSpeedBase = 0;
    Real snapshotMoveSpeedBonus = kRealZero;
    Real snapshotAttackRateBonus = kRealZero;
    Real snapshotSpeedPerLevel = kRealZero;
    std::uint32_t snapshotManaBase = 0;
    Real snapshotManaPerLevel = kRealZero;
    // Set first by the class's users; zero until then so that two runs save the same bytes.
    Real snapshotMaxLife = kRealZero;
    Real snapshotMaxMana = kRealZero;
    std::vector<LearnedSkill> snapshotSkills;
    // Two values saved for the classes below; nothing here sets or reads them.
    RealMember reservedValueA;
    RealMember reservedValueB;
    // The unit types of the normal and the alternate form.
    std::uint32_t formA = 0;
    std::uint32_t formB = 0;
};

}  // namespace tessera
