#pragma once
// "Bsha" (below "Bdet"): a detection buff that also shares its unit with one player while it lasts:
// the player detects the unit and shares it from the attach until the removal.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBsha : public AgentClass<BuffBsha, BuffBdet> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bsha");
    static constexpr const char* kClassName = "Bsha";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
    // Set while the buff has given its player the detection and the share.
    static constexpr std::uint32_t kFlagSharing = 0x100;

    // Attached for the duration, its unit detected by and shared with the player.
    void ShareAttach(Unit& unit, std::int32_t player, Real duration);
    // The same without a time: it lasts until it is removed.
    void ShareAttachUntimed(Unit& unit, std::int32_t player);
    // The detection and the share it gave are taken back.
    void RemoveBuff() override;

  private:
    void GiveShare(Unit& unit, std::int32_t player);
};

}  // namespace tessera
