/*
 * Works out which units a press, drag box, double click or group key stands for and asks the
 * simulation to select them. BeginDrag stores the press point, Update refreshes the gathered units
 * while the gesture is live, and EndDrag hands the final list to ClickSelect for one unit or
 * SelectUnits for several. Edits are made on a local copy of the current selection, which Sync
 * compares with the last one sent before sending it. Between calls units are kept as handles and
 * resolved again on use, so one that has died since drops out.
 */
#include "ui/game/input/selection_controller.h"

#include <algorithm>
#include <cmath>

#include "base/graphics_hooks.h"
#include "base/render_statistics.h"
#include "gfx/device_facade.h"
#include "model/model_draw_state.h"
#include "model/model_instance_list.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/support/debug_log.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/widgets/widget.h"
#include "ui/frames/pointer_hold.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

// The kind mask of the controller's picks.
constexpr std::uint32_t kUnitPickMask = 0x16;
// The box's outline: its colour and how far the outer line stands off (clip-space units).
constexpr std::uint32_t kBoxColour = 0xFF00FFF0u;
constexpr float kOutlineOffsetX = 0.004f;
constexpr float kOutlineOffsetY = 0.005f;
// Visibility kind of "the local player sees it".
constexpr std::int32_t kSeenKind = 4;
// A drawn unit is inside a drag box when this share of its model's sphere reaches into the box.
constexpr float kBoxModelShare = 0.3f;

