#pragma once
// "AAms" (below "AAsm"): a targeted spell base that watches whether the spell could be cast right
// now and tells its subclasses each time the answer changes, so that they start or stop work that
// only makes sense while the spell is ready. Its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAAms : public AgentClass<AbilityAAms, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAms");
    static constexpr const char* kClassName = "AAms";
    static constexpr std::uint32_t kTargetKinds = 0x2100008;
    // Set while the last notice sent was the one of becoming ready; saved with the flag word, so a
    // loaded game sends no notice for the state it was saved in.
    static constexpr std::uint32_t kFlagReadyReported = 0x80000;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::uint32_t GetSecondOrderId() const override { return kNoOrderId; }
    std::uint32_t GetCastWordA() const override { return 0x6002; }
    std::uint32_t GetCastWordB() const override { return 0x7002; }

    // Ready: not disabled, not cooling down, and switched on or with autocast on.
    bool IsReadyNow() const;
    bool ReadyReported() const { return (flags & kFlagReadyReported) != 0; }
    // Sends at most one notice when readiness changed since the last one: 1 when it sent one. The
    // flag changes before the notice runs, so an evaluation from inside it sends nothing.
    std::int32_t UpdateReadyState();
    virtual void OnBecameReady() {}
    virtual void OnBecameUnready() {}

    // Every change of the disable count, the switch, autocast and the cooldown evaluates again,
    // after the base behaviour.
    void OnEnabled() override;
    void OnDisabled() override;
    void Activate() override;
    void Deactivate() override;
    void OnAutocastOn() override { UpdateReadyState(); }
    void OnAutocastOff() override { UpdateReadyState(); }
    void AbilityStartCooldown(Real time) override;
    void AbilityEndCooldown() override;
};

}  // namespace tessera
