/*
 * Holds what to show (owner, target or fixed point, and two flag bits) apart from the two models
 * that show it, so the state works with either model absent. Show stores a new state and runs
 * Update, which asks RallyPlaces where things are, derives the flag's place and the line's turn,
 * and hands over to ApplyToModels. The flag may instead ride on the followed unit's model;
 * flagOnModel_ records that, and DetachFlag must run before the target or the flag model is
 * replaced. Once the bits are zero, Update does nothing until another Show.
 */
#include "ui/game/world/rally_display.h"

#include <cmath>

#include "base/game_constants.h"
#include "base/type_code.h"
#include "model/scene_model_instance.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/world/rally_order_marks.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

constexpr const char* kFlagModelKey = "RallyFlagModel";
constexpr const char* kLineModelKey = "RallyLineModel";
constexpr const char* kConstantsSection = "Interface";
// How far above a followed unit the flag stands.
constexpr const char* kFlagHeightKey = "RallyFlagHeight";
// The attachment points the flag looks for on a followed unit's model.
constexpr std::uint32_t kRallyPointTokens[] = {CodeFromString("spri"), CodeFromString("rall")};
constexpr std::uint32_t kOverheadTokens[] = {CodeFromString("over")};

}  // namespace

bool RallyPlaces::UnitPoint(const ObjectHandle& unit, Vector3& point) const {
    const Unit* const found = AsUnit(ResolveHandle(unit));
    if (found == nullptr || found->IsDead()) return false;
    point = GetUnitViewPosition(*found).point;
    return true;
}

float RallyPlaces::GroundHeight(const float x, const float y) const {
    std::int32_t onPlatform = 0;
    return GetGroundHeight(-1, &onPlatform, x, y, 1);
}

// The tokens are passed as a bare pointer, so the count has to match the length of the array
// chosen. Success also requires that the flag's parent is now this very model.
bool AttachRallyFlag(SceneModelInstance& model, ModelInstance& flag, const bool unitInPlay) {
    auto* const child = dynamic_cast<SceneModelInstance*>(&flag);
    if (child == nullptr) return false;
    const std::uint32_t* const tokens = unitInPlay ? kRallyPointTokens : kOverheadTokens;
    const std::int32_t count = unitInPlay ? 2 : 1;
    if (model.AttachToPoint(tokens, count, child, 0) == 0 || child->GetParentInstance() != &model)
        return false;
    // Placed at the point itself, upright.
    child->SetPosition(Vector3{});
    // Position and rotation now count from the attachment point; a world position left from before
    // would carry the flag away from it.
    child->SetRotation(Matrix4::Identity());
    return true;
}

bool RallyPlaces::AttachFlag(const ObjectHandle& unit, ModelInstance& flag) const {
    const Unit* const found = AsUnit(ResolveHandle(unit));
    if (found == nullptr || found->IsDead()) return false;
    auto* const model = dynamic_cast<SceneModelInstance*>(found->GetModel());
    return model != nullptr && AttachRallyFlag(*model, flag, IsUnitInPlay(*found, false));
}

void RallyPlaces::DetachFlag(ModelInstance& flag) const {
    if (auto* const child = dynamic_cast<SceneModelInstance*>(&flag)) SceneModelInstance::Detach(*child);
}

// Without places from the caller the pointer refers to this object's own member. Places that are
// passed in are not owned and must outlive the display.
RallyDisplay::RallyDisplay(const RallyPlaces* const places)
    : places_(places != nullptr ? places : &ownPlaces_) {}

RallyDisplay::~RallyDisplay() = default;

void RallyDisplay::CreateModels() {
    UseModels(MakeOrderMarkModel(kFlagModelKey, LocalPlayerIndex()),
              MakeOrderMarkModel(kLineModelKey, LocalPlayerIndex()));
}

void RallyDisplay::UseModels(platform::objects::RefPtr<ModelInstance> flag,
                             platform::objects::RefPtr<ModelInstance> line) {
    // The old flag has to come off its unit while flag_ still names it. A display that is running
    // carries over to the new models, with the flag placed rather than attached until the next
    // Show.
    ReleaseModels();
    flag_ = std::move(flag);
    line_ = std::move(line);
    ApplyToModels();
}

void RallyDisplay::ReleaseModels() {
    DetachFlag();
    // Hidden first, because dropping this reference would not hide a model that is still held
    // elsewhere.
    if (flag_ != nullptr) flag_->SetHiddenSwitch(true);
    if (line_ != nullptr) line_->SetHiddenSwitch(true);
    flag_ = nullptr;
    line_ = nullptr;
}

