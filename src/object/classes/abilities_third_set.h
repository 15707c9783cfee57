#pragma once
// Ability classes of the third set that are neither buffs nor build, research or inventory
// abilities, and the sleep ability base "Asla" whose operations come with its subclass "ACsp".
// What they do in play belongs to the ability framework; here are their members, field blocks,
// states, the answers of their own small operations (kAnswers, in definition order) and the
// checks, data loads and area callbacks the object model holds for them. The services they call
// are in ability_services.h.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/ability_base.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_interface.h"
#include "object/classes/buff_base.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"

namespace tessera {

class AbilityDataRow;
class Unit;

// Check statuses of the mana and restoration items: the unit has nothing to gain.
inline constexpr std::int32_t kStatusManaFull = 24;
inline constexpr std::int32_t kStatusLifeAndManaFull = 25;

class AbilityAcri : public AgentClass<AbilityAcri, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acri");
    static constexpr const char* kClassName = "Acri";
    static constexpr AbilityAnswers<2> kAnswers = {0xD00DD, 0x100008};
};

class AbilityAlam : public AgentClass<AbilityAlam, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Alam");
    static constexpr const char* kClassName = "Alam";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00E9};

    // 2 for 0xD0002, 11 for 0xD0003, 0 for any other order.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override;
};

class AbilityAuns : public AgentClass<AbilityAuns, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Auns");
    static constexpr const char* kClassName = "Auns";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00F2};
};

class AbilityAUsl : public AgentClass<AbilityAUsl, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUsl");
    static constexpr const char* kClassName = "AUsl";
    static constexpr AbilityAnswers<1> kAnswers = {0xD0103};
};

// Gives every friendly unit around its owner a "Bdef" armor buff.
class AbilityAIda : public AgentClass<AbilityAIda, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIda");
    static constexpr const char* kClassName = "AIda";
    static constexpr AbilityAnswers<2> kAnswers = {0xD012D, 1};
    static constexpr TypeCode kBuffCode = CodeFromString("Bdef");

    // Per-level slot 2: the radius of the effect.
    Real GetEffectRadius() const { return LevelValue(2); }
    // Runs the unit search around the owner with OnUnitFound.
    void AreaEffect();
    // Refreshes the unit's "Bdef" or gives it a new one, unless one of its abilities takes the
    // order. Always 1 (go on).
    std::int32_t OnUnitFound(Unit& unit);
};

class AbilityAbar : public AgentClass<AbilityAbar, AbilityAAms> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abar");
    static constexpr const char* kClassName = "Abar";
    static constexpr AbilityAnswers<5> kAnswers = {1, 0xD00A8, 0xD00A9, 0xD00A7, 8};
};

class AbilityAIdm : public AgentClass<AbilityAIdm, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIdm");
    static constexpr const char* kClassName = "AIdm";
    static constexpr AbilityAnswers<2> kAnswers = {0xD012C, 0x1000004};

    Real GetLevelSlot1() const { return LevelValue(1); }
};

// The mana and restoration items. Each raises its unit's valueB while it is on the unit: the
// data load adds the value it read, the removal takes the same value off again.

// Column names of the values the data loads read.
struct ItemValueColumns {
    static constexpr const char* kAmount[3] = {"DataA1", "DataA2", "DataA3"};
    static constexpr const char* kSecond[3] = {"DataB1", "DataB2", "DataB3"};
    static constexpr const char* kAreaRadius[3] = {"Area1", "Area2", "Area3"};
};

class AbilityAIma : public AgentClass<AbilityAIma, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIma");
    static constexpr const char* kClassName = "AIma";
    static constexpr AbilityAnswers<3> kAnswers = {2, 0, 0xD0134};

    void LoadData(Unit& unit, const AbilityDataRow* row);
    void OnAbilityRemoved(const Agent& leaving);
    // Shows the effect on the owner and adds amount to its mana.
    void Use();
    // The framework's answer when the order is one of its own; else 0 while the owner's mana is
    // below its maximum, kStatusManaFull once it is not.
    std::int32_t CheckUse(std::uint32_t orderId);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("amount", self.amount);
    }

    RealMember amount;
};

