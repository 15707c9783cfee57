#pragma once
// Possession: "Apos" (below "AAsm") sends its caster as the missile "Mpos" (below "B-Mi") into a
// unit; when the missile arrives, the unit goes over to the caster's player, every player who had
// the caster selected has the unit selected instead, and the caster dies. A unit gone before the
// missile arrives changes hands with nobody, yet the caster still dies. The targets are those the
// other ownership spells take (TakeOverRefusal), and never an ally, a unit that possesses itself
// or a unit of the classification kept apart from possession.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class MissileMpos : public AgentClass<MissileMpos, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mpos");
    static constexpr const char* kClassName = "Mpos";
    // World units a second.
    static constexpr Real kSpeed = 900.0f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("newOwner", self.newOwner);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.reselect);
    }

    // From the caster into the target, for the player; selectors are the players (one bit each)
    // whose selection held the caster.
    void Launch(Unit& caster, Unit& target, std::int32_t player, std::uint32_t selectors);
    void MissileArrive() override;

    std::int32_t newOwner = 0;
    // Saved with the missile's state: who selects the unit taken.
    std::uint32_t reselect = 0;
};

class AbilityApos : public AgentClass<AbilityApos, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Apos");
    static constexpr const char* kClassName = "Apos";
    static constexpr std::uint32_t kOrderId = 0xD00E4;
    // Refusals: a point (it needs a unit); an ally; a unit possessing itself; a unit of the kept
    // classification; and the targeted base's answers it passes on as "needs a unit".
    static constexpr std::int32_t kStatusNeedsUnit = 109;
    static constexpr std::int32_t kStatusAlly = 121;
    static constexpr std::int32_t kStatusPossesses = 15;
    static constexpr std::int32_t kStatusKeptApart = 144;
    static constexpr std::int32_t kStatusPassedOn = 127;
    // A unit under this lock is an image: possessing it ends it.
    static constexpr std::uint32_t kUnitFlagImage = 0x40000000;
    // The caster, gone into its missile, is never taken by a hold.
    static constexpr std::uint32_t kUnitFlagNotTaken = 0x1000;
    // The classification bit of units possession leaves alone.
    static constexpr std::uint32_t kClassKeptApart = 0x10;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckPointOrderForm(std::uint32_t /*orderId*/, Real /*x*/, Real /*y*/) override {
        return kStatusNeedsUnit;
    }
    void SpellEffect() override;
};

}  // namespace tessera
