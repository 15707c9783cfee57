/*
 * Keeps the life, saved state and terrain marks of widgets, items and destructables. A life change
 * is stored in the bounded member first, then the old and the stored value go through one death
 * test, which leads to Item::Die or DestructableDied. Loading runs in two steps: LoadState reads
 * the fields in the order SaveState wrote them, and AfterLoad then brings the view and an item's
 * model in line. The mark functions share one id per mark, whose negative values tell an absent
 * mark from a borrowed one.
 */
#include "sim/units/widgets/widget.h"

#include <cmath>
#include "game/game.h"
#include "object/classes/class_binding.h"

#include "object/classes/ref_member_numbering.h"
#include "object/shape_list.h"
#include "object/timer.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/destructable_types.h"
#include "sim/units/widgets/item_model.h"
#include "sim/units/widgets/widget_model.h"
#include "sim/units/widgets/widget_placement.h"
#include "world/placed/placed_object_terrain.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

constexpr Real kDeathThreshold = 0.4f;
constexpr Real kDeathTolerance = 0.001f;

// Replaces one bound of a bounded value and stores the value again, so it lies in the new range.
void ReplaceBounds(RealMember16& member, Real minimum, Real maximum) {
    member.InitBounds(&minimum, &maximum);
    // The new bounds must be in place before this store, which clamps against them: a life of 80
    // becomes 50 when the maximum drops to 50. No death test runs on this path.
    member.SetValue(member.Value());
}

}  // namespace

bool IsLifeDeath(Real oldLife, Real newLife) {
    if (newLife > kDeathThreshold && std::fabs(newLife - kDeathThreshold) >= kDeathTolerance) return false;
    return oldLife > kDeathThreshold;
}

Widget::Widget() = default;
// Defined here, where shape_list.h is included: the header only declares ShapeList, and the
// unique_ptr needs the full type to destroy it.
Widget::~Widget() = default;

// The list held before is destroyed, so a pointer from GetShapeList must not be kept across this
// call.
void Widget::SetShapeList(std::unique_ptr<ShapeList> list) {
    shapeList = std::move(list);
}

void Widget::SaveState(platform::objects::MemoryStream& stream) {
    VisibleAgent::SaveState(stream);
    stream.WriteUInt32(typeRecord);
    stream.WriteUInt16(seenMask);
    stream.WriteUInt16(visibleMask & kPlayerBitsMask);
    stream.WriteUInt8(shapeList != nullptr ? 1 : 0);
    if (shapeList != nullptr) shapeList->Save(stream);
    // A mark lent to a ghost is negative too, so it is saved as 0 like an absent one.
    stream.WriteUInt8(heightMark >= 0 ? 1 : 0);
    stream.WriteUInt8(savedFlag != 0 ? 1 : 0);
    stream.WriteFloat(heightMarkHeight);
}

void Widget::LoadState(platform::objects::MemoryStream& stream) {
    VisibleAgent::LoadState(stream);
    StateLoader load{stream};
    load(typeRecord);
    load(seenMask);
    load(visibleMask);
    if (stream.Failed()) return;
    const Game* const game = GetGame();
    const std::uint16_t localView = game != nullptr ? game->ViewBits() : 0;
    visibleMask &= kPlayerBitsMask;
    // With player bits 0x005 loaded and a local view of 0x004, the mask becomes 0x8005. Without a
    // game the local view is 0 and the top bit stays clear.
    if ((visibleMask & localView) != 0) visibleMask |= kLocalViewBit;
    const bool hasShapes = stream.ReadUInt8() != 0;
    if (hasShapes && !stream.Failed()) {
        if (shapeList == nullptr) shapeList = std::make_unique<ShapeList>();
        // Marking the stream makes the check further down return before the mark fields are
        // touched.
        if (!shapeList->Load(stream)) stream.MarkFailed();
    }
    // The world's marks are not saved: the mark is laid again by CreateWidgetHeightMark.
    stream.ReadUInt8();
    // Read into locals first, so that a stream that ends early leaves the mark, the flag and the
    // height as they were.
    const std::uint8_t flag = stream.ReadUInt8();
    const Real height = stream.ReadFloat();
    if (stream.Failed()) return;
    heightMark = kNoWidgetMark;
    savedFlag = flag;
    heightMarkHeight = height;
}

void Widget::AfterLoad() {
    VisibleAgent::AfterLoad();
    Refresh();
    if ((Flags() & kAgentFlagOutOfWorld) == 0) UpdateView();
}