class AbilityAImr : public AgentClass<AbilityAImr, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AImr");
    static constexpr const char* kClassName = "AImr";
    static constexpr AbilityAnswers<3> kAnswers = {0xD0135, 2, 0};

    void LoadData(Unit& unit, const AbilityDataRow* row);
    void OnAbilityRemoved(const Agent& leaving);
    // Runs the unit search around the owner within radius with OnUnitFound.
    void AreaEffect();
    // Adds amount to the mana of a unit that has mana at all. Always 1 (go on).
    std::int32_t OnUnitFound(Unit& unit);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("amount", self.amount);
        v("radius", self.radius);
    }

    RealMember amount;
    RealMember radius;
};

class AbilityAIre : public AgentClass<AbilityAIre, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIre");
    static constexpr const char* kClassName = "AIre";
    static constexpr AbilityAnswers<4> kAnswers = {2, 0, 1, 0xD0139};

    void LoadData(Unit& unit, const AbilityDataRow* row);
    void OnAbilityRemoved(const Agent& leaving);
    // Shows the effect on the owner, restores lifeAmount and adds manaAmount to its mana.
    void Use();
    // As AIma's, kStatusLifeAndManaFull only once both mana and life are full.
    std::int32_t CheckUse(std::uint32_t orderId);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("lifeAmount", self.lifeAmount);
        v("manaAmount", self.manaAmount);
    }

    RealMember lifeAmount;
    RealMember manaAmount;
};

class AbilityAIra : public AgentClass<AbilityAIra, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIra");
    static constexpr const char* kClassName = "AIra";
    static constexpr AbilityAnswers<4> kAnswers = {0xD013A, 2, 0, 1};

    void LoadData(Unit& unit, const AbilityDataRow* row);
    void OnAbilityRemoved(const Agent& leaving);
    void AreaEffect();
    // Shows the effect on the unit, restores lifeAmount and adds manaAmount to its mana. Always 1.
    std::int32_t OnUnitFound(Unit& unit);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("lifeAmount", self.lifeAmount);
        v("manaAmount", self.manaAmount);
        v("radius", self.radius);
    }

    RealMember lifeAmount;
    RealMember manaAmount;
    RealMember radius;
};

// The sleep ability base: puts its owner to sleep for sleepValue and wakes it when disturbed.
class AbilityAsla : public AgentClass<AbilityAsla, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asla");
    static constexpr const char* kClassName = "Asla";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    using EffectRef = TypedRef<EffectObject::kTypeCode>;

    // Wakes the owner unless it cannot react (paused, being changed, busy or shielded).
    void OnDisturbed();
    // Wakes the owner at once.
    void OnWoken();

    // GameAgent's state, sleepTimer's and repeatTimer's records, then sleepers (count, then each
    // effect's link index and serial, or -1, -1).
    void SaveState(platform::objects::MemoryStream& stream) override;
    // A sleeper whose stored handle names no effect object comes back empty.
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sleepValue", self.sleepValue);
    }

    RealMember sleepValue;
    // Runs for sleepValue once the owner falls asleep.
    TimerMember sleepTimer;
    TimerMember repeatTimer;
    // The sleep effects shown on the owner.
    std::vector<EffectRef> sleepers;
};

class AbilityACsp : public AgentClass<AbilityACsp, AbilityAsla> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACsp");
    static constexpr const char* kClassName = "ACsp";
    static constexpr AbilityAnswers<1> kAnswers = {1};
    // Set while the owner is asleep by this ability.
    static constexpr std::uint32_t kFlagAsleep = 0x100;

    // Clears kFlagAsleep and wakes the owner.
    void Wake();
    // Sets kFlagAsleep and puts the owner to sleep.
    void Sleep();
};

}  // namespace tessera