// Gives null for a handle that leads to no unit and for a dead unit alike, so callers need one
// check. Resolve stored handles through here each time instead of keeping the pointer across
// calls.
Unit* LiveUnit(const ObjectHandle handle) {
    Unit* const unit = AsUnit(ResolveHandle(handle));
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

Vector3 PositionOf(const Unit& unit) {
    return unit.GetPositionRef()->GetPosition();
}

// Height is left out, so a unit on a cliff is as near as one below it at the same x and y. The
// result stays squared: an offset of 3 and 4 gives 25, to be compared with a squared radius.
float PlanarSquared(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

std::uint32_t SubgroupKey(const Unit& unit) {
    return unit.typeRecord;
}

// Carries the search's terms in and its matches out through the visitor's void pointer. TypeSelect
// fills it by position in braces, so the order of the fields matters.
struct TypeSearch {
    const Unit* clicked;
    std::int32_t owner;
    Vector3 centre;
    std::vector<Unit*> found;
};

// Keeps a unit that may be picked, has the clicked one's type and the wanted owner, and stands
// within the radius on the ground. It answers 1 for a match and a mismatch alike; only found tells
// them apart.
int VisitTypeMate(Agent* const agent, void* const data) {
    auto& search = *static_cast<TypeSearch*>(data);
    Unit* const unit = AsUnit(agent);
    if (unit == nullptr || !SelectionController::QualifiesForPicking(unit)) return 1;
    if (unit->typeRecord != search.clicked->typeRecord || unit->OwnerPlayerIndex() != search.owner) return 1;
    const float r = SelectionController::kTypeSelectRadius;
    // Both sides are squared: with a radius of 2000 the limit is 4000000, and a unit exactly 2000
    // away still counts.
    if (PlanarSquared(PositionOf(*unit), search.centre) > r * r) return 1;
    // Flagged and unflagged units of one type are kept apart: the bit must be set in both units or
    // in neither.
    if ((unit->Flags() & kUnitFlaggedBit) != (search.clicked->Flags() & kUnitFlaggedBit)) return 1;
    search.found.push_back(unit);
    return 1;
}

}  // namespace

// Looking the agent up by its own handle must lead back to the same object, which turns down one
// the handle table no longer holds under that handle. The pointer itself must still be readable,
// since its handle is taken from it.
bool SelectionController::QualifiesForPicking(const Agent* const agent) {
    if (agent == nullptr || ResolveHandle(agent->Handle()) != agent) return false;
    const auto* const widget = dynamic_cast<const Widget*>(agent);
    if (widget == nullptr || widget->IsDead() || (widget->Flags() & kAgentFlagSelectable) == 0) return false;
    return LocalPlayerSeesWidget(*widget, 0, kSeenKind);
}

bool SelectionController::BeginDrag(const float screenX, const float screenY, const Vector3& world,
                                    const std::uint32_t timeMs) {
    // A press that comes while another gesture is still open drops that one without selecting,
    // which also lowers its pointer hold before the new one is raised.
    EndDrag(false);
    doubleClick_ = false;
    const bool near = std::fabs(screenX - pressX_) < kDoubleClickDistance &&
                      std::fabs(screenY - pressY_) < kDoubleClickDistance;
    // Both limits are strict: a second press 499 ms after the first may pair with it, one at 500
    // ms may not. The subtraction is unsigned, so it stays right when the millisecond counter
    // wraps. This only marks a candidate; EndDrag decides whether the same unit was hit.
    if (lastPressMs_ != 0 && timeMs - lastPressMs_ < kDoubleClickMs && near) {
        doubleClick_ = true;
        // Forgetting the time makes a third quick press start a new pair instead of forming a
        // second double click with this one. The press point is left at the first press's place.
        lastPressMs_ = 0;
    } else {
        // A time of 0 means none: a press at 0 counts from 1.
        lastPressMs_ = timeMs != 0 ? timeMs : 1;
        pressWorld_ = world;
        pressX_ = screenX;
        pressY_ = screenY;
    }
    pressed_ = true;
    boxLive_ = true;
    host_.pointerHold().Raise(PointerHold::kDragKind);
    Update();
    return true;
}

// The model test reads the current frustum, so the caller must have installed the box's planes
// before passing boxPlanesSet as true. In the fallback the point must project onto the screen, and
// the box's edges count as inside.
bool SelectionController::InsideBox(const WorldFrame& view, const Unit& unit, const bool boxPlanesSet,
                                    const float lowX, const float lowY, const float highX,
                                    const float highY) {
    if (const ModelInstance* const model = unit.GetShownModel(); model != nullptr && boxPlanesSet)
        return GetModelInstanceScene().InFrustum(*model, kBoxModelShare);
    // Without a model to test, the unit's ground point decides.
    float x = 0.0f;
    float y = 0.0f;
    return view.ProjectToScreen(PositionOf(unit), x, y) && x >= lowX && x <= highX && y >= lowY && y <= highY;
}

// Gives kNoHandle when there is no view, when the pick hits something other than an object, or
// when the unit hit may not be picked, so callers can pass the result straight to LiveUnit.
ObjectHandle SelectionController::PickUnitAt(const float x, const float y) const {
    WorldFrame* const view = host_.SelectionView();
    if (view == nullptr) return kNoHandle;
    PickRequest request;
    request.wants = kPickWantsObjects;
    request.kindMask = kUnitPickMask;
    if (view->PickAt(x, y, request, true, false) != kPickObject) return kNoHandle;
    Unit* const unit = LiveUnit(request.outAgent);
    return unit != nullptr && QualifiesForPicking(unit) ? unit->Handle() : kNoHandle;
}

// A click yields at most one unit. A box sorts the drawn units into tiers and appends the tiers in
// order of preference; that order matters later, because boxes are cut to the room in the
// selection.
std::vector<Unit*> SelectionController::UnitsUnderGesture(const float lowX, const float lowY, const float highX,
                                                           const float highY, const bool click) {
    float cursorX = 0.0f;
    float cursorY = 0.0f;
    host_.CursorPosition(cursorX, cursorY);
    Unit* const pressUnit = LiveUnit(PickUnitAt(pressX_, pressY_));
    Unit* const cursorUnit = LiveUnit(PickUnitAt(cursorX, cursorY));
    std::vector<Unit*> units;
    if (click) {
        // The cursor's unit wins over the press's, which serves only when nothing can be picked
        // under the cursor any more.
        if (cursorUnit != nullptr) {
            units.push_back(cursorUnit);
        } else if (pressUnit != nullptr) {
            units.push_back(pressUnit);
        }
        return units;
    }
    WorldFrame* const view = host_.SelectionView();
    const Selection* const selection = LocalSelection();
    const std::int32_t player = LocalPlayerIndex();
    // Tiers: own or shared control first, then selectable, then the rest; unselected first.
    std::vector<Unit*> tiers[3][2];
    if (view != nullptr) {
        // The box's own view volume stands in for the view's while the drawn models are tested:
        // a unit is in when its model, as drawn, reaches into the box.
        Vector4 boxPlanes[6];
        // When the box yields no planes, the frustum stays the view's own and InsideBox goes by
        // ground points instead.
        const bool boxed = view->GetBoxPlanes(lowX, lowY, highX, highY, boxPlanes);
        Vector4 viewPlanes[6];
        std::copy(GetFrustumPlanes(), GetFrustumPlanes() + 6, viewPlanes);
        if (boxed) SetFrustumPlanes(boxPlanes);
        for (const ObjectHandle handle : view->GetDrawnUnits()) {
            Unit* const unit = LiveUnit(handle);
            if (unit == nullptr || !QualifiesForPicking(unit)) continue;
            // The units picked at the two ends of the drag count without the box test, so a unit
            // under the pointer is kept even if too little of its model reaches into the box.
            if (unit != pressUnit && unit != cursorUnit &&
                !InsideBox(*view, *unit, boxed, lowX, lowY, highX, highY))
                continue;
            const std::int32_t owner = unit->OwnerPlayerIndex();
            const bool shares = IsUnitControlledByPlayer(*unit, player) || owner == player;
            const int tier = shares ? 0 : (GameCanSelectUnit(owner, player) ? 1 : 2);
            const bool selected = selection != nullptr && selection->Contains(unit->Handle());
            tiers[tier][selected ? 1 : 0].push_back(unit);
        }
        // The frustum is shared by everything that tests against it, so the view's planes must be
        // back before this function goes on. A new early return inside the loop would leave the
        // box's planes in force.
        SetFrustumPlanes(viewPlanes);
    }
    const auto take = [&units](const std::vector<Unit*>& list) { units.insert(units.end(), list.begin(), list.end()); };
    take(tiers[0][0]);
    take(tiers[0][1]);
    // Alt takes in units the player may select but does not control, even when it has units of its
    // own in the box; the last tier stays out.
    if (AltHeld()) {
        take(tiers[1][0]);
        take(tiers[1][1]);
    } else {
        const bool own = std::any_of(units.begin(), units.end(),
                                     [player](const Unit* u) { return u->OwnerPlayerIndex() == player; });
        // Without Alt, other tiers follow only when the box holds none of the player's own units.
        // A box over two own and three foreign units gives the two; over the three foreign ones
        // alone it gives all three.
        if (!own) {
            // The inner arrays decay to pointers in this list, so the tiers are read in place and
            // not copied.
            for (auto& tier : {tiers[1], tiers[2]}) {
                take(tier[0]);
                take(tier[1]);
            }
        }
    }
    // Covers a picked unit that is not among the drawn ones, or whose tier was passed over.
    if (units.empty() && cursorUnit != nullptr) units.push_back(cursorUnit);
    return units;
}

// Safe to call repeatedly: the units are gathered afresh from the press point to the present
// cursor, so one the box has left drops out again. Does nothing once the gesture has ended.
void SelectionController::Update() {
    if (!boxLive_) return;
    float cursorX = 0.0f;
    float cursorY = 0.0f;
    host_.CursorPosition(cursorX, cursorY);
    const float lowX = std::min(pressX_, cursorX);
    const float highX = std::max(pressX_, cursorX);
    const float lowY = std::min(pressY_, cursorY);
    const float highY = std::max(pressY_, cursorY);
    // A box without width or without height is a click, so a drag exactly along one axis picks a
    // single unit too.
    const bool click = lowX == highX || lowY == highY;
    boxUnits_.clear();
    for (Unit* const unit : UnitsUnderGesture(lowX, lowY, highX, highY, click)) boxUnits_.push_back(unit->Handle());
    UIRect rect;
    WorldFrame* const view = host_.SelectionView();
    if (click || view == nullptr || !view->GetRect(rect) || rect.Width() <= 0.0f || rect.Height() <= 0.0f) {
        // Equal corners are what Draw takes as no box, so this also hides the outline of an
        // earlier, larger drag.
        std::fill(std::begin(boxRect_), std::end(boxRect_), 0.0f);
        return;
    }
    // Maps the view's edges to -1 and +1: with edges at 0 and 0.8, a point at 0.6 becomes 2 * 0.75
    // - 1 = 0.5. The division is why an empty view rectangle is turned away above.
    const auto ndc = [](const float p, const float low, const float high) { return 2.0f * (p - low) / (high - low) - 1.0f; };
    boxRect_[0] = ndc(lowX, rect.left, rect.right);
    boxRect_[1] = ndc(lowY, rect.bottom, rect.top);
    boxRect_[2] = ndc(highX, rect.left, rect.right);
    boxRect_[3] = ndc(highY, rect.bottom, rect.top);
}

void SelectionController::Draw() {
    if (!boxLive_) return;
    const float lowX = boxRect_[0];
    const float lowY = boxRect_[1];
    const float highX = boxRect_[2];
    const float highY = boxRect_[3];
    // A click has no box to show.
    if (lowX == highX || lowY == highY) return;
    const Vector3 outline[8] = {
        {lowX, lowY, 0.0f},
        {highX, lowY, 0.0f},
        {highX, highY, 0.0f},
        {lowX, highY, 0.0f},
        {lowX - kOutlineOffsetX, lowY - kOutlineOffsetY, 0.0f},
        {highX + kOutlineOffsetX, lowY - kOutlineOffsetY, 0.0f},
        {highX + kOutlineOffsetX, highY + kOutlineOffsetY, 0.0f},
        {lowX - kOutlineOffsetX, highY + kOutlineOffsetY, 0.0f},
    };
    // One strip draws both outlines: points 0 to 3 and back to 0 close the inner one, the step
    // from 0 to 4 is a short joint at the low corner, and 4 to 7 and back to 4 close the outer
    // one.
    static constexpr std::uint16_t kOutlineIndices[10] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 4};
    const Vector3 normal{0.0f, 0.0f, 1.0f};
    const float texCoord[2] = {0.0f, 0.0f};
    // The points are already in the view's clip space.
    const Matrix4 projection = GetProjectionMatrix();
    const Matrix4 view = GetViewMatrix();
    const Matrix4 world = GetWorldMatrix();
    // The three matrices are device state used by later drawing as well, so the saved ones are put
    // back after the draw call.
    SetProjectionMatrix(Matrix4::Identity());
    SetViewMatrix(Matrix4::Identity());
    SetWorldMatrix(Matrix4::Identity());
    SetVertexMode(0);
    SetVertexLayout(3);
    SetVertexArrays(8, outline, sizeof(Vector3), &normal, 0, &kBoxColour, 0, nullptr, 0, texCoord, 0, nullptr, 0);
    BindTextureHandleForDrawing(nullptr, 0, 0);
    DrawIndexedPrimitives(kPrimitiveLineStrip, 10, kOutlineIndices);
    ReleaseVertexArrays();
    SetProjectionMatrix(projection);
    SetViewMatrix(view);
    SetWorldMatrix(world);
}

