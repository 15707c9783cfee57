#pragma once
// The objects that stand in the world and can be picked, attacked or carried: Widget ("+q5w"),
// DecalWidget ("+q5s", a widget with ground decals), and the concrete Item ("item"), which a unit
// picks up, carries and uses, and Destructable ("+q5d"), a standing object such as a tree or a
// gate that blocks the ground under it until it is destroyed. Units ("+q5u") derive from
// DecalWidget.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"

namespace tessera {

class DecalWidget;
class ShapeList;
struct DamageInfo;

// The players of a widget's masks: players 0 to 11 in the low bits (the simulation's), the local
// view on top (this machine's own).
inline constexpr std::uint16_t kPlayerBitsMask = 0xFFF;
inline constexpr std::uint16_t kLocalViewBit = 0x8000;

inline constexpr TypeCode kWidgetCode = CodeFromString("+q5w");
inline constexpr TypeCode kDecalWidgetCode = CodeFromString("+q5s");
inline constexpr TypeCode kItemCode = CodeFromString("item");
inline constexpr TypeCode kDestructableCode = CodeFromString("+q5d");

class Widget : public AgentClass<Widget, VisibleAgent> {
  public:
    static constexpr TypeCode kTypeCode = kWidgetCode;
    static constexpr const char* kClassName = "Widget";

    Widget();
    ~Widget() override;

    // VisibleAgent's state, typeRecord, seenMask, visibleMask, the shape list (a presence byte,
    // then the list), a byte for heightMark >= 0, a byte for savedFlag != 0, heightMarkHeight.
    // visibleMask is saved without the local view bit, so that every participant of one game
    // saves the same bytes.
    void SaveState(platform::objects::MemoryStream& stream) override;
    // A present shape list is loaded into the widget's list (made when it has none). The
    // height-mark byte is read and dropped: a loaded widget has no mark (heightMark -1) until one
    // is laid again. The local view bit is set again when the loaded player bits include one of
    // the local view's players. Nothing past the type record is stored unless the whole form was
    // read.
    void LoadState(platform::objects::MemoryStream& stream) override;
    // After a load: the refresh operation, then the view update for a widget in the world.
    void AfterLoad() override;

    virtual Real GetWidgetReal() const { return heightMarkHeight; }

    // Queries and operations whose callers lie in other layers; widgets keep these answers.
    // Answers the Real one.
    virtual Real RealQueryOne() const { return 1.0f; }
    // Answers -1.
    virtual std::int32_t QueryMinusOne() const { return -1; }
    // Answers 0.
    virtual std::int32_t QueryZero() const { return 0; }
    // The state question of the searches' value options: whether the player given as the value
    // sees the widget, by the visibility kind (sim/units/sight/unit_visibility.h).
    virtual std::int32_t QueryWithValue(std::uint32_t value, std::int32_t arg, std::int32_t kind) const;
    // The widget's own shield against area effects (sim/units/combat/area_damage.h); none here.
    virtual bool IsImmuneToEffects() const { return false; }
    // The model-kind test of the effects made on the widget (sim/units/widgets/widget_effects.h), asked
    // with 1: nonzero lets an effect's model go of the widget's once it is set up. No here.
    virtual std::int32_t ModelKindTest(std::int32_t /*argument*/) const { return 0; }
    // Do nothing.
    virtual void EmptyOperationA() {}
    virtual void EmptyOperationB() {}

    // The widget's life operations; a widget without life answers 0 and keeps nothing.
    virtual Real GetLife() const { return kRealZero; }
    virtual void SetLife(Real /*v*/) {}
    // Answers the change made.
    virtual Real AddLife(Real /*delta*/) { return kRealZero; }
    virtual Real GetLifeMaximum() const { return kRealZero; }
    virtual void SetLifeMaximum(Real /*v*/) {}
    virtual bool IsDead() const { return false; }
    // A hit: answers the life it took.
    virtual Real HandleHit(const DamageInfo& /*damage*/) { return kRealZero; }
    // Runs when the widget leaves the world for good.
    virtual void CleanupWidget() {}
    // After the widget stands at a new point: its height mark follows.
    virtual void UpdatePlacement() {}
    // The view's operations: the replaceable texture changes, the tint is sampled again, and the
    // hiding test (true: the model is not shown).
    virtual void OnTextureChange() {}
    virtual void UpdateTint() {}
    virtual bool HidesModel() const { return false; }
    // The view's update of the widget (after the local view began or stopped seeing it, and after
    // a load); nothing at this level.
    virtual void UpdateView() {}
    // Runs before the widget's model is replaced, and when an effect that hung on the model lets
    // go of the widget; nothing at this level.
    virtual void ResetModel() {}

    // The moving point that places the widget; none at this level.
    virtual MovingPointRef* PositionPoint() { return nullptr; }
    // Hands the mask to the position's collision mask; nothing without a position.
    virtual void SetPositionCollisionMask(std::uint32_t mask);
    // The path-map flags of the cells the widget may not stand on: its position's collision
    // layers, or without them those of its movement type (a walker's for a widget that is no
    // unit). Placement searches keep it off those cells, and a walk up to another widget picks
    // the other's shape by them (widget_footprint.cpp).
    virtual std::uint32_t GetPathFlags();