Real Widget::GroundHeightAt(const Real x, const Real y) const {
    return GetSharedGroundHeight(x, y);
}

void Widget::SetPositionCollisionMask(std::uint32_t mask) {
    MovingPointRef* const point = PositionPoint();
    if (point != nullptr) point->SetCollisionMask(mask);
}

namespace {

// May be null; the callers test it before use.
PlacedObjectTerrain* WorldMarks() {
    return GetWorldRecord().placedTerrain.get();
}

}  // namespace

void CreateWidgetHeightMark(Widget& widget) {
    // A taken mark (kWidgetMarkTaken) is still the widget's: none is made until it comes back.
    if (widget.heightMark != kNoWidgetMark || widget.heightMarkHeight == kRealZero) return;
    const UnitFootprint* const footprint = GetLivingFootprint(widget.typeRecord);
    PlacedObjectTerrain* const world = WorldMarks();
    const MovingPointRef* const point = widget.PositionPoint();
    // Nothing has been stored yet at this point, so a later call can still lay the mark.
    if (footprint == nullptr || world == nullptr || point == nullptr) return;
    const Vector3 at = point->GetPosition();
    const Real ground = widget.GroundHeightAt(at.x, at.y);
    const GridRect r = footprint->GetRect({at.x, at.y}, FootprintQuarterOfFacing(widget.FootprintFacing()));
    // The rectangle goes in with y before x, and the height is absolute: ground at 128 with a mark
    // height of 64 gives 192.
    widget.heightMark = world->CreateHeightMark({r.y0, r.x0, r.y1, r.x1}, ground + widget.heightMarkHeight);
}

void RemoveWidgetHeightMark(Widget& widget) {
    // Covers a taken mark as well as an absent one. Resetting a taken mark to kNoWidgetMark would
    // make GiveWidgetHeightMark refuse the ghost's return.
    if (widget.heightMark < 0) return;
    if (PlacedObjectTerrain* const world = WorldMarks()) world->RemoveHeightMark(widget.heightMark);
    widget.heightMark = kNoWidgetMark;
}

void RefreshWidgetHeightMark(Widget& widget) {
    if (widget.heightMark < 0) return;
    // The old mark has to go first, because CreateWidgetHeightMark does nothing while the widget
    // holds an id.
    RemoveWidgetHeightMark(widget);
    CreateWidgetHeightMark(widget);
}

std::int32_t TakeWidgetHeightMark(Widget& widget) {
    const std::int32_t id = widget.heightMark;
    widget.heightMark = kWidgetMarkTaken;
    return id;
}

// If mark 7 was taken, the widget holds -4 and giving 7 back restores it. If the widget was loaded
// in between, it holds -1 and the return is refused.
bool GiveWidgetHeightMark(Widget& widget, const std::int32_t id) {
    if (widget.heightMark != kWidgetMarkTaken) return false;
    widget.heightMark = id;
    return true;
}

// Works through the virtual accessors. A widget without a ground mark answers -1 and ignores the
// setter, so a later give answers false.
std::int32_t TakeWidgetGroundMark(Widget& widget) {
    const std::int32_t id = widget.GetGroundMark();
    widget.SetGroundMark(kWidgetMarkTaken);
    return id;
}

bool GiveWidgetGroundMark(Widget& widget, const std::int32_t id) {
    if (widget.GetGroundMark() != kWidgetMarkTaken) return false;
    widget.SetGroundMark(id);
    return true;
}

void DecalWidget::SaveState(platform::objects::MemoryStream& stream) {
    Widget::SaveState(stream);
    stream.WriteUInt8(decalWord != 0 ? 1 : 0);
}

void DecalWidget::LoadState(platform::objects::MemoryStream& stream) {
    Widget::LoadState(stream);
    if (stream.Failed()) return;
    const bool hasWord = stream.ReadUInt8() != 0;
    if (stream.Failed()) return;
    if (!hasWord) {
        decalWord = 0;
    } else if (decalWord == 0) {
        // The saved byte tells only zero from nonzero, so the word's former value cannot be
        // restored; 1 stands for any set word.
        decalWord = 1;
    }
}

void MarkDecal(std::int32_t decalIndex) {
    UnitViewPort::Get().SetDecalFlag(decalIndex, true);
}

void DecalWidget::MarkDecals() const {
    if (selectionDecal != -1) MarkDecal(selectionDecal);
    if (highlightDecal != -1) MarkDecal(highlightDecal);
}

