#pragma once
// "Binv" (below "buff"): fades its carrier out of sight for a time. Once the fade has completed the
// carrier's attack stops picking targets by itself, and the carrier's first attack or cast ends
// the buff; an attack or cast while it still fades changes nothing.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/owner_cast_listener.h"

namespace tessera {

class Unit;

class BuffBinv : public AgentClass<BuffBinv, Buff>, public OwnerCastListener {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Binv");
    static constexpr const char* kClassName = "Binv";
    // The fade is still running (from the attach to the carrier's fade-change notice).
    static constexpr std::uint32_t kFlagFading = 0x100;
    // A break lets the carrier fade back in over at most this long.
    static constexpr Real kBreakFadeTime = 0.5f;

    // Attached for the lifetime; the carrier starts to fade over the fade time (at once without
    // one, as when the buff is attached without the spell).
    void BinvAttach(Unit& unit, Real lifetime, Real fade);
    void OnBuffAttach() override;
    void BinvBreak();
    void BinvFadeComplete();
    // The carrier shows again, and its attack picks targets again when the fade had completed.
    void OnBuffRemove() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // The carrier swings at something.
    void OnUnitNotification(Agent* value) override;
    // The carrier cast a spell; a fade spell that renews this buff does not break it.
    void OnOwnerCast(Ability& spell) override;

    // The time the carrier takes to fade out; read only while the buff is attached.
    Real fadeTime = kRealZero;
};

}  // namespace tessera
