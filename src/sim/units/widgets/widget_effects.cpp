/*
 * Turns requests for effects into initialised effect objects made through CreateAgent. The widget
 * forms pass through MakeWidgetEffect, which settles the attachment index, picks the type code,
 * creates the effect and then initialises it. The point forms pass through CreatePointEffect,
 * which picks the handle array and initialises at a position; the functions around these two
 * mostly supply fixed arguments. AttachEffectToWidget stands apart, since it creates nothing and
 * gives an existing effect a new target. A creation that yields no object of the expected class
 * ends in a null result before any initialisation.
 */
#include "sim/units/widgets/widget_effects.h"

#include "base/vector3.h"
#include "object/object_creation.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/records/record_services.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

// Both codes must create classes derived from EffectObject, or the cast in MakeWidgetEffect leaves
// the caller with an empty reference.
constexpr TypeCode kAttachedEffectCode = CodeFromString("+EIm");
constexpr TypeCode kDetachedEffectCode = CodeFromString("+EIf");
// The ground under a point without deformations: those follow what the local player sees, and
// every participant must give an effect the same point.
// The placement words of point effects: the handle table's first or second array.
constexpr std::int32_t kFirstArray = -1;
constexpr std::int32_t kSecondArray = -2;

// The attachment index: the best match of the names when there are any, else the given index.
std::int32_t AttachmentIndex(const Widget& widget, const std::int32_t index, const std::uint32_t* const names,
                             const std::int32_t count) {
    // Names win over the index only when the pointer is set and the count is positive. Index 3
    // with two names gives whatever the lookup finds; index 3 with a count of 0 gives 3, even if
    // the names pointer is not null.
    if (names != nullptr && count > 0) return GetRecordServices().FindAttachmentPoint(widget, names, count);
    return index;
}

platform::objects::RefPtr<EffectObject> MakeWidgetEffect(Widget& widget, const char* const art,
                                                         const bool start, const std::int32_t index,
                                                         const std::uint32_t value,
                                                         const std::uint32_t* const names,
                                                         const std::int32_t count) {
    const std::int32_t at = AttachmentIndex(widget, index, names, count);
    // The class is fixed by the code at creation, so the widget has to be asked before the effect
    // exists.
    const TypeCode code = widget.ModelKindTest(1) != 0 ? kDetachedEffectCode : kAttachedEffectCode;
    auto* const effect = dynamic_cast<EffectObject*>(CreateAgent(code));
    // A dynamic_cast of null gives null, so this one test covers both a failed creation and an
    // object of another class.
    if (effect == nullptr) return {};
    // The reference is formed before InitOnWidget runs, so the effect is already held during its
    // set-up, and the same holder goes back to the caller.
    platform::objects::RefPtr<EffectObject> held(effect);
    effect->InitOnWidget(widget, art, start, at, value, names, count);
    return held;
}

}  // namespace

void CreateWidgetEffect(Widget& widget, const char* const art, const std::uint32_t* const names,
                        const std::int32_t count, const std::uint32_t value) {
    // The returned reference is a temporary that ends with this statement, so the caller can
    // neither hold the effect nor learn that none was made. Index 0 applies when there are no
    // names.
    MakeWidgetEffect(widget, art, true, 0, value, names, count);
}

// Here value comes before names, while CreateWidgetEffect takes it last. Index and value are
// neighbouring integers, so swapping them would still compile.
void CreateWidgetEffectAtIndex(Widget& widget, const char* const art, const std::int32_t index,
                               const std::uint32_t value, const std::uint32_t* const names,
                               const std::int32_t count) {
    MakeWidgetEffect(widget, art, true, index, value, names, count);
}

platform::objects::RefPtr<EffectObject> CreateWidgetEffectRef(Widget& widget, const char* const art,
                                                              const std::uint32_t* const names,
                                                              const std::int32_t count,
                                                              const std::uint32_t value) {
    return MakeWidgetEffect(widget, art, true, 0, value, names, count);
}

