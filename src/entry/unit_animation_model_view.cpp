/*
 * Plays units' animation tokens on their model instances and ties the instances' properties to
 * callbacks bound per unit. A Bind call stores the callback in bound_ and gives the instance a
 * getter whose data pointer is the unit's packed handle; when the getter runs, BoundUnit unpacks
 * the handle, resolves the unit and finds the callback through the installed view. Walk tags are
 * kept apart, in one model shared by the whole program, and join the tokens at the next
 * PlayAnimation. Entries in both stores can outlive their unit, until ClearBindings and
 * ForgetUnitAnimationModels empty them.
 */
#include "entry/unit_animation_model_view.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "model/property_host.h"
#include "model/scene_model_instance.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_decals.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

// Null both for a unit without a model and for one whose model is of another class, so callers
// need only one test.
SceneModelInstance* InstanceOf(const Unit& unit) {
    return dynamic_cast<SceneModelInstance*>(unit.GetModel());
}

// The request flags the caller may give (the model considers no others).
constexpr std::uint32_t kRequestFlagMask = 0xFFFFFFu;

class UnitAnimationModel final : public UnitDeathModel {
  public:
    Real PlayAnimation(Unit& unit, const std::int32_t kind, const std::int32_t a,
                       const std::int32_t b) override {
        SceneModelInstance* const instance = InstanceOf(unit);
        if (instance == nullptr) return Real(0);
        // The kind stands in the main entry of the unit's tags; the unit's own list stays as it
        // is, so what the view plays never changes the unit.
        std::array<std::uint32_t, Unit::kAnimTagCapacity + 1> tokens{};
        // At least 1, since entry 0 holds the kind even when the unit has no tags; at most the
        // capacity, which leaves the array's extra entry free for the walk tag.
        std::int32_t count = std::clamp(unit.animTagCount, 1, Unit::kAnimTagCapacity);
        tokens[0] = static_cast<std::uint32_t>(kind);
        for (std::int32_t i = 1; i < count; ++i)
            tokens[static_cast<std::size_t>(i)] = unit.animTags[static_cast<std::size_t>(i)];
        // Added only when the unit's own tags lack it: with three entries and a new walk tag the
        // count becomes 4. The search starts at entry 1, so a kind of equal value does not count
        // as the tag.
        const std::uint32_t walkTag = ViewWalkTag(unit);
        if (walkTag != 0 &&
            std::find(tokens.begin() + 1, tokens.begin() + count, walkTag) == tokens.begin() + count)
            tokens[static_cast<std::size_t>(count++)] = walkTag;
        return PlayTokensForLength(*instance, tokens.data(), count, static_cast<std::uint32_t>(a), b);
    }

    // Answers whether the tag changed: from none to 5 is true, 5 again is false, 5 to 0 is true.
    // It does not replay anything; a caller that wants the new tag seen must play the animation
    // again.
    bool SetViewWalkTag(Unit& unit, const std::uint32_t tag) override {
        const auto found = walkTags_.find(unit.Handle());
        // Read before the erase below, which makes the iterator invalid.
        const std::uint32_t before = found != walkTags_.end() ? found->second : 0;
        if (tag == 0) {
            if (found != walkTags_.end()) walkTags_.erase(found);
        } else {
            walkTags_[unit.Handle()] = tag;
        }
        return before != tag;
    }

    void Forget() { walkTags_.clear(); }

  private:
    // 0 stands for no tag; SetViewWalkTag erases on 0, so a stored tag is never 0.
    std::uint32_t ViewWalkTag(const Unit& unit) const {
        const auto found = walkTags_.find(unit.Handle());
        return found != walkTags_.end() ? found->second : 0;
    }

    // Keyed by handle: an entry of a removed unit names nothing that a later unit resolves to.
    std::map<ObjectHandle, std::uint32_t> walkTags_;
};

UnitAnimationModel& AnimationModel() {
    static UnitAnimationModel model;
    return model;
}

