#pragma once
// "Achb" (below "abil") and its kinds "Acha" and "Achl": an ability that waits until its owner's
// player may use it, then makes one change on its owner and goes. While it waits it hears the
// player's availability notice and its owner's changes of hands. "Achb" itself changes nothing,
// "Acha" turns its owner into the level's unit type, "Achl" hands that type to the owner's load
// ability and to its alarm (the one type its shelter then takes).

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAchb : public AgentClass<AbilityAchb, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Achb");
    static constexpr const char* kClassName = "Achb";
    static constexpr std::uint32_t kCheckEvent = 0xD01C1;
    static constexpr std::uint32_t kChangeEvent = 0xD01C4;
    static constexpr Real kStepDelay = 0.01f;

    // The level's type, then the check timer when the ability may be used at once, else the wait.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void AbilityLevelUp() override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;
    // The change itself: nothing here.
    virtual void PerformChange(Unit& /*owner*/) {}

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("targetType", self.targetType);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.checkTimer);
        v(self.changeTimer);
    }

    // The level's unit type from the data (0 for an empty cell).
    std::uint32_t targetType = 0;
    TimerMember checkTimer;
    TimerMember changeTimer;

  private:
    void ReadTargetType(const AbilityDataRow& row);
    // fromTimer: the check timer's try, which starts the wait when the check fails; the player's
    // notice leaves a failed wait as it is.
    void TryNow(bool fromTimer);
    // Listening to the owner's player's notice and to the owner's changes of hands.
    void Wait(Unit& owner, bool on);
};

class AbilityAcha : public AgentClass<AbilityAcha, AbilityAchb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acha");
    static constexpr const char* kClassName = "Acha";
    // The owner's second flag word keeps these bits through the change, with the count flag added.
    static constexpr std::uint32_t kKeptChangeFlags = 0x503;
    // The hero's state goes across the change.
    void PerformChange(Unit& owner) override;
};

class AbilityAchl : public AgentClass<AbilityAchl, AbilityAchb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Achl");
    static constexpr const char* kClassName = "Achl";
    // The owner's load ability ("Aloa" exactly) takes the type as the one it accepts, and so does
    // its alarm ("Abtl" exactly).
    void PerformChange(Unit& owner) override;
};

}  // namespace tessera
