/*
 * Takes an effect from its attachment to its removal with animations and one timer.
 * EffectAttachToHost sets the model, hangs the effect on its host and, unless it is to be kept,
 * has EffectScheduleEnd play birth and stand and start the timer. That timer's event leads to
 * EffectEnd, which plays death and uses the same timer for the removal. Local effects, known by
 * the top bit of their handle index, last as long as their animations; shared ones use set times,
 * so the lengths the view reports do not decide when they go.
 */
#include "sim/abilities/base/effect_life.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/game_constants.h"
#include "base/shared_constants.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/ability_names.h"
#include "sim/abilities/base/effect_life_view.h"
#include "sim/units/core/unit.h"
#include "sim/units/records/record_services.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {

namespace {

// The animation kinds of an effect's phases.
constexpr std::uint32_t kBirthAnimation = 0;
constexpr std::uint32_t kDeathAnimation = 1;
constexpr std::uint32_t kStandAnimation = 4;
constexpr std::uint32_t kSecondArrayBit = 0x80000000u;
// The model's request flag that queues an animation behind the one playing.
constexpr std::uint32_t kQueuedPlayFlag = 0x1;

bool IsLocalEffect(const EffectObject& effect) {
    // The index is made unsigned first, so that the test of its top bit is not a matter of sign.
    return (static_cast<std::uint32_t>(effect.Handle().index) & kSecondArrayBit) != 0;
}

bool IsLiveLink(const Agent* agent) {
    const AgentLink* const link = agent != nullptr ? GetAgentLink(agent) : nullptr;
    // Null, an agent without a link and an agent whose link is dead all count as not live.
    return link != nullptr && !link->IsDead();
}

bool IsNone(const Real value) {
    // Lengths this close to 0 count as no animation, which spares the callers an exact comparison
    // of floats.
    return std::fabs(value) < kOneThousandth;
}

Agent* Host(const EffectObject& effect) {
    // The host is looked up by its handle at each use, so callers have to be ready for null.
    return ResolveHandle(effect.target.Handle());
}

void RemoveEffect(EffectObject& effect) {
    // Cancelled first, so that the timer cannot fire for an effect that is being removed.
    effect.timer.Cancel();
    RemoveAgent(&effect);
}

class EffectLifeEvents final : public EffectEvents {
  public:
    // Every code counts as taken, whether or not EffectOnEvent acts on it.
    bool TakeEvent(EffectObject& effect, const std::uint32_t code) override {
        EffectOnEvent(effect, code);
        return true;
    }
};
EffectLifeEvents gEffectLifeEvents;

// The animation tokens the host's type gives its effects; none for a host that is not a unit.
const std::vector<TypeCode>* HostTypeTokens(const EffectObject& effect) {
    const Unit* const unit = AsUnit(Host(effect));
    const TypeUIRecord* const ui =
        unit != nullptr ? GetTypeUIRecord(static_cast<TypeCode>(unit->typeRecord)) : nullptr;
    return ui != nullptr ? &ui->extraTags : nullptr;
}

}  // namespace

Real EffectAnimationView::PlayTokens(EffectObject& effect, const std::uint32_t* const tokens,
                                     const std::int32_t count, const std::uint32_t a, const std::int32_t b) {
    // A b of 0 queues the animation, while another b leaves the flags as they came. The 0 returned
    // here reads as no length in IsNone, so timings fall back to their defaults unless another
    // view answers.
    effect.RequestAnimation(tokens, count, b == 0 ? a | kQueuedPlayFlag : a);
    return 0;
}

Real EffectPlayWithTokens(EffectObject& effect, const std::uint32_t animation, const std::uint32_t flags,
                          const std::int32_t b) {
    // The tokens go in by rank: the animation, then the effect's own tags, then those of the
    // host's type. When the array is full the rest are left out, so the host type's tokens are the
    // first to be lost.
    std::array<std::uint32_t, kEffectAnimationTokens> tokens{};
    std::size_t count = 0;
    tokens[count++] = animation;
    const auto& extra = effect.extraValues;
    // The stored count is clamped, so a negative or oversized one cannot lead the loop outside the
    // tag array.
    for (std::int32_t i = 0; i < std::clamp(extra.count, 0, extra.kCapacity) && count < tokens.size(); ++i)
        tokens[count++] = extra[i];
    if (const std::vector<TypeCode>* const typeTokens = HostTypeTokens(effect)) {
        for (const TypeCode token : *typeTokens) {
            if (count == tokens.size()) break;
            tokens[count++] = static_cast<std::uint32_t>(token);
        }
    }
    return EffectAnimationViewPort::Get().PlayTokens(effect, tokens.data(), static_cast<std::int32_t>(count),
                                                     flags, b);
}

Real EffectPlayWithTokensQueued(EffectObject& effect, const std::uint32_t animation,
                                const std::uint32_t flags, const std::int32_t b) {
    // The flag is set here because callers pass 1 for b, and for that PlayTokens adds no queue
    // flag of its own.
    return EffectPlayWithTokens(effect, animation, flags | kQueuedPlayFlag, b);
}

