/*
 * Turns changes of enabling, switching, autocast and cooldown into alternating ready and unready
 * notices. The overrides here let the base act first and evaluate afterwards, since an earlier
 * evaluation would judge the old state. A flag bit remembers the last notice, so a change that
 * leaves the answer the same sends nothing.
 */
#include "sim/abilities/classes/abilities/ability_aams_ready_watch_spell_base.h"

#include "object/classes/class_binding.h"
#include "sim/units/abilities/ability_activation.h"

namespace tessera {

bool AbilityAAms::IsReadyNow() const {
    // Either switch bit is enough, but neither helps while the spell is disabled or cooling down.
    return disableCount <= 0 && (flags & kFlagCoolingDown) == 0 &&
           (flags & (kAbilityFlagActive | kAbilityFlagAutocast)) != 0;
}

std::int32_t AbilityAAms::UpdateReadyState() {
    const bool ready = IsReadyNow();
    if (ready && !ReadyReported()) {
        flags |= kFlagReadyReported;
        OnBecameReady();
        return 1;
    }
    if (!ready && ReadyReported()) {
        flags &= ~kFlagReadyReported;
        OnBecameUnready();
        return 1;
    }
    return 0;
}

void AbilityAAms::OnEnabled() {
    AbilityAAsm::OnEnabled();
    UpdateReadyState();
}

void AbilityAAms::OnDisabled() {
    AbilityAAsm::OnDisabled();
    UpdateReadyState();
}

void AbilityAAms::Activate() {
    AbilityAAsm::Activate();
    UpdateReadyState();
}

void AbilityAAms::Deactivate() {
    AbilityAAsm::Deactivate();
    UpdateReadyState();
}

void AbilityAAms::AbilityStartCooldown(const Real time) {
    AbilityAAsm::AbilityStartCooldown(time);
    UpdateReadyState();
}

void AbilityAAms::AbilityEndCooldown() {
    AbilityAAsm::AbilityEndCooldown();
    UpdateReadyState();
}

TESSERA_BIND_CLASS(AbilityAAms, "AAms")

}  // namespace tessera
