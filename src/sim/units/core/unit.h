#pragma once
// Unit ("+q5u", below DecalWidget): the object behind every unit on the map. This file fixes its
// layout (every field in order with its construction default), its state save and the inline
// operations the object model holds for it; what units do lies with the unit and ability code.
//
// The state save: DecalWidget's, one subscription block for each of the unit event codes
// 0x80234 up to (not including) 0x80259, then the unit's fields in a fixed order of their own
// (see Unit::SaveState), and last what its type gave it (Unit::TypeState). The field block is
// GameAgent's (flags only).

#include <array>
#include <cstdint>
#include <memory>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/value_members.h"
#include "object/handle_table.h"
#include "object/linear_value_ref.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

class FootprintBlocker;

inline constexpr TypeCode kUnitCode = CodeFromString("+q5u");

// True when the unit is in play (flag 0x10000); strictly, a unit with flag 0x80 and without
// 0x8000000 does not count.
bool IsUnitInPlay(const class Unit& unit, bool strict);

class Unit : public AgentClass<Unit, DecalWidget> {
  public:
    static constexpr TypeCode kTypeCode = kUnitCode;
    static constexpr const char* kClassName = "Unit";

    // unitFlags bits.
    static constexpr std::uint32_t kFlagTopTaskMayFinish = 0x1;
    static constexpr std::uint32_t kFlagRunTopTaskAgain = 0x2;
    static constexpr std::uint32_t kFlagComputerControlled = 0x4;
    static constexpr std::uint32_t kFlagHidden = 0x8;
    static constexpr std::uint32_t kFlagDead = 0x20;
    static constexpr std::uint32_t kFlagRefusesOrders = 0x100;
    static constexpr std::uint32_t kFlagInPlay = 0x10000;
    // The same bit as the type gives it: the unit is a structure.
    static constexpr std::uint32_t kFlagStructure = 0x10000;
    // Set when the unit is made with a mine ability.
    static constexpr std::uint32_t kFlagMine = 0x20000;
    // A fade-out has completed while fade requests remain (unit_fade.h).
    static constexpr std::uint32_t kFlagFaded = 0x1000000;

    // The unit event codes whose subscription blocks the state save holds.
    static constexpr std::uint32_t kFirstUnitEvent = 0x80234;
    static constexpr std::uint32_t kUnitEventEnd = 0x80259;
    static constexpr std::uint32_t kUnitEventBlockLimit = 0x400;

    static constexpr std::int32_t kAnimTagCapacity = 6;
    static constexpr std::int32_t kDisableCounters = 4;

    using UnitRef = TypedRef<kUnitCode>;
    using ListenerPtr = platform::objects::RefPtr<ListenerRef>;
    using ThresholdPtr = platform::objects::RefPtr<ThresholdListenerRef>;

    Unit();
    ~Unit() override;

    // Sets the words a new unit needs before its type is given (the decals, typeSplat,
    // statusWord, secondDecalAllowed, animTagCount).
    void InitExtra();

    std::int32_t OwnerPlayerIndex() const override { return ownerIndex; }
    bool IsInPlay(bool strict) const { return IsUnitInPlay(*this, strict); }
    bool IsInPlayStrict() const { return IsUnitInPlay(*this, true); }
    // 1 when the unit is not in play (strictly) and either flag 0x20000000 is clear or
    // heightLockCount is above 0.
    int IsOutOfPlayWaiting() const;
    bool IsMine() const { return (unitFlags & kFlagMine) != 0; }
    int RefusesOrders() const { return (unitFlags & kFlagRefusesOrders) != 0 ? 1 : 0; }
    int AcceptsOrders() const { return RefusesOrders() != 0 ? 0 : 1; }
    // Its footprint turns with its own facing member.
    Real FootprintFacing() const override { return facing; }
    // Dead from the lethal hit (or out of play) until the unit is removed, its corpse included.
    bool IsDead() const override { return RefusesOrders() != 0; }