platform::objects::RefPtr<EffectObject> CreateWidgetEffectAtIndexRef(Widget& widget, const char* const art,
                                                                     const std::int32_t index,
                                                                     const std::uint32_t value,
                                                                     const std::uint32_t* const names,
                                                                     const std::int32_t count) {
    return MakeWidgetEffect(widget, art, true, index, value, names, count);
}

platform::objects::RefPtr<EffectObject> CreateAttachedEffect(Widget& widget, const char* const art,
                                                             const std::uint32_t* const names,
                                                             const std::int32_t count,
                                                             const std::uint32_t value) {
    // Passing false for start is the one difference from CreateWidgetEffectRef.
    return MakeWidgetEffect(widget, art, false, 0, value, names, count);
}

platform::objects::RefPtr<EffectObject> CreateAttachedEffectAtIndex(Widget& widget, const char* const art,
                                                                    const std::int32_t index,
                                                                    const std::uint32_t value,
                                                                    const std::uint32_t* const names,
                                                                    const std::int32_t count) {
    return MakeWidgetEffect(widget, art, false, index, value, names, count);
}

void AttachEffectToWidget(EffectObject& effect, Widget& widget, const std::uint32_t* const names,
                          const std::int32_t count) {
    // The attachment index becomes the single extra value, replacing the count the effect had
    // before.
    effect.extraValues.count = 1;
    // Without names the index falls back to 0. The cast keeps the bits, so an index of -1 would be
    // stored as 0xFFFFFFFF.
    effect.extraValues[0] = static_cast<std::uint32_t>(AttachmentIndex(widget, 0, names, count));
    // This call takes no index argument, so the index is placed in extraValues before it runs.
    AttachEffectToTarget(effect, &widget, names, count);
}

// Returns a plain pointer, unlike the widget forms, so the caller gets no counted reference with
// it.
PointEffect* CreatePointEffect(const Real x, const Real y, const Real z, const Real value,
                               const char* const art, const bool start, const bool inSecondArray,
                               const std::uint32_t extra) {
    // The array is chosen as part of creation; InitAtPoint is not told about it.
    auto* const effect =
        dynamic_cast<PointEffect*>(CreateAgent(kPointEffectCode, inSecondArray ? kSecondArray : kFirstArray));
    if (effect == nullptr) return nullptr;
    effect->InitAtPoint(Vector3{x, y, z}, value, art, start, extra);
    return effect;
}

PointEffect* CreatePointEffectOnGround(const Real x, const Real y, const char* const art,
                                       const std::uint32_t extra) {
    // The height is read once, at creation, and handed on as an ordinary z.
    return CreatePointEffect(x, y, GetSharedGroundHeight(x, y), 0, art, true, false, extra);
}

PointEffect* CreatePointEffectAt(const Real x, const Real y, const Real z, const char* const art,
                                 const std::uint32_t extra) {
    // The given z is used as it is, with no look at the ground, so the point may lie above or
    // below it.
    return CreatePointEffect(x, y, z, 0, art, true, false, extra);
}

PointEffect* CreatePointEffectOnGroundB(const Real x, const Real y, const char* const art,
                                        const std::uint32_t extra) {
    // The two flags are the reverse of CreatePointEffectOnGround: not started, and in the second
    // array.
    return CreatePointEffect(x, y, GetSharedGroundHeight(x, y), 0, art, false, true, extra);
}

PointEffect* CreatePointEffectAtB(const Real x, const Real y, const Real z, const char* const art,
                                  const std::uint32_t extra) {
    return CreatePointEffect(x, y, z, 0, art, false, true, extra);
}

PointEffect* CreatePointEffectAtValueB(const Real x, const Real y, const Real z, const Real value,
                                       const char* const art, const std::uint32_t extra) {
    // Of the fixed-flag forms, this is the one that lets the caller choose value; the others pass
    // 0.
    return CreatePointEffect(x, y, z, value, art, false, true, extra);
}

}  // namespace tessera