void EffectAttachToHost(EffectObject& effect, Agent* const host, const char* const art, const bool keep,
                        const std::uint32_t* const tokens, const std::int32_t count) {
    // A dead host is treated like no host: the effect is attached to null and its model is set for
    // player 0.
    Agent* const live = IsLiveLink(host) ? host : nullptr;
    const auto* const owned = dynamic_cast<const GameAgent*>(live);
    effect.SetModelByPath(art, owned != nullptr ? owned->OwnerPlayerIndex() : 0);
    // Cleared before EffectScheduleEnd, which plays with these tags; those of an earlier use would
    // otherwise pick the new animations.
    effect.extraValues.count = 0;
    AttachEffectToTarget(effect, live, tokens, count);
    EffectScheduleEnd(effect, keep);
}

void EffectSetHost(EffectObject& effect, Agent* const host, const std::uint32_t* const tokens,
                   const std::int32_t count) {
    SetEffectTarget(effect, IsLiveLink(host) ? host : nullptr, tokens, count);
}

void EffectReattach(EffectObject& effect) {
    // EffectDetach clears this flag, so an effect that was taken off its host is not hung back on
    // it.
    if ((effect.flags & EffectObject::kFlagAttached) == 0) return;
    const auto* const host = dynamic_cast<const VisibleAgent*>(Host(effect));
    ModelInstance* const parent = host != nullptr ? host->GetModel() : nullptr;
    ModelInstance* const model = effect.GetModel();
    if (parent == nullptr || model == nullptr) return;
    const std::int32_t count = std::clamp(effect.attachTags.count, 0, EffectObject::kMaxAttachTags);
    GetGhostViewServices().AttachModelToPoint(*parent, effect.attachTags.entries.data(), count, *model);
}

void EffectDetach(EffectObject& effect) {
    const auto* const host = dynamic_cast<const VisibleAgent*>(Host(effect));
    if (host != nullptr && host->GetModel() != nullptr) GetRecordServices().DetachEffectModel(effect);
    // The flag goes even when the host or its model is gone and there was nothing to detach.
    effect.flags &= ~EffectObject::kFlagAttached;
}

void EffectDetachAndStop(EffectObject& effect) {
    EffectDetach(effect);
    // With the timer cancelled, neither the birth end nor the removal event follows, so the effect
    // stays until other code ends it.
    effect.timer.Cancel();
}

void EffectScheduleEnd(EffectObject& effect, const bool keep) {
    // A kept effect gets neither the animations nor the timer from here, so its end is up to the
    // caller.
    if (keep) return;
    // With a birth of 0.5 seconds and a stand of 1, the stand is queued behind the birth and the
    // total is 1.5. Without a birth the stand starts at once and counts alone; without either,
    // kEmptyEffectBirthTime stands in.
    Real total = EffectPlayWithTokens(effect, kBirthAnimation, 0, 1);
    if (IsNone(total)) {
        total = EffectPlayWithTokens(effect, kStandAnimation, 0, 1);
    } else {
        total += EffectPlayWithTokensQueued(effect, kStandAnimation, 0, 1);
    }
    if (IsNone(total)) total = kEmptyEffectBirthTime;
    const bool local = IsLocalEffect(effect);
    // The total counts for local effects only. A shared effect takes the fixed time, since its end
    // must not depend on what a view reports.
    effect.timer.Start(local ? total : kSharedEffectBirthTime, kEffectBirthEndEvent, &effect, false, local);
}

void EffectEnd(EffectObject& effect) {
    // Requested before the split into local and shared, so that both kinds play their death; the
    // returned length matters to local ones only.
    const Real death = EffectPlayWithTokens(effect, kDeathAnimation, 0, 1);
    if (!IsLocalEffect(effect)) {
        const Real delay = GetGameConstReal(ability_names::kMiscSection, ability_names::kEffectDeathTimeKey);
        effect.timer.Start(delay, kEffectRemovalEvent, &effect, false, false);
        return;
    }
    if (IsNone(death)) {
        // Without a death animation a local effect is removed within this call, so a caller must
        // not use the effect after EffectEnd.
        RemoveEffect(effect);
        return;
    }
    effect.timer.Start(death, kEffectRemovalEvent, &effect, false, true);
}

// The two codes are the steps of the one timer, birth end first and then removal; for other codes
// the effect is left unchanged and the answer is false.
bool EffectOnEvent(EffectObject& effect, const std::uint32_t event) {
    if (event == kEffectBirthEndEvent) {
        EffectEnd(effect);
        return true;
    }
    if (event == kEffectRemovalEvent) {
        RemoveEffect(effect);
        return true;
    }
    return false;
}

void EffectAddTag(EffectObject& effect, const std::uint32_t tag) {
    auto& tags = effect.extraValues;
    // A full list drops the new tag without notice. Duplicates are not looked for, so the same tag
    // can be held twice.
    if (tags.count < 0 || tags.count >= tags.kCapacity) return;
    tags[tags.count++] = tag;
}

void EffectRemoveTag(EffectObject& effect, const std::uint32_t tag) {
    auto& tags = effect.extraValues;
    // Removes every copy of the tag by moving the last entry into the gap, so the order of the
    // tags is not kept. Walking down from the end means the moved entry was already checked:
    // removing 5 from 5, 7, 5 first gives 5, 7 and then 7.
    for (std::int32_t i = std::min(tags.count, tags.kCapacity); i-- > 0;) {
        if (tags[i] != tag) continue;
        tags[i] = tags[tags.count - 1];
        --tags.count;
    }
}

EffectEvents& EffectLifeEventHandlers() {
    return gEffectLifeEvents;
}

}  // namespace tessera