    // Life through the engine's value object: a value not above 0 (or NaN) stores 0.
    void SetLife(Real v) override;
    // Answers the change the value's bounds allowed.
    Real AddLife(Real delta) override;
    Real GetLife() const override { return life.GetValue(); }
    Real GetLifeMaximum() const override { return life.GetMaximum(); }
    void SetLifeMaximum(Real v) override { life.SetMaximum(v); }
    Real GetLifeRate() const { return life.GetRate(); }
    void SetLifeRate(Real rate) { life.SetRate(rate); }

    MovingPointRef* GetPositionRef() { return &position; }
    MovingPointRef* PositionPoint() override { return &position; }
    const MovingPointRef* GetPositionRef() const { return &position; }

    // The unit's ground mark is its shadow state.
    std::int32_t GetGroundMark() const override { return shadowState; }
    void SetGroundMark(std::int32_t id) override { shadowState = id; }

    // The widget's decals as the widget marks them, the own selection circle and the indicator decal
    // when not negative, the other player's circle when not -1.
    void MarkDecals() const override;

    // The unit value helper of the type data for the owner player and typeRecord.
    Real GetValueFactor() const;

    // Hand their arguments to the moving point of the unit.
    void MovePosition(const Vector2& worldPoint, std::int32_t flag) { position.MoveTo(worldPoint, flag); }
    void PlacePosition(const Vector2& worldPoint, int commit) { position.PlaceAt(worldPoint, commit); }
    void FollowGridPoint(const Vector2& gridPoint, std::int32_t flag) {
        position.FollowPoint(gridPoint, flag);
    }
    void FollowUnitBody(const MovingPointRef& other, std::int32_t flag) { position.FollowBody(other, flag); }
    void SetPositionSpeed(const Real& speed) { position.SetSpeed(speed); }
    void SetPositionRadius(const Real& radius) { position.SetRadius(radius); }

    // The engine's link operation on the unit's own link.
    virtual void LinkOperation() { ApplyLinkOp(); }
    // What hangs under the unit (its abilities, buffs and tasks) is removed with it.
    void OnBeforeRemoval() override;

    // The unit's animation operation (unit_visuals.cpp): the model plays the kind with the unit's
    // tags, with the model's request flags a; b 0 waits behind a sequence that ends by itself, and
    // so does the second form whatever b. Each answers the length in seconds the model gives.
    Real AnimationKindFirst(std::int32_t kind, std::int32_t a, std::int32_t b) override;
    Real AnimationKindSecond(std::int32_t kind, std::int32_t a, std::int32_t b) override;

    // The unit's receive-event operation: the codes of its dispatch table (unit_event_dispatch.h).
    // It does not hand events on: a unit that listens to another one must not repeat that one's
    // events to its own listeners (its own events reach them through PostUnitEventMessage).
    void DeliverEvent(platform::objects::Event& event) override;
    // Selection by a player (unit_events.h): synchronized, the player is told and the event
    // posted; otherwise, when anybody listens, a selection command goes out.
    virtual void OnSelectedByPlayer(std::int32_t player, bool synchronized);
    virtual void OnDeselectedByPlayer(std::int32_t player, bool synchronized);

    // The rates of the unit's life and mana regeneration; the regeneration follows them when it
    // is brought up to date.
    RealMember& LifeRegenRate() { return lifeRegenRate; }
    RealMember& ManaRegenRate() { return manaRegenRate; }

    std::int32_t GetOwnSelectionCircle() const { return ownSelectionCircle; }
    void SetOwnSelectionCircle(std::int32_t v) { ownSelectionCircle = v; }
    std::uint32_t GetClassBits() const { return classBits; }
    Real GetBaseValue() const { return baseValue; }