// The sort is stable, so units at equal distances keep the order they came in; TypeSelect relies
// on that to settle ties by handle.
void SelectionController::SortByDistanceToPress(std::vector<Unit*>& units) const {
    std::stable_sort(units.begin(), units.end(), [this](const Unit* a, const Unit* b) {
        return PlanarSquared(PositionOf(*a), pressWorld_) < PlanarSquared(PositionOf(*b), pressWorld_);
    });
}

// Does nothing when no press is open, so each lowering of the pointer hold matches one raising.
// With select false the gesture is dropped and no selection is asked for.
bool SelectionController::EndDrag(const bool select) {
    if (!pressed_) return true;
    if (select) {
        // The cursor may have moved since the last refresh, so the units are gathered once more at
        // the release point.
        Update();
        const Selection* const selection = LocalSelection();
        std::vector<Unit*> units;
        std::vector<Unit*> selected;
        for (const ObjectHandle handle : boxUnits_) {
            if (Unit* const unit = LiveUnit(handle)) {
                (selection != nullptr && selection->Contains(handle) ? selected : units).push_back(unit);
            }
        }
        // Units not yet selected come first, nearest to the press leading, and those already
        // selected follow. When the list is cut to the free room, the new and near ones keep their
        // places.
        SortByDistanceToPress(units);
        units.insert(units.end(), selected.begin(), selected.end());
        bool doubleClick = doubleClick_;
        doubleClick_ = false;
        // A candidate becomes a double click only if the leading unit is the one last clicked and
        // the cursor is still near the press point in both axes.
        if (doubleClick) {
            float cursorX = 0.0f;
            float cursorY = 0.0f;
            host_.CursorPosition(cursorX, cursorY);
            const Unit* const last = LiveUnit(lastClicked_);
            doubleClick = last != nullptr && !units.empty() && units.front() == last &&
                          std::fabs(cursorX - pressX_) < kDoubleClickDistance &&
                          std::fabs(cursorY - pressY_) < kDoubleClickDistance;
            if (!doubleClick) {
                // Not the same unit twice: a single click where the cursor is now.
                pressX_ = cursorX;
                // With the press point moved onto the cursor the box has no size, so the next
                // Update takes its click path and yields at most one unit.
                pressY_ = cursorY;
                Update();
                units.clear();
                for (const ObjectHandle handle : boxUnits_) {
                    if (Unit* const unit = LiveUnit(handle)) units.push_back(unit);
                }
                SortByDistanceToPress(units);
            }
        }
        // Must cover just the calls below: while it is set, Sync drops a selection equal to the
        // last one sent even if the simulation's has changed in between.
        releasing_ = true;
        if (units.size() == 1) {
            ClickSelect(*units.front(), doubleClick, false);
            // A double click leaves the remembered unit as it was, and a box of several units does
            // not touch it. An empty list changes neither it nor the selection.
            if (!doubleClick) lastClicked_ = units.front()->Handle();
        } else if (units.size() > 1) {
            SelectUnits(units, false, false);
        }
        releasing_ = false;
    }
    // The gesture is over: the next click on the same units is a click again (the units answer
    // each one, and count the repeats).
    lastSent_.clear();
    lastBasis_.clear();
    pressed_ = false;
    boxLive_ = false;
    boxUnits_.clear();
    host_.pointerHold().Lower(PointerHold::kDragKind);
    return true;
}

