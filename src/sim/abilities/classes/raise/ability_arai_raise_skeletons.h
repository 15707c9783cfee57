#pragma once
// "Arai" (below "AAat") and "Brai" (below "BTLF"): the raise cast on a corpse lying on the
// ground. The corpse goes and in its place stand the level's number (dataA) of skeleton warriors
// ("uske") of the caster's player, each for the level's time; when the player then holds more
// skeletons than the level allows (dataB; no limit at 0), those with the least time and life
// left die until the player is within it again.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/object_handle.h"
#include "object/timer.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class Unit;

class BuffBrai : public AgentClass<BuffBrai, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Brai");
    static constexpr const char* kClassName = "Brai";

    // The life ran out: the buff goes first, then its unit.
    void DeliverEvent(platform::objects::Event& event) override;
};

// A skeleton with its key: the more time and life it has left, the higher.
struct RaisedKey {
    ObjectHandle unit{};
    std::int32_t key = 0;
};

class AbilityArai : public AgentClass<AbilityArai, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arai");
    static constexpr const char* kClassName = "Arai";
    static constexpr std::uint32_t kCastOrderId = 0xD00E6;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD00E7;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD00E5;
    static constexpr TypeCode kRaisedType = CodeFromString("uske");
    static constexpr std::int32_t kStatusNoCorpse = 20;
    // The key of a skeleton without its timed life, before its life is added.
    static constexpr std::int32_t kUntimedKey = 500;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    // 0 for a corpse that lies on the ground in its decay and died outside a transport; 20
    // otherwise.
    std::int32_t CheckUnitTarget(Agent& target) override;
    static std::int32_t CorpseStatus(const Unit& unit);
    void SpellEffect() override;
    // The corpse leaves and the skeletons take its place; then the player's room is kept.
    void RaiseFromCorpse(Unit& corpse);
    // The level's limit minus the player's living skeletons; no limit leaves room for any number.
    std::int32_t RoomForRaised() const;
    // The player's living skeletons with their keys, highest first (ties: the higher handle
    // index first).
    static std::vector<RaisedKey> RankRaised(std::int32_t player);
    static std::int32_t KeyOf(const Unit& unit);
    // Kills the lowest of the player's skeletons until `count` have died or none is left.
    static void KillLowest(std::int32_t player, std::int32_t count);
    void OnDisabled() override;

    // The autocast base's state, then raiseTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.raiseTimer);
    }

    // The computer players' pace of their raises; nothing of this class starts it.
    TimerMember raiseTimer;
};

}  // namespace tessera
