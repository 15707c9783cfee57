#pragma once
// "Atrg" (below "abil"): an invisible marker on a unit that the abilities of one player keep as
// the target of one order: one marker per (order id, player), counting its registrations, so
// that a caster can ask whether its player or an ally already aims that order at the unit. It
// lives while its count is above 0.
//
// Its state replaces the ability's: the game agent's, then order id, player and count; its dump
// lists the three after the ability's field block.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class TargetRegistration : public AgentClass<TargetRegistration, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Atrg");
    static constexpr const char* kClassName = "Atrg";

    void TargetRegistrationAttach(Unit& unit, std::uint32_t orderId, std::int32_t player);
    // The same order, and the same player or (allies) one allied with the stored player.
    bool Matches(std::uint32_t orderId, std::int32_t player, bool allies) const;
    void Increment() { ++count; }
    // The decrement from 1 takes the marker off its owner.
    void Decrement();

    void DumpFields(DumpSink& sink) const override;

    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.registeredOrderId);
        v(self.player);
        v(self.count);
    }

    std::uint32_t registeredOrderId = 0;
    std::int32_t player = 0;
    std::int32_t count = 0;
};

// The first marker of the unit's list that matches, or null.
TargetRegistration* FindTargetRegistration(const Unit& unit, std::uint32_t orderId, std::int32_t player,
                                           bool allies);
// One more registration of the player's: its own marker counts it, made at the first one.
void AddTargetRegistration(Unit& unit, std::uint32_t orderId, std::int32_t player);
// One registration fewer; a registration that does not exist is ignored.
void RemoveTargetRegistration(Unit& unit, std::uint32_t orderId, std::int32_t player);
// Whether the player or an ally has the unit registered for the order.
bool HasTargetRegistration(const Unit& unit, std::uint32_t orderId, std::int32_t player);

// The same markers as the spells name them: an ability's code stands for the order, and the
// caster's player for the player.
inline TargetRegistration* FindCasterEffect(const Unit& unit, std::uint32_t code, std::int32_t player) {
    return FindTargetRegistration(unit, code, player, false);
}
inline void AttachCasterEffect(Unit& unit, std::uint32_t code, std::int32_t player) {
    AddTargetRegistration(unit, code, player);
}
inline bool HasCasterEffect(const Unit& unit, std::uint32_t code, std::int32_t player) {
    return HasTargetRegistration(unit, code, player);
}

}  // namespace tessera