// Single clicks are settled here on a copy of the selection, while a double click or Ctrl goes on
// to TypeSelect, unless noTypeSelection forbids it. During a replay a living unit is observed,
// with no picking check.
void SelectionController::ClickSelect(Unit& unit, const bool doubleClick, const bool noTypeSelection) {
    if (NetIsReplayRecordActive()) {
        if (!unit.IsDead()) host_.ObserveWidget(unit.Handle());
        return;
    }
    if (!QualifiesForPicking(&unit)) return;
    Selection* const current = LocalSelection();
    if (current == nullptr) return;
    const std::int32_t player = LocalPlayerIndex();
    Unit* const lead = SelectionLeadUnit(*current);
    const bool selected = current->Contains(unit.Handle());
    const bool typeSelection = !noTypeSelection && (doubleClick || CtrlHeld());
    Selection edited = *current;
    const auto replace = [&] {
        edited.Clear(lead == &unit ? unit.Handle() : kNoHandle);
        edited.Add(unit.Handle(), SubgroupKey(unit));
    };
    // Shift takes a selected unit out and puts an unselected one in, while a type selection under
    // Shift is passed on with Shift still in force.
    if (ShiftHeld()) {
        if (selected && !typeSelection) {
            edited.Remove(unit.Handle());
        } else if (typeSelection) {
            TypeSelect(unit, false);
            return;
        } else {
            const bool unitOk = GameCanSelectUnit(unit.OwnerPlayerIndex(), player);
            const bool leadOk = lead != nullptr && GameCanSelectUnit(lead->OwnerPlayerIndex(), player);
            // Adding needs a lead unit the player may select, a clicked unit it may select, and
            // the same in-play state for both. Otherwise the clicked unit replaces the selection:
            // Shift on a foreign unit, or with nothing selected, gives that unit alone.
            if (unitOk && leadOk && IsUnitInPlay(unit, true) == IsUnitInPlay(*lead, true)) {
                edited.Add(unit.Handle(), SubgroupKey(unit));
            } else {
                replace();
            }
        }
    } else if (typeSelection) {
        TypeSelect(unit, doubleClick);
        return;
    } else {
        replace();
    }
    Sync(edited);
}

