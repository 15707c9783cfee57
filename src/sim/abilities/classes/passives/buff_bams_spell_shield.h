#pragma once
// "Bams" (below "buff"): keeps other units' spells off its unit for a time; the dispels and
// banishings always pass.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBams : public AgentClass<BuffBams, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bams");
    static constexpr const char* kClassName = "Bams";

    // Attached for the lifetime; the unit's state change is announced as it is on removal, so
    // that those who aim at it look again.
    void BamsAttach(Unit& unit, Real lifetime);
    void OnBuffRemove() override;
    // kStatusSpellBlocked for a spell of another unit's except the passing ones, else 0.
    std::int32_t HandleOffer(std::uint32_t code, void* data) override;
};

}  // namespace tessera
