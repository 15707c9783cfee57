/*
 * Attaches effect objects to a target agent, numbers their position members, and saves the short
 * value that ShortValueEffect adds. The list and visit overrides come in pairs: each asks its base
 * first and goes on from the number it returns, so both must give a member the same number. Saving
 * and loading pair up likewise, base state first.
 */
#include "sim/units/effect_objects.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/record_services.h"

namespace tessera {

bool AttachEffectToTarget(EffectObject& effect, const Agent* target, const std::uint32_t* tags,
                          std::int32_t count) {
    // The link is set before the model is tried, so the effect names its target even when
    // attaching fails. A null target clears the link, and the extra word is kept either way.
    effect.target.Set(target != nullptr ? GetAgentLink(target) : nullptr, effect.target.extra);
    std::int32_t copied = count < 0 ? 0 : count;
    if (copied > EffectObject::kMaxAttachTags) copied = EffectObject::kMaxAttachTags;
    // Without a tag array nothing is copied, whatever the count says.
    if (tags == nullptr) copied = 0;
    effect.attachTags.count = copied;
    for (std::int32_t i = 0; i < copied; ++i) effect.attachTags[i] = tags[i];
    if (target == nullptr || !GetRecordServices().AttachEffectModel(effect, *target)) return false;
    effect.flags |= EffectObject::kFlagAttached;
    return true;
}

std::int32_t PointEffect::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = EffectObject::ListRefMembers(context);
    RegisterPositionMember(position, n, context, 0);
    return n + 1;
}

std::int32_t PointEffect::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = EffectObject::VisitRefMembers(context);
    VisitRefMember(position, n, context);
    return n + 1;
}

std::int32_t TwoPointEffect::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterPositionMember(position, n, context, 0);
    // If Agent answers 3, position is member 3, sourcePoint is member 4 and the next free number
    // is 5.
    RegisterPositionMember(sourcePoint, n + 1, context, 0);
    return n + 2;
}

std::int32_t TwoPointEffect::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(position, n, context);
    VisitRefMember(sourcePoint, n + 1, context);
    return n + 2;
}

void ShortValueEffect::SaveState(platform::objects::MemoryStream& stream) {
    EffectObject::SaveState(stream);
    stream.WriteUInt16(effectShort);
}

void ShortValueEffect::LoadState(platform::objects::MemoryStream& stream) {
    EffectObject::LoadState(stream);
    // Read whatever happened before: a failed stream answers its zero value.
    effectShort = stream.ReadUInt16();
}

TESSERA_BIND_CLASS(EffectObject, "+EIm")
TESSERA_BIND_CLASS(PointEffect, "+EIP")
TESSERA_BIND_CLASS(ShortValueEffect, "+EIf")
TESSERA_BIND_CLASS(TwoPointEffect, "+ERs")

}  // namespace tessera
