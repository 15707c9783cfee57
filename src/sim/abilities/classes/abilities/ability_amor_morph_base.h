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

class AbilityDataRow;
class Unit;
struct HeroSnapshot;

class AbilityAmor : public AgentClass<AbilityAmor, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amor");
    static constexpr const char* kClassName = "Amor";
    static constexpr AbilityAnswers<1> kAnswers = {kNoOrderId};
    // While this flag is set the ability shows its alternate order (form B is current).
    static constexpr std::uint32_t kFlagAlternate = 0x80;
    // The change into form B, the change back, and the take-off and landing between a form that
    // walks and one that flies; any of the four: a change is in progress.
    static constexpr std::uint32_t kFlagToFormB = 0x8000;
    static constexpr std::uint32_t kFlagToFormA = 0x10000;
    static constexpr std::uint32_t kFlagTakeOff = 0x20000;
    static constexpr std::uint32_t kFlagLanding = 0x40000;
    static constexpr std::uint32_t kFlagsChanging = 0x78000;
    // The next change completes at once, without waiting or animating.
    static constexpr std::uint32_t kFlagInstant = 0x80000;
    // Form B's enabling is applied.
    static constexpr std::uint32_t kFlagFormBApplied = 0x100000;
    // Options of dataB: the form animation at the start of a landing or a take-off.
    static constexpr std::uint32_t kFlagAnimateLandingEarly = 0x400000;
    static constexpr std::uint32_t kFlagAnimateTakeOffEarly = 0x800000;
    static constexpr std::uint32_t kEventMorphDone = 0xD01C4;
    static constexpr std::uint32_t kEventFormEnds = 0xD01DB;
    static constexpr std::uint32_t kEventTakeOffDone = 0xD01DC;
    static constexpr std::uint32_t kEventLandingDone = 0xD01DD;
    static constexpr std::uint32_t kEventForcedBack = 0xD01A7;
    // The alternate order of the morphs that have no way back by order.
    static constexpr std::uint32_t kOneWayAlternateOrder = 0xD0142;
    // Answered to the orders a changing unit may not take.
    static constexpr std::int32_t kStatusChanging = 148;
    static constexpr std::uint32_t kOrdersRefusedWhileChanging[4] = {0xD006A, 0xD008A, 0xD00CB, 0xD00F3};
    // The second per-level text columns, beside dataA's (form A): form B's unit type.
    static constexpr const char* kFormBColumns[3] = {"formB1", "formB2", "formB3"};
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

    // --- The change of form. ---
    // The spell base's data load, the two forms, and a unit made in form B completes the change
    // into it at once.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // formA: the owner's type unless it is one of the row's two forms; formB: the row's second.
    virtual void LoadFormTypes(const AbilityDataRow& row);
    // Hooks of the classes below: after form B's enabling, while form A comes back, and the
    // enabling itself (on: entering form B).
    virtual void OnEnterFormB() {}
    virtual void OnLeaveFormB() {}
    virtual void ApplyFormEnables(Unit& /*owner*/, bool /*on*/) {}
    virtual void OnOwnerLeftPlay();
    virtual void OnOwnerForcedBack();
    // Cast without a target.
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    // In form B the way back is the order that casts the spell.
    std::uint32_t GetCastOrderId() const override { return GetDisplayedOrderId(); }
    // The cast: into form B from form A, back from form B.
    void SpellEffect() override;
    // kStatusChanging to the orders of kOrdersRefusedWhileChanging while a change runs on a live
    // owner whose spell could be paid and is not disabled; the spell base's answer otherwise.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;
    // While form B's enabling is applied, an attack, move or kept-type buff added to the owner
    // (as the new type brings its own) is enabled as those it replaces.
    void OnAbilityAdded(const Agent& ability) override;
    void OnAdded() override;

    void StartChangeToFormB();
    void StartChangeBack();
    void CompleteChange();
    bool IsChanging() const { return (flags & kFlagsChanging) != 0; }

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

  private:
    // Between the data load of a unit made in form B and its joining the unit's list.
    bool madeInFormB = false;

    void BeginChange();
    void SwapType(Unit& owner, TypeCode from, TypeCode to);
    void EnterFormB(Unit& owner);
    void RestoreFormA(Unit& owner);
    // The hero state into and out of the snapshot fields; a unit that is no hero (or an image)
    // keeps none.
    bool KeepsHeroState(const Unit& owner) const;
    void TakeHeroSnapshot(Unit& owner);
    void RestoreHeroSnapshot(Unit& owner);
    void ChangeKeptAbilities(Unit& owner, bool enable);
    void SetPlayingForm(Unit& owner, bool formB);
};

}  // namespace tessera
