/*
 * Builds the model that marks a point order and works out where it stands, how it is turned, which
 * colour it has and how long it shows. Show takes heights from the ground object, stores the
 * result as state and then copies it to the model if there is one, so the state is right without a
 * model too. Update counts the shown time down and hides the model at its end. CreateModel has to
 * run before Show for anything to be drawn.
 */
#include "ui/game/world/rally_order_marks.h"

#include <cmath>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "base/shared_constants.h"
#include "object/classes/visible_model.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

constexpr const char* kModelKey = "OrderConfirmationModel";
constexpr const char* kConstantsSection = "Interface";
constexpr const char* kAttackColourKey = "ConfirmationAttackColor";
constexpr const char* kColourKey = "ConfirmationColor";
constexpr float kPlatformTurnDegrees = 270.0f;

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool Normalise(Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated test so that a NaN length fails as well as zero; v is then left as it
    // was.
    if (!(length > 0.0f)) return false;
    v = {v.x / length, v.y / length, v.z / length};
    return true;
}

}  // namespace

platform::objects::RefPtr<ModelInstance> MakeOrderMarkModel(const char* const key,
                                                            const std::int32_t colourPlayer) {
    const char* const path = GetIniRegistry().Lookup(key);
    if (path == nullptr || *path == '\0') return {};
    platform::objects::RefPtr<ModelInstance> model =
        GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    if (model == nullptr) return {};
    GetVisibleModelServices().LoadModelWithPlayerColour(*model, path, false, 0, colourPlayer);
    model->SetSharedAdvance(true);
    model->SetHiddenSwitch(true);
    return model;
}

float ConfirmationGround::Height(const float x, const float y, bool& onPlatform) const {
    std::int32_t platform = 0;
    const float height = GetGroundHeight(-1, &platform, x, y, 1);
    onPlatform = platform != 0;
    return height;
}

bool ConfirmationGround::WaterHeight(const float x, const float y, float& height) const {
    return WorldGetWaterHeight(Vector3{x, y, 0.0f}, height) != 0;
}

// Without a ground from outside, ground_ points at this object's own member. A ground passed in is
// only pointed to and has to outlive the mark.
OrderConfirmation::OrderConfirmation(const ConfirmationGround* const ground)
    : ground_(ground != nullptr ? ground : &ownGround_) {}

OrderConfirmation::~OrderConfirmation() = default;

// The new model starts hidden and takes no position, turn or colour from the stored state; the
// next Show sets them.
void OrderConfirmation::CreateModel() {
    model_ = MakeOrderMarkModel(kModelKey, 0);
}

void OrderConfirmation::ReleaseModel() {
    // Hidden before the reference is dropped, so an instance that another holder keeps alive does
    // not stay in view.
    if (model_ != nullptr) model_->SetHiddenSwitch(true);
    model_ = nullptr;
}

Matrix4 OrderConfirmation::SlopeRotation(const Vector3& a, const Vector3& b, const Vector3& c) {
    Matrix4 turn = Matrix4::Identity();
    // The order of the points decides which way the normal faces. With Show's samples its z is 32
    // * 16 + 16 * 32 = 1024 before scaling, so it points up; swapping b and c would turn it down.
    Vector3 normal = Cross({b.x - a.x, b.y - a.y, b.z - a.z}, {c.x - a.x, c.y - a.y, c.z - a.z});
    if (!Normalise(normal)) return turn;
    // On flat ground the normal is (0, 0, 1), side becomes (0, 1, 0) and ahead (1, 0, 0), which is
    // the identity. A normal along x leaves no side, and the identity is returned.
    Vector3 side = Cross(normal, {1.0f, 0.0f, 0.0f});
    if (!Normalise(side)) return turn;
    Vector3 ahead = Cross(side, normal);
    if (!Normalise(ahead)) return turn;
    turn.m[0] = ahead.x;
    turn.m[1] = ahead.y;
    turn.m[2] = ahead.z;
    turn.m[4] = side.x;
    turn.m[5] = side.y;
    turn.m[6] = side.z;
    turn.m[8] = normal.x;
    turn.m[9] = normal.y;
    turn.m[10] = normal.z;
    return turn;
}

void OrderConfirmation::Show(const float x, const float y, const OrderId order) {
    bool onPlatform = false;
    float z = ground_->Height(x, y, onPlatform);
    float water = 0.0f;
    // Off platforms the mark stands on the water; on one only when the platform is under water.
    if (ground_->WaterHeight(x, y, water) && (!onPlatform || !(z > water))) z = water;
    point_ = {x, y, z};
    // The flag stays set when the water replaced z, so a sunken platform's mark is turned upright
    // too.
    if (onPlatform) {
        MakeAxisRotation(rotation_, {0.0f, 1.0f, 0.0f}, kPlatformTurnDegrees * kPi / 180.0f, true);
    } else {
        bool ignored = false;
        const Vector3 a{x - kSlopeBack, y, ground_->Height(x - kSlopeBack, y, ignored)};
        const Vector3 b{x + kSlopeAside, y - kSlopeAside,
                        ground_->Height(x + kSlopeAside, y - kSlopeAside, ignored)};
        const Vector3 c{x + kSlopeAside, y + kSlopeAside,
                        ground_->Height(x + kSlopeAside, y + kSlopeAside, ignored)};
        rotation_ = SlopeRotation(a, b, c);
    }
    colour_ = GetGameConstColor(kConstantsSection, order == kAttackOrder ? kAttackColourKey : kColourKey);
    left_ = kShownSeconds;
    if (model_ != nullptr) {
        model_->SetPosition(point_);
        model_->SetRotation(rotation_);
        model_->SetColor(colour_);
        model_->SetHiddenSwitch(false);
    }
}

void OrderConfirmation::Update(const float seconds) {
    // Once the time is used up nothing more is subtracted and the model is not hidden again each
    // frame.
    if (left_ <= 0.0f) return;
    left_ -= seconds;
    if (left_ <= 0.0f && model_ != nullptr) model_->SetHiddenSwitch(true);
}

}  // namespace tessera
