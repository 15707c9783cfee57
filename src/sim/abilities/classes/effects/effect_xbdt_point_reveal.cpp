#include "sim/abilities/classes/effects/effect_xbdt_point_reveal.h"

#include <vector>

#include "object/agent_link.h"
#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_body.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

namespace {

// The effect's own art: the first of the second art list of its interface record, or none.
const char* RevealArt() {
    const AbilityUIRecord* const record = GetAbilityUIRecord(kSourcePointEffectCode);
    if (record == nullptr || record->textLists[1].empty()) return nullptr;
    const char* const art = record->textLists[1][0];
    return art != nullptr && art[0] != '\0' ? art : nullptr;
}

}  // namespace

void SourcePointEffect::RevealStart(const Real x, const Real y, const std::int32_t player, const Real radius,
                                    const Real duration) {
    InitAtPoint({x, y, 0}, kRealZero, RevealArt(), true, 0);
    if (position.ResolveBody() == nullptr) {
        TypeRegistry* const registry = GetTypeRegistry();
        if (registry != nullptr && registry->Engine() != nullptr)
            position.SetFromBody(CreatePathBody(*registry->Engine(), GetAgentLink(this), false));
    }
    position.SetPosition({x, y});
    xWord = static_cast<std::uint32_t>(player);
    timer.Start(duration + kEndMargin, kEndEvent, this, false, false);
    platform::objects::RefPtr<PositionListenerRef> made(new PositionListenerRef());
    if (RegisterPositionListener(*made, this, position, static_cast<std::int32_t>(kUnitInRangeEvent), nullptr,
                                 this, radius, 0) != nullptr)
        sourceRef = made;
}

void SourcePointEffect::RevealEnd() {
    if (!sourceRef) return;
    const platform::objects::RefPtr<Agent> keep(this);
    const platform::objects::RefPtr<PositionListenerRef> listener = sourceRef;
    sourceRef = nullptr;
    std::vector<TypedRef<CodeFromString("+aga")>> held;
    listener->CollectAgents(held);
    for (TypedRef<CodeFromString("+aga")>& entry : held) {
        Unit* const unit = AsUnit(entry.Get());
        if (unit == nullptr) continue;
        RemoveUnitDetection(*unit, static_cast<std::int32_t>(xWord));
        listener->DetachFrom(unit->position, this);
    }
    listener->UnregisterAll();
    timer.Cancel();
    if (ResolveHandle(Handle()) == this) RemoveAgent(this);
}

void SourcePointEffect::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kUnitInRangeEvent: {
            Unit* const unit = ReportedUnit(event);
            if (unit == nullptr || !sourceRef || sourceRef->ContainsRef(&unit->position)) return;
            CreateDetectionRecord(*unit, static_cast<std::int32_t>(xWord));
            sourceRef->AttachTo(unit->position, static_cast<std::int32_t>(kUnitOutOfRangeEvent), this);
            return;
        }
        case kUnitOutOfRangeEvent: {
            Unit* const unit = ReportedUnit(event);
            if (unit == nullptr || !sourceRef) return;
            RemoveUnitDetection(*unit, static_cast<std::int32_t>(xWord));
            sourceRef->DetachFrom(unit->position, this);
            return;
        }
        case kEndEvent:
            if (IsRevealing()) {
                RevealEnd();
                return;
            }
            PointEffect::DeliverEvent(event);
            return;
        default:
            PointEffect::DeliverEvent(event);
    }
}

void SourcePointEffect::DumpFields(DumpSink& sink) const {
    PointEffect::DumpFields(sink);
    DumpHandle(sink, "source", source.index, source.serial);
    DumpInt(sink, "xWord", static_cast<std::int32_t>(xWord));
}

bool CreateRevealEffect(const Real x, const Real y, const std::int32_t player, const Real radius,
                        const Real duration) {
    const platform::objects::RefPtr<Agent> made(CreateAgent(kSourcePointEffectCode));
    auto* const effect = dynamic_cast<SourcePointEffect*>(made.Get());
    if (effect == nullptr) return false;
    effect->RevealStart(x, y, player, radius, duration);
    return true;
}

TESSERA_BIND_CLASS(SourcePointEffect, "Xbdt")

}  // namespace tessera
