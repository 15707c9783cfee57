/*
 * Lets callers drive a full instance's properties through getters. The property host is made at
 * the first real binding, so an instance nobody binds carries none. Each update seeds the nodes
 * from the instance, runs the getters and then copies back the values of bound properties only.
 */
#include "model/scene_model_instance_properties.h"

#include <algorithm>

#include "model/scene_model_instance.h"

namespace tessera {

// Each node is attached under its enum index, which is the index callers bind with and IsBound
// looks up.
InstanceProperties::InstanceProperties() : PropertyHost(kInstancePropertyCount) {
    AttachProperty(time, kInstanceTimeProperty, kPropertyAlwaysListed, kPropertyFloat);
    AttachProperty(position, kInstancePositionProperty, 0, kPropertyVector3);
    AttachProperty(scale, kInstanceScaleProperty, 0, kPropertyFloat);
    AttachProperty(aimPoint, kInstanceAimPointProperty, 0, kPropertyVector3);
    AttachProperty(rotation, kInstanceRotationProperty, 0, kPropertyMatrix);
    AttachProperty(colour, kInstanceColourProperty, 0, kPropertyColor);
    AttachProperty(alpha, kInstanceAlphaProperty, 0, kPropertyInt);
    AttachProperty(speed, kInstanceSpeedProperty, 0, kPropertyFloat);
    AttachProperty(token, kInstanceTokenProperty, kPropertyNotifyOnly, kPropertyInt);
}

bool InstanceProperties::IsBound(const int index) const {
    const PropertyNode* const node = Node(index);
    return node != nullptr && node->binding().getter != nullptr;
}

// A plain instance or an index outside 0 to 8 is ignored. Unbinding before anything was bound
// returns early, so it does not create the host.
void SceneModelInstance::BindProperty(const int index, const PropertyGetter getter, void* const data,
                                      const float priority) {
    if (!IsFull() || index < 0 || index >= kInstancePropertyCount) return;
    if (!properties_) {
        if (getter == nullptr) return;
        properties_ = platform::objects::RefPtr<InstanceProperties>(new InstanceProperties());
    }
    properties_->BindProperty(index, getter, data, priority);
}

bool SceneModelInstance::IsPropertyBound(const int index) const {
    return properties_ && properties_->IsBound(index);
}

// The bound check also guarantees that properties_ exists before it is used.
void SceneModelInstance::DropBinding(const int index) {
    if (IsPropertyBound(index)) properties_->BindProperty(index, nullptr, nullptr, 0.0f);
}

void SceneModelInstance::UpdateProperties(const float step) {
    if (!properties_) return;
    InstanceProperties& p = *properties_;
    // Each node starts from the instance's own value, so a getter that leaves it keeps it.
    p.position.Set(position_);
    p.scale.Set(scale_);
    p.aimPoint.Set(aimPoint_);
    p.colour.Set(colour_);
    p.alpha.Set(alpha_);
    p.speed.Set(speed_);
    // The token is handed over for its getter to see; no value is read back after the update.
    p.token.Set(static_cast<std::uint32_t>(animationToken_));
    p.Update(step);
    if (p.IsBound(kInstancePositionProperty)) position_ = p.position.value();
    if (p.IsBound(kInstanceScaleProperty)) scale_ = p.scale.value();
    if (p.IsBound(kInstanceAimPointProperty)) aimPoint_ = p.aimPoint.value();
    if (p.IsBound(kInstanceRotationProperty)) {
        const Matrix3& r = p.rotation.value();
        Matrix4 rotation = Matrix4::Identity();
        for (int row = 0; row < 3; ++row) {
            // Row 1, column 2 goes from r[5] to m[6]. The fourth row and column keep their
            // identity values, so the rotation carries no translation.
            for (int column = 0; column < 3; ++column) rotation.m[row * 4 + column] = r[row * 3 + column];
        }
        rotation_ = rotation;
    }
    // The flag is raised only by a real change, so a getter that repeats the same colour does not
    // mark it again at each update.
    if (p.IsBound(kInstanceColourProperty) && p.colour.value() != colour_) {
        colour_ = p.colour.value();
        colourChanged_ = true;
    }
    if (p.IsBound(kInstanceAlphaProperty)) {
        // Clamped while still signed: -5 becomes 0 and 300 becomes 255. Cast first, -5 would turn
        // into a huge unsigned value.
        const auto alpha = static_cast<std::uint32_t>(std::clamp(p.alpha.Get(), 0, 255));
        if (alpha != alpha_) {
            alpha_ = alpha;
            alphaChanged_ = true;
        }
    }
    if (p.IsBound(kInstanceSpeedProperty)) speed_ = p.speed.value();
}

}  // namespace tessera