    void SaveState(platform::objects::MemoryStream& stream) override;
    // A saved animTagCount outside 0..animTagCapacity fails the stream.
    void LoadState(platform::objects::MemoryStream& stream) override;
    // The unit's six engine objects, numbered from what its base parts answer: its moving point,
    // then the values of life, mana, flying height, fade and sight. After a load the visit first
    // lowers the flying height's lower bound to 0 (the unit's own record brings the saved bounds
    // back), then gives each member its saved object again.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;
    // What the saved game does not hold: the model stands at the unit's world position again with
    // its player colour, and the world view takes the unit in again.
    void AfterLoad() override;
    // The decal widget's dump, then the handle members, the four value members, the words and
    // counters, and the members of three values, each in the order the unit saves them.
    void DumpFields(DumpSink& sink) const override;

    // What the unit's placement and type gave it beyond the members above, saved last in this
    // order (after statusWord without its bit 0, which is saved on its own).
    template <typename Self, typename Visitor>
    static void TypeState(Self& self, Visitor& v) {
        v(self.facing);
        v(self.platformHeight);
        v(self.raisedSurfaceEntry);
        v(self.playerBits);
        for (auto& value : self.heightCache) v(value);
    }

    // --- Fields, in layout order. ---
    // The hold counter: how many holds keep the unit (unit_event_dispatch.h).
    std::int32_t holdCounter = 0;
    std::int32_t ownerIndex = 0;
    std::uint32_t unitFlags = 0;
    // The four members below sit beside the owner and the flags: the sight pass of every step
    // reads them all of every unit, and the fewer lines of a unit it reads, the fewer it waits for.
    //
    // The unit's moving point in the path engine (a path point: the engine numbers it as one).
    PathPointRef position;
    // The unit's sight, changed by timed ramps (unit type and owner changes), and its 16-bit word.
    LinearValueRef sightValue;
    std::uint16_t sightWord = 0;
    // One bit per player 0 to 11 (saved with Unit::TypeState).
    std::uint16_t playerBits = 0;
    // The last mask the share record answered.
    std::int32_t shareMaskCache = 0;
    // What one step's fog answers keep of the unit (UnitFogAnswers), read only while fogStep
    // names that step: where its sight was stamped and what the fog answered there. Beside the
    // sight fields, as the passes that write and read them read those lines anyway; not saved.
    std::uint32_t fogStep = 0;
    std::uint32_t fogCell = 0;
    std::uint16_t fogPlayers = 0;
    std::uint8_t fogKept = 0;
    // What creation booked with the owner, in bit pairs (kCount* in unit_creation.h), so that
    // a change of type or owner and the removal take back exactly that.
    std::uint32_t countFlags = 0;
    // A timer of the unit's own that nothing starts yet; it is not saved.
    TimerMember timerA;
    // The help-call timer (event 0xD01B3).
    TimerMember helpTimer;
    // Current life, regenerating, with its bounds.
    LinearValueRef life;
    // The life threshold listener of a life watch.
    ListenerPtr lifeWatchRef;
    // The life regeneration rate.
    RealMember lifeRegenRate;
    // The threshold listener the unit code registers on life.
    ThresholdPtr lifeListener;
    LinearValueRef mana;
    // The mana regeneration rate.
    RealMember manaRegenRate;
    // Set to zero when the unit is initialised.
    RealMember valueMemberC;
    // The threshold listener that runs the mana regeneration.
    ThresholdPtr manaRegenRef;
    // What a strict pool test adds while the unit's abilities are active, and what a set maximum
    // of the pool keeps on top (unit_pool.h); saved after the type state.
    Real poolAllowance = kRealZero;
    Real poolBonus = kRealZero;
    // The second notice counter (IncUnitNoticeCounter).
    std::uint32_t noticeCount = 0;
    RealMember armor;
    std::int32_t armorType = 0;
    // The first raise sets kFlagHidden, the last lowering clears it.
    std::uint32_t hideCount = 0;
    // Raised and lowered by buffs that switch the unit's abilities off.
    std::uint32_t stateWordB = 0;
    // An attacker of the unit beside killer: a revival clears both. Not saved.
    AgentHandleField attacker;
    // The running ramp on sightValue.
    ThresholdPtr sightRampRef;
    // The fade (unit_fade.h): active requests, the fade amount (0 visible, 1 faded) and the
    // listeners of the running change.
    std::uint32_t fadeCount = 0;
    LinearValueRef fadeValue;
    ThresholdPtr fadeRampRef;
    ListenerPtr fadeEndRef;
    // The unit's detection record ("Cdet") and share record ("Csha"), made on first use.
    AgentHandleField detection;
    AgentHandleField share;
    // Counts of effects that colour the unit; the first raise and the last lowering refresh it.
    std::uint32_t tintStateA = 0;
    std::uint32_t tintStateB = 0;
    AgentHandleField taskTop;
    // The task timer (event 0xD019D).
    TimerMember timerC;
    // The kind of the last animation task the unit ran.
    std::uint32_t animationKind = 0;
    // While positive, orders are not carried out at once.
    std::int32_t orderLock = 0;
    AgentHandleField currentOrder;
    AgentHandleField lastOrder;
    // Passed on to every ability (sim/units/abilities/ability_list.h): disable counts of kind 0 for all
    // abilities and for the tested ones, the same of kind 1, then the pause counts.
    std::array<std::int32_t, kDisableCounters> disableCount{};
    std::int32_t abilityPauseCount = 0;
    std::int32_t buffPauseCount = 0;
    AgentHandleField abilityList;
    AgentHandleField attackAbility;
    AgentHandleField moveAbility;
    AgentHandleField heroAbility;
    AgentHandleField buildAbility;
    // Movement type bits (unit_names::kMoveTypeWords).
    std::int32_t movementType = 0;
    // While positive the unit keeps to the lower bound of its flying height and moves as a ground
    // unit: an air unit (flag 0x20000000) flies only while it is not positive.
    std::int32_t heightLockCount = 0;
    // The flying height with its lower and upper bound.
    RealMember16 flyHeightMember;
    // The height the unit flies at, moving towards the wanted one (unit_flying_height.h).
    LinearValueRef flyHeightRamp;
    // The threshold listener of the running flying-height ramp.
    ThresholdPtr heightRampRef;
    // The type's base value and base vector (the model offset); saved, so they start at zero.
    Real baseValue = kRealZero;
    std::array<Real, 3> baseVector{};
    // Index and serial of the item the last issued order carries.
    std::array<std::uint32_t, 2> orderItem{};
    // The classification bits of the type.
    std::uint32_t interfaceBits = 0;
    // The type-flag word (the class bits).
    std::uint32_t classBits = 0;
    // Who dealt the lethal hit (damage_rules.h).
    AgentHandleField killer;
    // The ground decal of the circle the owner sees when the unit is selected; negative for none.
    std::int32_t ownSelectionCircle = -1;
    // The second decal's switches: allowed (changed only while not a structure) and last shown.
    std::uint32_t secondDecalAllowed = 0;
    std::uint32_t secondDecalShown = 0;
    // The indicator decal, and the circle another player's selection shows.
    std::int32_t indicatorDecal = -1;
    std::int32_t otherPlayerCircle = -1;
    // kStatus* bits; bit 0 travels in the saved unit on its own.
    std::uint32_t statusWord = 0;
    // The third is the unit's height.
    std::array<Real, 3> groundPoint{};
    // Radians. The unit's facing, which the cached point goes with: the moving point keeps none
    // (saved with Unit::TypeState).
    Real facing = kRealZero;
    // The unit's three axes, rows of three (unit_ground_placement.h).
    std::array<std::array<float, 3>, 3> orientation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // Where the unit's model stands from the unit it is attached to (linkedUnit).
    std::array<float, 3> attachOffset{};
    UnitRef linkedUnit;
    // The type splat's index; -1 none, -4 while another holder has it. Not saved.
    std::int32_t typeSplat = -1;
    // The unit's own colour.
    std::uint32_t ownColor = 0;
    // Tags in use; entry 0 is the main animation.
    std::int32_t animTagCount = 1;
    std::int32_t animTagCapacity = kAnimTagCapacity;
    std::array<std::uint32_t, kAnimTagCapacity> animTags{};
    // The animation speeds from the type data.
    float animSpeedA = 0;
    float animSpeedB = 0;
    // The unit's per-unit computer-player record ("AI-U").
    AgentHandleField aiRecord;
    // The move group of the group-move order the unit was last given (none without); the group
    // itself keeps its members in the saved game.
    ObjectHandle moveGroup;