void Item::AfterLoad() {
    AgentClass<Item, DecalWidget>::AfterLoad();
    PlaceItemModel(*this);
    // Only the model's switch: the loaded flags stay as they were saved.
    if (ModelInstance* const shown = GetModel()) shown->SetHiddenSwitch((flags & kFlagHidden) != 0);
}

void Item::Die() {
    // Written to the member directly: through SetLife, a call of Die on an item with life 10 would
    // enter Die again.
    life.SetValue(0.0f);
    // Removal may free the item; it stays alive until its death is over.
    const platform::objects::RefPtr<Agent> keep(this);
    GetInventoryAccess().ItemDied(*this);
}

void Item::SetLife(Real v) {
    const Real old = life.Value();
    life.SetValue(v < 0.0f ? 0.0f : v);
    // The test sees the stored value, not v: with a minimum of 1, SetLife(0) stores 1 and the item
    // lives.
    if (IsLifeDeath(old, life.Value())) Die();
}

Real Item::AddLife(Real delta) {
    const Real old = life.Value();
    life.SetValue(old + delta);
    // Read before Die, which sets the life to 0 and may end with the item freed. A life of 5 with
    // a delta of -4.8 therefore answers about -4.8, not -5, and no member is touched afterwards.
    const Real now = life.Value();
    if (IsLifeDeath(old, now)) Die();
    return now - old;
}

Real Item::HandleHit(const DamageInfo& damage) {
    return ApplyWidgetDamage(*this, damage);
}

void Item::SetLifeMinimum(Real v) {
    ReplaceBounds(life, v, life.Maximum());
}

void Item::SetLifeMaximum(Real v) {
    ReplaceBounds(life, life.Minimum(), v);
}

Destructable::Destructable() = default;
Destructable::~Destructable() = default;

// Unlike Item::SetLife, this has no floor of its own at 0; the member's bounds alone limit v.
void Destructable::SetLife(Real v) {
    const Real old = life.Value();
    life.SetValue(v);
    if (IsLifeDeath(old, life.Value())) DestructableDied(*this);
}

// Answers the change after clamping: 30 plus 40 under a maximum of 50 answers 20.
Real Destructable::AddLife(Real delta) {
    const Real old = life.Value();
    life.SetValue(old + delta);
    const Real now = life.Value();
    if (IsLifeDeath(old, now)) DestructableDied(*this);
    return now - old;
}

void Destructable::SetLifeMinimum(Real v) {
    ReplaceBounds(life, v, life.Maximum());
}

void Destructable::SetLifeMaximum(Real v) {
    ReplaceBounds(life, life.Minimum(), v);
}

std::uint32_t Destructable::ReadTypeClassValue() const {
    return static_cast<std::uint32_t>(GetDestructableClassValue(typeRecord));
}

std::uint32_t Destructable::ReadTypeFlags() const {
    return GetDestructableTypeFlags(typeRecord);
}

std::uint32_t Destructable::ReadTypeHasAltModel() const {
    return static_cast<std::uint32_t>(GetDestructableHasAltModel(typeRecord));
}

void Destructable::DumpFields(DumpSink& sink) const {
    GameAgent::DumpFields(sink);
    DumpInt(sink, "typeRecord", static_cast<std::int32_t>(typeRecord));
    DumpVector3(sink, "life", life.Value(), life.Minimum(), life.Maximum());
}

// The base classes take the first n numbers and position takes number n, so with n = 2 it is
// member 2 and the answer is 3. VisitRefMembers must count the same way, or a number would mean
// different members in the two passes.
std::int32_t Destructable::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Widget::ListRefMembers(context);
    RegisterPositionMember(position, n, context, 0);
    return n + 1;
}

std::int32_t Destructable::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Widget::VisitRefMembers(context);
    VisitRefMember(position, n, context);
    return n + 1;
}

std::int32_t Item::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = DecalWidget::ListRefMembers(context);
    RegisterPositionMember(position, n, context, 0);
    return n + 1;
}

// Keeps the numbering of Item::ListRefMembers: a reference member added to one belongs in the
// other at the same place.
std::int32_t Item::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = DecalWidget::VisitRefMembers(context);
    VisitRefMember(position, n, context);
    return n + 1;
}

// Each text matches the one behind its class's kTypeCode in widget.h, so the two have to change
// together.
TESSERA_BIND_CLASS(Widget, "+q5w")
TESSERA_BIND_CLASS(Destructable, "+q5d")
TESSERA_BIND_CLASS(DecalWidget, "+q5s")
TESSERA_BIND_CLASS(Item, "item")

}  // namespace tessera
