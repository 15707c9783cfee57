#pragma once
// Visual effects on widgets and at points of the world: the creation functions that abilities,
// buffs, missiles and the unit code call. Each chooses the effect class, makes the effect through
// the type registry and hands it its starting values (effect_objects.h); the effect then lives
// by its own link. On a widget the effect hangs at an attachment point of the widget's model,
// found by its name tokens or given by index; a widget whose model-kind test answers yes gets an
// effect that is let go of its model once it is set up ("+EIf"), any other one that stays on it
// ("+EIm"). The forms ending in Ref hand the caller a reference to hold; the attached forms leave
// the effect hidden until the caller starts it.

#include <cstdint>

#include "base/real.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class EffectObject;
class PointEffect;
class Widget;

// Attachment index of none.
inline constexpr std::int32_t kNoAttachmentPoint = -1;

void CreateWidgetEffect(Widget& widget, const char* art, const std::uint32_t* names, std::int32_t count,
                        std::uint32_t value);
void CreateWidgetEffectAtIndex(Widget& widget, const char* art, std::int32_t index, std::uint32_t value,
                               const std::uint32_t* names, std::int32_t count);
platform::objects::RefPtr<EffectObject> CreateWidgetEffectRef(Widget& widget, const char* art,
                                                              const std::uint32_t* names, std::int32_t count,
                                                              std::uint32_t value);
platform::objects::RefPtr<EffectObject> CreateWidgetEffectAtIndexRef(Widget& widget, const char* art,
                                                                     std::int32_t index, std::uint32_t value,
                                                                     const std::uint32_t* names,
                                                                     std::int32_t count);
// Not started: hidden until the caller's Start.
platform::objects::RefPtr<EffectObject> CreateAttachedEffect(Widget& widget, const char* art,
                                                             const std::uint32_t* names, std::int32_t count,
                                                             std::uint32_t value);
platform::objects::RefPtr<EffectObject> CreateAttachedEffectAtIndex(Widget& widget, const char* art,
                                                                    std::int32_t index, std::uint32_t value,
                                                                    const std::uint32_t* names,
                                                                    std::int32_t count);
// Looks the attachment point up on the widget and hangs the existing effect there.
void AttachEffectToWidget(EffectObject& effect, Widget& widget, const std::uint32_t* names,
                          std::int32_t count);

// A "+EIP" effect at (x, y, z): started when start is set, made in the handle table's second array
// (placement -2) when inSecondArray is set. Null when none could be made.
PointEffect* CreatePointEffect(Real x, Real y, Real z, Real value, const char* art, bool start,
                               bool inSecondArray, std::uint32_t extra);
// The forms with fixed values: On the ground takes z from the ground under (x, y); the plain forms
// have flags (1, 0) and value 0, the B forms flags (0, 1).
PointEffect* CreatePointEffectOnGround(Real x, Real y, const char* art, std::uint32_t extra);
PointEffect* CreatePointEffectAt(Real x, Real y, Real z, const char* art, std::uint32_t extra);
PointEffect* CreatePointEffectOnGroundB(Real x, Real y, const char* art, std::uint32_t extra);
PointEffect* CreatePointEffectAtB(Real x, Real y, Real z, const char* art, std::uint32_t extra);
PointEffect* CreatePointEffectAtValueB(Real x, Real y, Real z, Real value, const char* art,
                                       std::uint32_t extra);

}  // namespace tessera