// The callbacks of the installed view for the unit the data names; null when either is gone.
Unit* BoundUnit(const void* const data, const UnitBindingModelView::Callbacks*& callbacks) {
    const ObjectHandle handle = UnpackUnitHandle(data);
    Unit* const unit = AsUnit(ResolveHandle(handle));
    // The bindings are looked up in the view installed now, not in the one that made them; a view
    // of another class gives no callbacks.
    const auto* const view = dynamic_cast<const UnitBindingModelView*>(&UnitViewPort::Get());
    callbacks = view != nullptr ? view->Find(handle) : nullptr;
    // A unit returned here always comes with callbacks, so the getters test the unit first and
    // only then read a slot. The reverse does not hold: a removed unit may still have its entry.
    return callbacks != nullptr ? unit : nullptr;
}

void PositionProperty(void* const data, void* const value, float /*step*/) {
    const UnitBindingModelView::Callbacks* callbacks = nullptr;
    Unit* const unit = BoundUnit(data, callbacks);
    // Without a unit or callback the value is left as the instance passed it in.
    if (unit != nullptr && callbacks->position != nullptr)
        *static_cast<Vector3*>(value) = callbacks->position(*unit);
}

void OrientationProperty(void* const data, void* const value, float /*step*/) {
    const UnitBindingModelView::Callbacks* callbacks = nullptr;
    const Unit* const unit = BoundUnit(data, callbacks);
    if (unit == nullptr || callbacks->orientation == nullptr) return;
    // Both are the three axes as rows of nine floats.
    *static_cast<Matrix3*>(value) = callbacks->orientation(*unit);
}

// The token property tells of the instance's current first token: the kind it plays.
void ChoiceProperty(void* const data, void* const value, float /*step*/) {
    const UnitBindingModelView::Callbacks* callbacks = nullptr;
    Unit* const unit = BoundUnit(data, callbacks);
    // Here the value is an input: it is read and handed to the callback, not written.
    if (unit != nullptr && callbacks->choice != nullptr)
        callbacks->choice(*unit, static_cast<std::int32_t>(*static_cast<const std::uint32_t*>(value)));
}

// The model's own movement speed: that of the sequence it plays.
float ModelMoveSpeed(const SceneModelInstance& instance) {
    const Model* const model = instance.GetModel();
    const std::int16_t sequence = instance.GetCurrentSequence();
    // The index must lie within the list: with four sequences 0 to 3 are valid, and -1 or 4 gives
    // a speed of 0.
    if (model == nullptr || !model->extent || sequence < 0 ||
        static_cast<std::size_t>(sequence) >= model->extent->sequences.size())
        return 0.0f;
    return model->extent->sequences[static_cast<std::size_t>(sequence)].moveSpeed;
}

void ScaleProperty(void* const data, void* const value, float /*step*/) {
    const UnitBindingModelView::Callbacks* callbacks = nullptr;
    const Unit* const unit = BoundUnit(data, callbacks);
    if (unit == nullptr || callbacks->scale == nullptr) return;
    const SceneModelInstance* const instance = InstanceOf(*unit);
    if (instance == nullptr) return;
    *static_cast<float*>(value) =
        callbacks->scale(*unit, instance->GetAnimationToken(), ModelMoveSpeed(*instance));
}

void ModelScaleProperty(void* const data, void* const value, float /*step*/) {
    const UnitBindingModelView::Callbacks* callbacks = nullptr;
    const Unit* const unit = BoundUnit(data, callbacks);
    if (unit != nullptr && callbacks->modelScale != nullptr)
        *static_cast<float*>(value) = callbacks->modelScale(*unit);
}

}  // namespace

Real PlayTokensForLength(SceneModelInstance& instance, const std::uint32_t* const tokens,
                         const std::int32_t count, const std::uint32_t a, const std::int32_t b) {
    // Keeps the low 24 bits, so 0x01000002 becomes 0x2. The queue flag is added after the mask and
    // so does not depend on it.
    std::uint32_t flags = a & kRequestFlagMask;
    if (b == 0) flags |= kAnimQueueIfEnds;
    // The answer is the best candidate's length: the pick among equals draws from the view's
    // stream, which differs between machines.
    const float length = instance.SequenceLength(instance.BestSequence(tokens, count, flags));
    instance.PlayAnimationTokens(tokens, count, flags);
    return Real(length);
}

