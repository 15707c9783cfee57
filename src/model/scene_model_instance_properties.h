#pragma once
// The nine bindable properties of a full model instance. Callers bind one to a getter (a unit
// binds its fading model's alpha to its fade, a frame its model's rotation to its own clock); the
// instance evaluates the bound ones before it advances or draws and takes their values as its own.
// A plain setter of the instance drops its property's binding.

#include "model/property_host.h"

namespace tessera {

enum InstanceProperty : int {
    kInstanceTimeProperty = 0,      // animation clock in seconds
    kInstancePositionProperty = 1,  // Vector3
    kInstanceScaleProperty = 2,     // float
    kInstanceAimPointProperty = 3,  // Vector3
    kInstanceRotationProperty = 4,  // Matrix3
    kInstanceColourProperty = 5,    // 0xAARRGGBB
    kInstanceAlphaProperty = 6,     // 0..255
    kInstanceSpeedProperty = 7,     // float
    kInstanceTokenProperty = 8,     // notified only: its getter hears of the token, nothing is stored
    kInstancePropertyCount = 9,
};

class InstanceProperties final : public PropertyHost {
  public:
    InstanceProperties();
    ~InstanceProperties() override = default;

    bool IsBound(int index) const;

    TimeNode time;
    Vector3Node position;
    FloatNode scale{1.0f};
    Vector3Node aimPoint;
    MatrixNode rotation;
    ColorNode colour{0xFFFFFFFFu};
    IntNode alpha{255};
    FloatNode speed{1.0f};
    IntNode token{-1};
};

}  // namespace tessera