// Gathers the units like the clicked one around its position and lets SelectUnits apply the rules.
// With Alt the matches must belong to the local player, whoever owns the clicked unit.
void SelectionController::TypeSelect(Unit& clicked, const bool ignoreShift) {
    TypeSearch search{&clicked, AltHeld() ? LocalPlayerIndex() : clicked.OwnerPlayerIndex(), PositionOf(clicked), {}};
    ForEachAgentOfType(kUnitCode, &VisitTypeMate, &search, true);
    const Selection* const selection = LocalSelection();
    // The clicked unit is put in by hand and skipped in the loop below. So it is present exactly
    // once, even when Alt looks for another owner and the search turns it down.
    std::vector<Unit*> others{&clicked};
    std::vector<Unit*> already;
    // Visits come in no fixed order: the handle breaks distance ties.
    std::sort(search.found.begin(), search.found.end(),
              [](const Unit* a, const Unit* b) { return a->Handle() < b->Handle(); });
    for (Unit* const unit : search.found) {
        if (unit == &clicked) continue;
        (selection != nullptr && selection->Contains(unit->Handle()) ? already : others).push_back(unit);
    }
    SortByDistanceToPress(others);
    SortByDistanceToPress(already);
    others.insert(others.end(), already.begin(), already.end());
    SelectUnits(others, selection != nullptr && selection->Contains(clicked.Handle()), ignoreShift);
}