    ShapeList* GetShapeList() const { return shapeList.get(); }
    // Takes the list over (null removes the present one).
    void SetShapeList(std::unique_ptr<ShapeList> list);

    // Players that have seen the widget, and those that see it now.
    std::uint16_t seenMask = 0;
    std::uint16_t visibleMask = 0;
    // The per-type data record units and items read their type data through.
    std::uint32_t typeRecord = 0;
    // The widget's terrain height mark: kNoWidgetMark, kWidgetMarkTaken while a ghost holds it,
    // else the world's id.
    std::int32_t heightMark = -1;
    // Kept for the widget and saved as one byte.
    std::int32_t savedFlag = 0;
    // Height of the mark above the ground under the widget; 0: the widget has no height mark.
    // Zero from the start so that two runs save the same bytes.
    Real heightMarkHeight = kRealZero;

    // The ground mark's id (kWidgetMarkTaken while a ghost holds it); widgets without one answer
    // kNoWidgetMark and ignore the setter.
    virtual std::int32_t GetGroundMark() const { return -1; }
    virtual void SetGroundMark(std::int32_t /*id*/) {}
    // The ground height under a point of the widget (the height mark stands on it).
    virtual Real GroundHeightAt(Real x, Real y) const;
    // The facing the widget's footprint is laid in.
    virtual Real FootprintFacing() const { return kRealZero; }

  private:
    std::unique_ptr<ShapeList> shapeList;
};

inline constexpr std::int32_t kNoWidgetMark = -1;
inline constexpr std::int32_t kWidgetMarkTaken = -4;

// A widget's terrain height mark: a raised rectangle under its living footprint (laid in the
// quarter of its facing) at heightMarkHeight above the ground under it. Made only when the widget
// has none (kNoWidgetMark; a taken mark is still its own), its height is not 0 and its type has a
// living footprint; nothing without a world.
void CreateWidgetHeightMark(Widget& widget);
// Removes the widget's own mark; a taken or absent one is left alone.
void RemoveWidgetHeightMark(Widget& widget);
// Lays the widget's own mark again at its current point and facing.
void RefreshWidgetHeightMark(Widget& widget);
// A ghost borrows the mark: answers the id (maybe -1) and leaves kWidgetMarkTaken.
std::int32_t TakeWidgetHeightMark(Widget& widget);
// Gives a borrowed mark back; false (nothing changes, the caller removes the mark) unless the
// widget still waits for it.
bool GiveWidgetHeightMark(Widget& widget, std::int32_t id);
// The same pair for the widget's ground mark.
std::int32_t TakeWidgetGroundMark(Widget& widget);
bool GiveWidgetGroundMark(Widget& widget, std::int32_t id);

// Marks a ground decal (bit 0x20 of its flags) through the units' view port (unit_view_port.h).
void MarkDecal(std::int32_t decalIndex);

class DecalWidget : public AgentClass<DecalWidget, Widget> {
  public:
    static constexpr TypeCode kTypeCode = kDecalWidgetCode;
    static constexpr const char* kClassName = "DecalWidget";

    // Widget's state, then a byte for decalWord != 0.
    void SaveState(platform::objects::MemoryStream& stream) override;
    // As for the widget's presence bytes: a set decalWord is kept, an unset one becomes 1.
    void LoadState(platform::objects::MemoryStream& stream) override;

    // Sets flag 0x20 of each decal this widget has (none for -1).
    virtual void MarkDecals() const;

    // Answers 0.
    virtual std::int32_t DecalQueryZero() const { return 0; }
    // The notice a selection decal gives when it is shown with notify (unit_decals.h); nothing
    // here.
    virtual void SelectionNotice() {}

    // The ground decals of the selection (ShowSelectionDecal) and of the highlight
    // (ShowHighlightDecal); -1 for none.
    std::int32_t selectionDecal = -1;
    std::int32_t highlightDecal = -1;
    std::uint32_t decalWord = 0;
};

// The death test after a life change from oldLife to newLife: a life at or below 0.4 (within a
// tolerance of 0.001 above it) is dead, and only a fall from above 0.4 counts.
bool IsLifeDeath(Real oldLife, Real newLife);

class Item : public AgentClass<Item, DecalWidget> {
  public:
    static constexpr TypeCode kTypeCode = kItemCode;
    static constexpr const char* kClassName = "Item";
    static constexpr std::int32_t kMaxAbilities = 3;

