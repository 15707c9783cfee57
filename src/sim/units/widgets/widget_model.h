#pragma once
// What the widget layer does with its model and its hits, for units, destructables and items
// alike: the model's light from the ground under it (shaded by its terrain height mark), the
// model's optional value, a hit that plays its impact sound and takes the life, and the size of
// the widget's selection circle. The light and the optional value are this machine's view.

#include "base/matrix4.h"
#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

class Widget;
struct DamageInfo;

// A model's rotation whose rows are its forward, left and up axes (the rest of the identity).
Matrix4 RotationOfAxes(const Vector3& forward, const Vector3& left, const Vector3& up);

// The ground light at the widget's point, shaded by its height mark when it has one, goes to the
// model (colour and alpha) when it differs from what the model shows; nothing without a model.
void UpdateWidgetModelLight(Widget& widget);
// The value clamped to 0 .. 1; one that is (nearly) 0 switches the model's optional value off.
void SetWidgetModelOptionalValue(Widget& widget, float value);
// The impact sound where the local player sees the widget, then the life goes down by the hit's
// amount; answers the change of life.
Real ApplyWidgetDamage(Widget& widget, const DamageInfo& damage);
// The type's interface scale x SelectionCircleScale x 2.
float GetWidgetSelectionSize(const Widget& widget);

}  // namespace tessera