    // --- What the unit's placement and type give it (unit_initialisation.h, unit_type_change.h). ---
    // Height above the ground of the raised surface a structure registers, and its entry (-1 none).
    Real platformHeight = kRealZero;
    std::int32_t raisedSurfaceEntry = -1;
    // The point of the last sampled height and that height (unit_ground_placement.h).
    std::array<Real, 3> heightCache{};
    // The stamped footprint of a standing building (widget_footprint.h); null when none.
    std::unique_ptr<FootprintBlocker> footprintBlocker;

    // --- Not saved with the unit. ---
    // The player that controls the unit; -1 until one is set.
    std::int32_t controllingPlayer = -1;
    // The extra flag word (0x4 summoned; 0x10, 0x400 read by moves), saved after all: last of the record.
    std::uint32_t extraFlags = 0;
    // The players that have seen the unit and see it now are the widget's masks (widget.h).
    // The reveal marker ("+fgt") the unit holds.
    AgentHandleField revealMarker;
    // The interface word of the unit's type as its visuals were last applied (ApplyTypeVisuals);
    // -1 when the type has no interface record.
    std::int32_t typeInterfaceWord = -1;
    // The shadow: a decal index, -1 none, -2 the type's ground image laid, -3 that image taken
    // away while hidden.
    std::int32_t shadowState = -1;
    // The second decal's index, -1 none.
    std::int32_t secondDecal = -1;
    // Whether the unit's decal is raised onto a platform.
    std::int32_t raisedDecal = 0;
    // The terrain height mark, its height and the saved flag are the widget's own (widget.h).
    // The kind word from the type data: 0 while the unit is idle (the stop and hold-position
    // buttons show active only then).
    std::uint32_t kindWord = 0;
    // The widget values the unit's type gives it besides the height mark's height (widget.h): an
    // angle in radians, a byte and an integer, 0 where the type leaves them unset.
    Real widgetAngle = kRealZero;
    std::uint8_t widgetByte = 0;
    std::int32_t widgetInt = 0;
};

