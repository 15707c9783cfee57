#pragma once
// "BHds" (below "buff"): the shield buff of "AHds": it strips the owner's dispellable buffs when it
// arrives and holds one count of the owner's hide counter while it lasts.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBHds : public AgentClass<BuffBHds, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHds");
    static constexpr const char* kClassName = "BHds";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    // On the unit for the time: its magic buffs that may be dispelled go, and it is hidden once.
    void BHdsAttach(Unit& unit, Real duration);
    // The hide count the attach took is given back.
    void OnBuffRemove() override;
};

}  // namespace tessera
