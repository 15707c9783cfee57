/*
 * Runs the preview from start to order. Start finds a ground point, loads the model and creates
 * the footprint, whose presence marks the preview as active. UpdateAtCursor then checks the spot,
 * passes the result to the footprint as two flags, and takes the snapped point back for the model.
 * Finish repeats that update, checks the snapped point and the selection, and sends the order only
 * when both pass; a refusal leaves the preview standing so the player can try elsewhere.
 */
#include "ui/game/placement/placement_preview.h"

#include "base/matrix4.h"
#include "game/game.h"
#include "game/selection.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/spawn_position.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/order_confirmations.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/world/world_frame.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace om = order_modifiers;

constexpr float kQuarterDegrees = 90.0f;

// Narrower than the test for valid_ in UpdateAtCursor: kRequiredMissing and kBlocked colour the
// cells one by one there, but cannot be confirmed.
bool AcceptedSpot(const OrderCheckStatus status) {
    return status == placement_status::kAccepted || status == placement_status::kBlockersOrderedAway ||
           status == order_status::kNobody;
}

}  // namespace

PlacementPreview::~PlacementPreview() {
    TearDown();
}

WorldFrame* PlacementPreview::View() const {
    return ui_.view().worldView();
}

bool PlacementPreview::Start(const std::uint32_t flags, const OrderId order, const ObjectHandle& builder) {
    TearDown();
    WorldFrame* const view = View();
    if (view == nullptr) return false;
    Vector3 at;
    // The pointer may be off the ground, for instance when a button was just clicked, so the
    // middle of the view stands in.
    if (!view->GetCursorGroundPoint(at)) {
        UIRect rect;
        if (!view->GetRect(rect) ||
            !view->GetGroundPointAt(rect.left + 0.5f * (rect.right - rect.left),
                                    rect.bottom + 0.5f * (rect.top - rect.bottom), at)) {
            return false;
        }
    }
    point_ = at;
    flags_ = flags;
    order_ = order;
    // The order id doubles as the type code of the structure, which selects the record, the
    // footprint and the placement check.
    type_ = order;
    const Unit* const unit = AsUnit(ResolveHandle(builder));
    builder_ = unit != nullptr ? builder : kNoHandle;

    const TypeUIRecord* const record = GetTypeUIRecord(type_);
    model_ = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    if (model_ != nullptr && record != nullptr && !record->modelPath.empty()) {
        // The model takes the colour of the builder's owner, or of player 0 when there is no unit.
        GetVisibleModelServices().LoadModelWithPlayerColour(*model_, record->modelPath.c_str(), false, 0,
                                                            unit != nullptr ? unit->ownerIndex : 0);
        // Drawn with the world's models, advanced by their shared step.
        model_->SetSharedAdvance(true);
    }
    const std::int32_t quarter = BuildingFacingQuarter();
    facing_ = static_cast<float>(quarter) * kQuarterDegrees;
    if (model_ != nullptr) {
        Matrix4 turn = Matrix4::Identity();
        // The facing is a whole number of quarters, so model and footprint turn alike: quarter 3
        // is 270 degrees, or 3/2 pi about the vertical axis.
        MakeAxisRotation(turn, {0.0f, 0.0f, 1.0f}, facing_ * kPi / 180.0f, true);
        model_->SetRotation(turn);
    }
    footprint_ = std::make_unique<PlacementFootprint>(point_, type_, builder_, quarter);
    // Needs the footprint to exist, and gives the model its first position.
    UpdateAtCursor();
    return true;
}

OrderCheckStatus PlacementPreview::CheckSpot() {
    // Copies go into the search, so point_ stays as it was whatever happens to them.
    Real x = point_.x;
    Real y = point_.y;
    SpawnPositionTest test;
    test.authoritative = false;
    test.fogAware = !IsGameSettingSet(kSettingSeeEverything);
    test.unit = AsUnit(ResolveHandle(builder_));
    test.player = -1;
    return FindSpawnPosition(type_, x, y, test);
}

void PlacementPreview::UpdateAtCursor() {
    WorldFrame* const view = View();
    if (view == nullptr || footprint_ == nullptr) return;
    Vector3 at;
    // Without ground under the pointer the last point is kept, and its spot is still checked
    // again.
    if (view->GetCursorGroundPoint(at)) point_ = at;
    const OrderCheckStatus status = CheckSpot();
    // Cells of a spot refused cell by cell show which of them refuse; one accepted only as a
    // whole shows all of them accepted.
    valid_ = status == placement_status::kAccepted || status == placement_status::kBlockersOrderedAway ||
             status == placement_status::kRequiredMissing || status == placement_status::kBlocked ||
             status == order_status::kNobody;
    footprint_->SetValid(valid_);
    // kNobody is the case accepted as a whole: valid and blocked together paint every cell green.
    // kBlocked, despite its name, leaves this flag false and gets a colour per cell.
    footprint_->SetBlocked(valid_ && status == order_status::kNobody);
    footprint_->SetPosition(point_);
    footprint_->InvalidateTexture();
    footprint_->UpdateCells();
    // The footprint has snapped the point to whole cells. Taking it back keeps model, footprint
    // and the order sent by Finish on one spot, and the height is read afterwards because the snap
    // may have moved it.
    point_.x = footprint_->point().x;
    point_.y = footprint_->point().y;
    std::int32_t onPlatform = 0;
    point_.z = GetGroundHeight(-1, &onPlatform, point_.x, point_.y, 1);
    if (model_ != nullptr) model_->SetPosition(point_);
}

bool PlacementPreview::Finish(const bool confirm, const bool queue) {
    if (!confirm || footprint_ == nullptr) {
        TearDown();
        return false;
    }
    UpdateAtCursor();
    // Checked again because the check inside UpdateAtCursor ran on the point before it was
    // snapped.
    const OrderCheckStatus spot = CheckSpot();
    if (!AcceptedSpot(spot)) {
        ui_.ShowOrderError(spot);
        return false;
    }
    const Selection* const selection = LocalSelection();
    const OrderCheckStatus status =
        selection != nullptr
            ? CheckSelectionPoint(*selection, order_, LocalPlayerIndex(), point_.x, point_.y, false)
            : order_status::kNobody;
    if (status != order_status::kAccepted) {
        ui_.ShowOrderError(status);
        return false;
    }
    const CommandFlags flags =
        ToCommandFlags(queue ? om::kQueue : 0, target_flags::kPoint, OrderForm::kTargeted);
    SendPointOrder(order_, point_.x, point_.y, flags);
    ConfirmOrder(nullptr, point_.x, point_.y, order_, false);
    TearDown();
    return true;
}

void PlacementPreview::DrawFootprint() {
    if (footprint_ != nullptr) footprint_->Draw();
}

void PlacementPreview::TearDown() {
    // Done before the reference is dropped, since the preview cannot reach the model afterwards.
    if (model_ != nullptr) {
        model_->SetSharedAdvance(false);
        model_->SetHiddenSwitch(true);
    }
    model_ = nullptr;
    footprint_.reset();
    builder_ = kNoHandle;
}

}  // namespace tessera