    // A negative value stores 0. Runs the death test.
    void SetLife(Real v) override;
    // Stores value + delta (clamped), runs the death test, answers new value - old value.
    Real AddLife(Real delta) override;
    Real GetLife() const override { return life.Value(); }
    Real GetLifeMaximum() const override { return life.Maximum(); }
    Real GetLifeMinimum() const { return life.Minimum(); }
    // Replace one bound and clamp the current value into the new range.
    void SetLifeMinimum(Real v);
    void SetLifeMaximum(Real v) override;
    // An attack's hit on the item lying about: the whole amount comes off its life.
    Real HandleHit(const DamageInfo& damage) override;
    const MovingPointRef& GetPosition() const { return position; }
    MovingPointRef* PositionPoint() override { return &position; }
    // The engine numbers the position member among the agent's references, so that a loaded
    // item is carried by its saved moving point again.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;
    // The model (which keeps no place of its own in a saved game) lies at the item again, out of
    // sight while the item is.
    void AfterLoad() override;
    // Runs once per fall of the life to the death threshold: the item's life is 0 and it leaves
    // its carrier and the world (through the inventory's access, GetInventoryAccess).
    virtual void Die();
    // Answers ItemQueryZero().
    virtual std::int32_t ForwardItemQuery() const { return ItemQueryZero(); }
    // Answers 0.
    virtual std::int32_t ItemQueryZero() const { return 0; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("life", WithBounds(self.life));
        v("charges", self.charges);
        v("firstAbilityId", self.firstAbilityId);
        v("holder", self.holder);
        v("itemPlayer", self.itemPlayer);
        v("abilities", self.abilities);
    }

    RealMember16 life;
    // The moving point that carries the item.
    MovingPointRef position;
    // Uses left; an item that perishes goes with its last one.
    std::int32_t charges = 0;
    // The first id of the type's ability list.
    std::uint32_t firstAbilityId = 0;
    // The player the item answers to while it lies about: 15, nobody's, when made.
    std::int32_t itemPlayer = 0;
    // The carrying unit, or empty.
    AgentHandleField holder;
    // The abilities the item gives its carrier, at most three.
    CountedArray<AgentHandleField, kMaxAbilities> abilities;
};

class Destructable : public AgentClass<Destructable, Widget> {
  public:
    static constexpr TypeCode kTypeCode = kDestructableCode;
    static constexpr const char* kClassName = "Destructable";

    Destructable();
    ~Destructable() override;

    // Stores v (clamped, negative values too), runs the death test.
    void SetLife(Real v) override;
    Real AddLife(Real delta) override;
    Real GetLife() const override { return life.Value(); }
    Real GetLifeMaximum() const override { return life.Maximum(); }
    Real GetLifeMinimum() const { return life.Minimum(); }
    void SetLifeMinimum(Real v);
    void SetLifeMaximum(Real v) override;
    // Dead while the life is not above zero.
    bool IsDead() const override;
    Real HandleHit(const DamageInfo& damage) override;
    void CleanupWidget() override;
    void UpdatePlacement() override;
    Real FootprintFacing() const override { return facing; }
    // The animation kind asked for last.
    Real AnimationKindFirst(std::int32_t kind, std::int32_t a, std::int32_t b) override;
    // The alternate-model timer.
    void DeliverEvent(platform::objects::Event& event) override;
    // The clean-up: highlight, height mark, world registration and timer go.
    void OnBeforeRemoval() override;
    // The alpha-tinted or ground-lit colour of its model (UpdateDestructableTint).
    void UpdateTint() override;
    // A registered one is registered with the world again (the world's list is not saved).
    void LoadState(platform::objects::MemoryStream& stream) override;

    const MovingPointRef& GetPosition() const { return position; }
    MovingPointRef* PositionPoint() override { return &position; }
    // The class value, type flags and whether an alternate model exists, from the destructable-type
    // record on typeRecord.
    virtual std::uint32_t ReadTypeClassValue() const;
    virtual std::uint32_t ReadTypeFlags() const;
    virtual std::uint32_t ReadTypeHasAltModel() const;
    // Answers 1.
    virtual std::int32_t QueryOne() const { return 1; }
    // The engine numbers the position member among the agent's references (saving).
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // Field block: flags, then life with its bounds (the loaded value clamped by the loaded
    // bounds). The dump also prints typeRecord, so it has one line more than CountFields.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("life", WithBounds(self.life));
    }
    void DumpFields(DumpSink& sink) const override;

    // Widget's state, the variation, the alternate-model flag, the height, the pathing state, and
    // the alternate model's timer (a loaded game hides the alternate model when the saved one
    // would have).
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.variation);
        v(self.altModelShown);
        v(self.height);
        v(self.pathingState);
        v(self.altModelTimer);
    }

    // 0xFFF once made.
    std::uint16_t widgetWord = 0;
    // Its entry in the world's index; -1 none.
    std::int32_t worldIndex = -1;
    RealMember16 life;
    MovingPointRef position;
    std::uint8_t variation = 0;
    // 1 while the model without the type's state letter is shown.
    std::uint8_t altModelShown = 0;
    // The z of its placement.
    Real height = kRealZero;
    // kPathingNeverStamped, kPathingStamped or kPathingRemoved (destructable.h).
    std::int32_t pathingState = -1;

    // Hides the alternate model when it runs out.
    TimerMember altModelTimer;

    // Not saved: what the view keeps of it.
    Real facing = kRealZero;
    std::string modelPath;
    std::int32_t animationKind = -1;
    std::int32_t queuedAnimation = -1;
    bool animationAtEnd = false;
    bool modelShown = true;
    const platform::objects::RefObject* shownTexture = nullptr;
};

}  // namespace tessera