// Runs a list through FilterSelectable and applies what is left to a copy of the selection. The
// caller's order decides who stays when there are more units than places.
void SelectionController::SelectUnits(std::vector<Unit*> units, const bool clickedWasSelected,
                                      const bool ignoreShift) {
    Selection* const current = LocalSelection();
    if (current == nullptr || units.empty()) return;
    const std::int32_t player = LocalPlayerIndex();
    Unit* const lead = SelectionLeadUnit(*current);
    const bool add = ShiftHeld() && !ignoreShift;
    std::vector<SelectCandidate> list;
    for (Unit* const unit : units) list.push_back(DescribeForSelection(*unit, player));
    std::optional<SelectCandidate> reference;
    if (lead != nullptr) reference = DescribeForSelection(*lead, player);
    // The room matters only when adding. With Shift and a full selection it is 0, the list comes
    // back empty, and nothing is sent. Count must not exceed kMaxUnits here, as the room is
    // unsigned.
    const std::uint8_t mode = FilterSelectable(player, list, add, Selection::kMaxUnits - current->Count(), reference);
    if (list.empty()) return;
    // Checked after the filter, so the observed widget is the first unit the rules kept, not
    // simply the first one given.
    if (NetIsReplayRecordActive()) {
        host_.ObserveWidget(list.front().handle);
        return;
    }
    Selection edited = *current;
    if (mode == kSelectReplace) {
        const bool keep = clickedWasSelected || (list.size() == 1 && lead != nullptr && list.front().handle == lead->Handle());
        edited.Clear(keep ? list.front().handle : kNoHandle);
    }
    for (const SelectCandidate& c : list) {
        if (Unit* const unit = LiveUnit(c.handle)) edited.Add(unit->Handle(), SubgroupKey(*unit));
    }
    Sync(edited);
}

