/*
 * Hangs effect models on a target's model or stands them at a point, and keeps what the local view
 * shows of detached ones. Set-up takes the model first, then stores the values, and for a widget
 * records target and tags before attaching. A detached effect keeps that target and those tags, so
 * UpdateEffectSeenMask can hang the model again later. Both view passes share viewMask: the first
 * adds player bits, the second keeps only its own bit there. The numbering methods pass a running
 * number up and down the class chain, so their order is part of the result.
 */
#include "sim/units/visuals/effect_objects.h"

#include <algorithm>
#include <bit>

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/records/record_services.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {

// The installed handler is asked first, and an event it takes never reaches the parent class.
void EffectObject::DeliverEvent(platform::objects::Event& event) {
    if (EffectEventPort::Get().TakeEvent(*this, event.code)) return;
    VisibleAgent::DeliverEvent(event);
}

// Only the handle part of the target changes; its extra value is put back as it was. With tags
// given, a count of 12 copies 10 and a count of -3 copies none. Null tags force the count to 0
// whatever was passed. Entries beyond the new count keep their old values, so readers must go by
// the count.
void SetEffectTarget(EffectObject& effect, const Agent* target, const std::uint32_t* tags,
                     const std::int32_t count) {
    effect.target.Set(target != nullptr ? GetAgentLink(target) : nullptr, effect.target.extra);
    std::int32_t copied = count < 0 ? 0 : count;
    if (copied > EffectObject::kMaxAttachTags) copied = EffectObject::kMaxAttachTags;
    if (tags == nullptr) copied = 0;
    effect.attachTags.count = copied;
    for (std::int32_t i = 0; i < copied; ++i) effect.attachTags[i] = tags[i];
}

// Target and tags stay recorded even when the answer is false.
bool AttachEffectToTarget(EffectObject& effect, const Agent* target, const std::uint32_t* tags,
                          std::int32_t count) {
    SetEffectTarget(effect, target, tags, count);
    if (target == nullptr || !GetRecordServices().AttachEffectModel(effect, *target)) return false;
    effect.flags |= EffectObject::kFlagAttached;
    return true;
}

void EffectObject::InitOnWidget(Agent& widget, const char* const art, const bool start,
                                const std::int32_t attachIndex, const std::uint32_t value,
                                const std::uint32_t* const names, const std::int32_t count) {
    const auto* const owned = dynamic_cast<const GameAgent*>(&widget);
    // The model has to be in place before AttachEffectToTarget hangs it. A widget that is not a
    // GameAgent has no owner to ask, so colour 0 is used.
    SetModelByPath(art, owned != nullptr ? owned->OwnerPlayerIndex() : 0);
    effectState = value;
    extraValues.count = 1;
    // Stored unsigned, so an index of -1 becomes 0xFFFFFFFF.
    extraValues[0] = static_cast<std::uint32_t>(attachIndex);
    AttachEffectToTarget(*this, &widget, names, count);
    if (!start) Hide();
}

// The target is looked up by handle because it may have gone first; a missing target, or one that
// is not a widget, is passed over.
void EffectObject::OnBeforeRemoval() {
    if (auto* const widget = dynamic_cast<Widget*>(ResolveHandle(target.Handle()))) widget->ResetModel();
    VisibleAgent::OnBeforeRemoval();
}

// The parent's set-up attaches the model and may set kFlagAttached, so letting go must come after
// it. Target and tags are left alone for the view pass, and an empty mask makes the first watched
// player count as new.
void DetachedModelEffect::InitOnWidget(Agent& widget, const char* const art, const bool start,
                                       const std::int32_t attachIndex, const std::uint32_t value,
                                       const std::uint32_t* const names, const std::int32_t count) {
    EffectObject::InitOnWidget(widget, art, start, attachIndex, value, names, count);
    GetRecordServices().DetachEffectModel(*this);
    flags &= ~kFlagAttached;
    viewMask = 0;
}

void PointEffect::InitAtPoint(const Vector3& at, const Real value, const char* const art, const bool start,
                              const std::uint32_t extra) {
    point = at;
    SetModelByPath(art, 0);
    // Without a model the point is still recorded, and the rest of the set-up goes on.
    if (ModelInstance* const shown = GetModel()) shown->SetPosition(at);
    effectState = std::bit_cast<std::uint32_t>(value);
    extraValues.count = 1;
    extraValues[0] = extra;
    if (!start) Hide();
}

// ListRefMembers and VisitRefMembers must give a member the same number: position takes the
// parent's result n, and n + 1 goes on to the next class.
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

// Starts from Agent's numbering rather than PointEffect's, which would already have registered
// position and so given it two numbers. If Agent answers 3, position is 3, sourcePoint is 4 and
// the result is 5.
std::int32_t TwoPointEffect::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterPositionMember(position, n, context, 0);
    RegisterPositionMember(sourcePoint, n + 1, context, 0);
    return n + 2;
}