Matrix4 RallyDisplay::LineRotationTowards(const Vector3& offset) {
    Matrix4 turn = Matrix4::Identity();
    const float squared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    // The threshold applies to the squared length; written as a negation, the test also sends a
    // NaN offset to the identity.
    if (!(squared > kLineDirectionThreshold)) return turn;
    const float length = std::sqrt(squared);
    // Elements 0 to 2 are the x axis, 4 to 6 the y axis. For the offset (0, 200, 7) they become
    // about (0, 0.999, 0.035) and (-1, 0, 0), while z stays (0, 0, 1).
    turn.m[0] = offset.x / length;
    turn.m[1] = offset.y / length;
    turn.m[2] = offset.z / length;
    // (0, 0, 1) x offset: the horizontal perpendicular.
    const float across = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // A vertical offset has no horizontal perpendicular, so the y axis stays that of the identity.
    if (across > 0.0f) {
        turn.m[4] = -offset.y / across;
        turn.m[5] = offset.x / across;
        turn.m[6] = 0.0f;
    }
    return turn;
}

void RallyDisplay::Show(const ObjectHandle& owner, const ObjectHandle& target, const Vector3& point) {
    owner_ = owner;
    target_ = target;
    point_ = point;
    flags_ = kFlagShown | kLineShown;
    // Takes the flag off the previous unit before the new target is tried; flagOnModel_ is then
    // false unless AttachFlag succeeds.
    DetachFlag();
    if (!target.IsNone() && flag_ != nullptr) flagOnModel_ = places_->AttachFlag(target, *flag_);
    if (flag_ != nullptr) GetVisibleModelServices().ApplyPlayerColour(*flag_, LocalPlayerIndex(), false);
    if (line_ != nullptr) GetVisibleModelServices().ApplyPlayerColour(*line_, LocalPlayerIndex(), false);
    // May end the display at once, if the owner or the target is already gone.
    Update();
}

void RallyDisplay::ShowOnUnit(const ObjectHandle& owner, const ObjectHandle& target) {
    // The zero point is a filler: Update replaces it with the target's own point.
    Show(owner, target, Vector3{});
}

void RallyDisplay::ShowAtPoint(const ObjectHandle& owner, const Vector3& point) {
    Vector3 ground = point;
    // The caller's z is ignored in favour of the ground's height.
    ground.z = places_->GroundHeight(point.x, point.y);
    Show(owner, kNoHandle, ground);
}

// The flagOnModel_ test makes repeated calls harmless: each attachment is undone once.
void RallyDisplay::DetachFlag() {
    if (flagOnModel_ && flag_ != nullptr) places_->DetachFlag(*flag_);
    flagOnModel_ = false;
}

void RallyDisplay::Hide() {
    flags_ = 0;
    DetachFlag();
    ApplyToModels();
}

void RallyDisplay::Update() {
    if (flags_ == 0) return;
    Vector3 from;
    Vector3 to = point_;
    const bool follows = !target_.IsNone();
    // An owner or a followed unit that has gone ends the display.
    if (!places_->UnitPoint(owner_, from) || (follows && !places_->UnitPoint(target_, to))) {
        flags_ = 0;
        DetachFlag();
        ApplyToModels();
        return;
    }
    flagPoint_ = to;
    // Only the flag is lifted. The line's turn below uses the unlifted point, so the line aims at
    // the unit and not at the raised flag.
    if (follows) flagPoint_.z += GetGameConstFloat(kConstantsSection, kFlagHeightKey);
    linePoint_ = from;
    lineRotation_ = LineRotationTowards(Vector3{to.x - from.x, to.y - from.y, to.z - from.z});
    ApplyToModels();
}

void RallyDisplay::ApplyToModels() {
    if (flag_ != nullptr) {
        flag_->SetHiddenSwitch((flags_ & kFlagShown) == 0);
        // On a unit's model the flag goes where the model goes.
        if ((flags_ & kFlagShown) != 0 && !flagOnModel_) flag_->SetPosition(flagPoint_);
    }
    if (line_ != nullptr) {
        line_->SetHiddenSwitch((flags_ & kLineShown) == 0);
        if ((flags_ & kLineShown) != 0) {
            line_->SetPosition(linePoint_);
            line_->SetRotation(lineRotation_);
        }
    }
}

}  // namespace tessera