// Answers true only once the group has passed the rules. Edits go to a copy, so an early return
// leaves the simulation's selection as it was.
bool SelectionController::SelectGroup(const std::uint32_t group) {
    if (NetIsReplayRecordActive() || group > kLastGroup) return false;
    Selection* const current = LocalSelection();
    if (current == nullptr) return false;
    const std::int32_t player = LocalPlayerIndex();
    const bool shift = ShiftHeld();
    // With Shift the group gets only the free places, and with none left the key is refused;
    // without it the group may fill the whole selection.
    const std::uint32_t space = shift ? Selection::kMaxUnits - current->Count() : Selection::kMaxUnits;
    if (space == 0) return false;
    Selection edited = *current;
    bool lost = false;
    std::vector<SelectCandidate> kept;
    for (const ObjectHandle handle : current->GroupUnits(group)) {
        Unit* const unit = LiveUnit(handle);
        if (unit == nullptr || (unit->Flags() & kAgentFlagSelectable) == 0 ||
            !GameCanSelectUnit(unit->OwnerPlayerIndex(), player)) {
            // Members that are dead, not selectable or no longer under an owner the player may
            // select are left out, and the loss is noted because it changes the command sent
            // below.
            edited.Remove(handle);
            lost = true;
            continue;
        }
        kept.push_back(DescribeForSelection(*unit, player));
    }
    if (kept.empty()) return false;
    std::optional<SelectCandidate> reference;
    if (const Unit* const lead = SelectionLeadUnit(*current)) reference = DescribeForSelection(*lead, player);
    const std::uint8_t mode = FilterSelectable(player, kept, shift, space, reference);
    if (mode != kSelectAdd) edited.Clear();
    if (kept.empty()) return false;
    for (const SelectCandidate& c : kept) {
        if (const Unit* const unit = LiveUnit(c.handle)) edited.Add(c.handle, SubgroupKey(*unit));
    }
    // The group command carries only the number and whether to add, not the units. Once a member
    // has been left out, the surviving units are therefore sent one by one through Sync.
    if (lost) {
        Sync(edited);
    } else {
        SendSelectGroup(static_cast<std::uint8_t>(group), mode == kSelectAdd);
        host_.SelectionChanged();
    }
    return true;
}

// Passing ignoreShift keeps a held Shift from turning this into an addition, so the living units
// replace the selection and the full room is available to them.
void SelectionController::Reselect() {
    Selection* const current = LocalSelection();
    if (current == nullptr || current->IsEmpty()) return;
    std::vector<Unit*> units;
    for (const Selection::Entry& entry : current->Entries()) {
        if (Unit* const unit = LiveUnit(entry.unit)) units.push_back(unit);
    }
    SelectUnits(units, false, true);
}

// Forgets the unit both in the live box and as the first half of a double click. The erase keeps
// the other units in order.
void SelectionController::RemoveUnit(const ObjectHandle& unit) {
    boxUnits_.erase(std::remove(boxUnits_.begin(), boxUnits_.end(), unit), boxUnits_.end());
    if (lastClicked_ == unit) lastClicked_ = kNoHandle;
}

// Shift on the item already selected deselects it, and other clicks select. Items have their own
// command, so the record Sync keeps of the last units sent is not touched.
void SelectionController::ClickSelectItem(Agent& item) {
    if (NetIsReplayRecordActive()) {
        host_.ObserveWidget(item.Handle());
        return;
    }
    if (!QualifiesForPicking(&item)) return;
    const Selection* const current = LocalSelection();
    const bool deselect = ShiftHeld() && current != nullptr && current->SelectedItem() == item.Handle();
    SendItemSelection(item, deselect ? kItemDeselect : kItemSelect);
    host_.SelectionChanged();
}

// Sends the whole resulting selection as a replacement, even when the gesture only added or
// removed a unit. Dead units are dropped first.
void SelectionController::Sync(const Selection& edited) {
    std::vector<Unit*> units;
    std::vector<ObjectHandle> handles;
    for (const Selection::Entry& entry : edited.Entries()) {
        if (Unit* const unit = LiveUnit(entry.unit)) {
            units.push_back(unit);
            handles.push_back(unit->Handle());
        }
    }
    // A press on a unit selects it on the click and again at the release: the release's selection
    // is sent only when the click's was another (whether or not the click's came back), and the
    // same selection, asked of the same one before the first command came back, is sent once.
    std::vector<ObjectHandle> basis;
    if (const Selection* const current = LocalSelection()) {
        for (const Selection::Entry& entry : current->Entries()) basis.push_back(entry.unit);
    }
    // The order counts in these comparisons: the same units in another order are a different
    // selection. Asking for A twice while the simulation still holds B sends one command; if it
    // has moved on to C, the second is sent too, except at a release.
    if (handles == lastSent_ && (releasing_ || basis == lastBasis_)) return;
    lastSent_ = std::move(handles);
    lastBasis_ = std::move(basis);
    // The handle list has been moved away by now, so the count and the command both go by units.
    platform::support::DebugLog(platform::support::LogLevel::kDebug, "selection: %zu units asked for",
                                units.size());
    SendSelectionChange(units, selection_mode::kReplace);
    host_.SelectionChanged();
}

}  // namespace tessera