std::int32_t TwoPointEffect::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(position, n, context);
    VisitRefMember(sourcePoint, n + 1, context);
    return n + 2;
}

void DetachedModelEffect::SaveState(platform::objects::MemoryStream& stream) {
    EffectObject::SaveState(stream);
    // LoadState reads this word at the same place, after the parent's state; dropping it on one
    // side alone would shift everything that follows in the stream.
    stream.WriteUInt16(0);
}

void DetachedModelEffect::LoadState(platform::objects::MemoryStream& stream) {
    EffectObject::LoadState(stream);
    // Read whatever happened before; the loaded model hangs on nothing, so the view starts over.
    stream.ReadUInt16();
    viewMask = 0;
}

void UpdateEffectSeenMask(DetachedModelEffect& effect, const std::uint16_t mask,
                          const std::uint16_t watchBits) {
    ModelInstance* const model = effect.GetModel();
    // Leaves before the mask changes, so a player who looks while there is no model still counts
    // as new later.
    if (model == nullptr) return;
    const std::uint16_t before = effect.viewMask;
    effect.viewMask = static_cast<std::uint16_t>(before | (mask & kPlayerBitsMask));
    // Goes on only for a watched player whose bit was not there before. With before 0x8, mask 0xA
    // and watchBits 0x2, the new bit is 0x2 and the model is hung; the same call again finds
    // nothing new.
    if ((effect.viewMask & ~before & watchBits) == 0) return;
    Agent* const target = ResolveHandle(effect.target.Handle());
    ModelInstance* parent = nullptr;
    if (const auto* const ghost = dynamic_cast<const WidgetGhost*>(target)) {
        parent = ghost->model.Get();
    } else if (const auto* const shown = dynamic_cast<const VisibleAgent*>(target)) {
        parent = shown->GetModel();
    }
    // The players are already in the mask here, so a sighting without a usable target is not tried
    // again for them.
    if (parent == nullptr) return;
    const std::int32_t count = std::clamp(effect.attachTags.count, 0, EffectObject::kMaxAttachTags);
    GetGhostViewServices().AttachModelToPoint(*parent, effect.attachTags.entries.data(), count, *model);
}

// Acts on changes only, with kLocalViewBit holding the last answer. With watchBits 0x2, a mask of
// 0x6 hides the model and sets the bit, a following 0x2 does nothing, and 0x4 shows the model
// again.
void UpdateEffectHiddenState(DetachedModelEffect& effect, const std::uint16_t mask,
                             const std::uint16_t watchBits) {
    const bool hidden = (mask & watchBits) != 0;
    if (hidden == ((effect.viewMask & kLocalViewBit) != 0)) return;
    if (ModelInstance* const model = effect.GetModel()) {
        model->SetHiddenSwitch(hidden);
        model->SetLightsEnabled(!hidden);
        model->SetEmittersEnabled(!hidden);
    }
    effect.viewMask =
        static_cast<std::uint16_t>((effect.viewMask & ~kLocalViewBit) | (hidden ? kLocalViewBit : 0));
}

// Each string repeats the kClassName and type code text of its class, so they have to change
// together.
TESSERA_BIND_CLASS(EffectObject, "+EIm")
TESSERA_BIND_CLASS(PointEffect, "+EIP")
TESSERA_BIND_CLASS(DetachedModelEffect, "+EIf")
TESSERA_BIND_CLASS(TwoPointEffect, "+ERs")

}  // namespace tessera