// Unit flags under which a unit does not react to hits (it is paused or being changed).
inline constexpr std::uint32_t kUnitFlagsNoReaction = 0x100000 | 0x200000;
// Unit flag: the unit's values are reported to its second record and mana gains skip it.
inline constexpr std::uint32_t kUnitFlagSecondRecord = 0x40000000;

// The live ability in the unit's attack or move slot, or null. Inline: the attack is asked of
// every candidate a target search meets.
inline Agent* UnitAttackAbility(const Unit& unit) {
    return ResolveHandle(unit.attackAbility.Handle());
}
Agent* UnitMoveAbility(const Unit& unit);

// Armor rises by delta, through its member's set operation.
void AddUnitArmor(Unit& unit, Real delta);

// The unit the buff or ability is on, when its owner is a unit.
Unit* OwnerUnit(const Agent& agent);
// A unit that is paused, being changed, busy (positive holdCounter) or shielded by one of its
// abilities does not react to what happens to it.
bool UnitCannotReact(Unit& unit);

// The agent as a unit when its class is "+q5u" or one below it; null otherwise, and for null.
// Inline: searches ask it of the targets of the units they meet.
inline Unit* AsUnit(Agent* const agent) {
    return agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(agent) : nullptr;
}
inline const Unit* AsUnit(const Agent* const agent) {
    return agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode) ? static_cast<const Unit*>(agent)
                                                                    : nullptr;
}
inline Unit* AsUnit(Agent& agent) {
    return AsUnit(&agent);
}
inline const Unit* AsUnit(const Agent& agent) {
    return AsUnit(&agent);
}

}  // namespace tessera