// The index takes the high half and the serial the low half: index 5 and serial 7 give
// 0x0000000500000007. The result is a number in a pointer's shape and must not be dereferenced; it
// needs pointers of 64 bits to keep the index.
void* PackUnitHandle(const ObjectHandle handle) {
    // Each half goes through an unsigned 32-bit type first; a negative serial widened directly
    // would fill the index half with ones.
    const std::uint64_t word = (std::uint64_t{static_cast<std::uint32_t>(handle.index)} << 32) |
                               static_cast<std::uint32_t>(handle.serial);
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(word));
}

ObjectHandle UnpackUnitHandle(const void* const data) {
    const auto word = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data));
    return {static_cast<std::int32_t>(word >> 32), static_cast<std::int32_t>(word & 0xFFFFFFFFu)};
}

namespace {

// Binds (or, for a null callback, unbinds) one property of the unit's instance.
template <typename Callback>
void Bind(std::map<ObjectHandle, UnitBindingModelView::Callbacks>& bound, Unit& unit,
          Callback UnitBindingModelView::Callbacks::*slot, const Callback callback, const int property,
          const PropertyGetter getter) {
    SceneModelInstance* const instance = InstanceOf(unit);
    // Nothing is stored without an instance, so a callback given before the unit has its model is
    // not picked up later.
    if (instance == nullptr) return;
    // Only this slot changes; the unit's other callbacks stay. A null callback clears the slot but
    // leaves the entry in the map.
    bound[unit.Handle()].*slot = callback;
    instance->BindProperty(property, callback != nullptr ? getter : nullptr, PackUnitHandle(unit.Handle()),
                           0.0f);
}

}  // namespace

void UnitBindingModelView::SetDecalFlag(const std::int32_t decalIndex, const bool on) {
    if (Terrain* const world = GetWorld()) world->Decals().SetDecalFlag(decalIndex, kDecalDrawnThisFrame, on);
}

// In this and the four binders below, slot, property and getter belong together: the getter reads
// that slot and treats the value as that property's type.
void UnitBindingModelView::BindPosition(Unit& unit, const PositionGetter getter) {
    Bind(bound_, unit, &Callbacks::position, getter, kInstancePositionProperty, &PositionProperty);
}

void UnitBindingModelView::BindOrientation(Unit& unit, const OrientationGetter getter) {
    Bind(bound_, unit, &Callbacks::orientation, getter, kInstanceRotationProperty, &OrientationProperty);
}

void UnitBindingModelView::BindAnimationChoice(Unit& unit, const AnimationChoice choice) {
    Bind(bound_, unit, &Callbacks::choice, choice, kInstanceTokenProperty, &ChoiceProperty);
}

void UnitBindingModelView::BindTimeScale(Unit& unit, const TimeScale scale) {
    Bind(bound_, unit, &Callbacks::scale, scale, kInstanceSpeedProperty, &ScaleProperty);
}

void UnitBindingModelView::BindModelScale(Unit& unit, const ModelScale scale) {
    Bind(bound_, unit, &Callbacks::modelScale, scale, kInstanceScaleProperty, &ModelScaleProperty);
}

// The pointer stays valid while other units are bound, as map nodes do not move; ClearBindings
// ends it.
const UnitBindingModelView::Callbacks* UnitBindingModelView::Find(const ObjectHandle unit) const {
    const auto found = bound_.find(unit);
    return found != bound_.end() ? &found->second : nullptr;
}

void UnitBindingModelView::ClearBindings() {
    for (const auto& [handle, callbacks] : bound_) {
        const Unit* const unit = AsUnit(ResolveHandle(handle));
        SceneModelInstance* const instance = unit != nullptr ? InstanceOf(*unit) : nullptr;
        // A removed unit gives no way to its instance. Getters still bound there find no unit and
        // do nothing.
        if (instance == nullptr) continue;
        // Names each property the binders above use, whether or not this unit bound it; a new
        // binder's property must be added here too.
        for (const int property : {kInstancePositionProperty, kInstanceRotationProperty,
                                   kInstanceTokenProperty, kInstanceSpeedProperty, kInstanceScaleProperty})
            instance->BindProperty(property, nullptr, nullptr, 0.0f);
    }
    bound_.clear();
}

UnitDeathModel& GetUnitAnimationModel() {
    return AnimationModel();
}

// Drops the walk tags alone; the property bindings belong to the view and go with its
// ClearBindings.
void ForgetUnitAnimationModels() {
    AnimationModel().Forget();
}

}  // namespace tessera
