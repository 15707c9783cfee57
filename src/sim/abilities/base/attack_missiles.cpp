/*
 * Turns an attack's shot into damage, through a missile when the shot has a speed and at once when
 * it has none. LaunchAttackMissile creates the missile for the weapon type, and
 * LaunchAttackMissileAs fills a launch record and copies onto the missile what its landing will
 * need: area, line, bounces and target flag. LandAttackMissile later reads those fields back, so
 * each Carry helper and its reader must agree on which field holds what. Bouncing missiles are
 * launched again from each unit they hit, while the others are scheduled for removal before their
 * damage is dealt. A unit that is hit and survives is told to respond to its attacker.
 */
#include "sim/abilities/base/attack_missiles.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/real_math.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/arc_missiles.h"
#include "sim/abilities/base/artillery_line.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_btar.h"
#include "sim/abilities/base/damage_info_helpers.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/records/area_record.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

// The unit hit answers its attacker when it is free to.
void AnswerAttacker(Widget& target, const Agent* attacker) {
    auto* const unit = dynamic_cast<Unit*>(&target);
    auto* const source = dynamic_cast<Unit*>(const_cast<Agent*>(attacker));
    // A source that is gone resolves to null, and the cast then gives null, so a late hit simply
    // gets no answer. The death check comes after the damage, so a unit killed by this hit does
    // not answer either.
    if (unit == nullptr || source == nullptr || unit->IsDead()) return;
    if (auto* const theirs = dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit)))
        theirs->AttackRespondTo(*source);
}

// A shot of a weapon whose missile flies at no speed lands at once.
void LandHit(Widget& widget, DamageInfo info) {
    if (Unit* const unit = AsUnit(&widget)) {
        GetUnitServices().DamageUnit(*unit, info);
    } else {
        widget.HandleHit(info);
    }
    AnswerAttacker(widget, info.source);
}

// The missile's hit on what it flew at; the unit hit answers its attacker.
void LandMissileOn(MissileBase& missile, Widget& target) {
    // The shooter is looked up before the hit, so nothing the hit does to the missile can change
    // who gets answered.
    const Agent* const source = ResolveHandle(missile.ownerHandle.Handle());
    Unit* const unit = AsUnit(&target);
    const bool hit = unit != nullptr ? MissileHitUnit(missile, *unit, AttackAbility::kOrderAttack)
                                     : MissileTargetHit(missile, &target);
    // A hit that reports false, such as one that was refused, draws no answer.
    if (hit) AnswerAttacker(target, source);
}

}  // namespace

// Separates missile weapons from direct blows: DeliverHit strikes at once on false, and
// LaunchAttack shows the miss text for a blow that falls short only on false. A type added here
// also needs its class in MissileClassOf, or it flies as a basic missile, as type 2 does.
bool WeaponLaunchesMissile(const std::int32_t weaponType) {
    switch (weaponType) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
            return true;
        default:
            return false;
    }
}

// Without a target, or with one that has no place, the aim is the source's own position.
// LaunchAttackMissileAs then puts the real x and y in for a point shot, while targetZ stays at the
// source's height.
MissileLaunchRecord AttackLaunchRecord(Unit& source, Widget* const target, const DamageInfo& hit,
                                       const Real speed) {
    MissileLaunchRecord record;
    const Vector3 from = source.GetPositionRef()->GetPosition();
    const MovingPointRef* const place = target != nullptr ? WidgetPlace(*target) : nullptr;
    const Vector3 to = place != nullptr ? place->GetPosition() : from;
    record.x = from.x;
    record.y = from.y;
    record.z = from.z;
    record.launchHeight = kMissileLaunchHeight;
    record.ownerPlayer = source.OwnerPlayerIndex();
    record.source = &source;
    record.damageKind = hit.kind;
    record.bonusKind = hit.extraWord;
    // The hit's amount already includes its extra part, so the two are split here: an amount of 30
    // with an extra of 8 gives damage 22 and bonus 8. Passing the full amount as damage would
    // count the extra twice.
    record.damage = hit.amount - hit.extraAmount;
    record.bonusDamage = hit.extraAmount;
    record.thirdLaunchValue = hit.soundWord;
    record.attackType = hit.attackType;
    record.hitEffect = 1;
    record.damageFlags = hit.flags;
    record.target = target;
    record.targetX = to.x;
    record.targetY = to.y;
    record.targetZ = to.z;
    record.roll = 1;
    record.speed = speed;
    return record;
}

// The type's art field may hold a comma-separated list, one entry per weapon. From "a,b" weapon 1
// gets "b" and any other index gets "a"; a field without a comma serves both weapons. A missing
// record or an empty field gives an empty string.
std::string WeaponMissileArt(const Unit& source, const std::int32_t weapon) {
    const TypeUIRecord* const ui = GetTypeUIRecord(static_cast<TypeCode>(source.typeRecord));
    if (ui == nullptr || ui->missileArt.empty()) return {};
    const std::string& art = ui->missileArt;
    const std::size_t comma = art.find(',');
    if (comma == std::string::npos) return art;
    if (weapon != 1) return art.substr(0, comma);
    // Text after a second comma is cut off, so "a,b,c" still gives weapon 1 just "b".
    const std::size_t end = art.find(',', comma + 1);
    return art.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1);
}

// Without a descriptor the weapon's own target mask stands and the radii keep their defaults. With
// one, the descriptor's mask replaces the weapon's entirely; the two are not combined.
AttackArea AttackAreaOf(const AreaRecord* const descriptor, const std::uint32_t targets) {
    AttackArea area;
    area.targets = targets;
    if (descriptor == nullptr) return area;
    area.targets = descriptor->areaWord;
    area.full = descriptor->areaReals[0].Value();
    area.medium = descriptor->areaReals[1].Value();
    area.small = descriptor->areaReals[2].Value();
    area.factorMedium = descriptor->areaReals[3].Value();
    area.factorSmall = descriptor->areaReals[4].Value();
    return area;
}

namespace {

// A radius up to this size counts as no band at all, so rounding residue does not open one.
constexpr Real kNoRadius = 0.001f;

bool IsBand(const Real radius) {
    return radius > kNoRadius;
}

}  // namespace

ArtilleryBands ArtilleryBandsOf(const AttackArea& area, const Real amount) {
    ArtilleryBands out;
    const Real full = std::max(area.full, kRealZero);
    // The search ends at the outermost band that is given, not at the largest radius. With full
    // 200 and small 150 the search radius is 150, and the full band is cut down to 150 as well.
    out.searchRadius = IsBand(area.small) ? area.small : IsBand(area.medium) ? area.medium : full;
    // The area's rule takes the smallest band that reaches a widget, the first of equal ones; bands
    // kept in order and within the search give each widget the first band it lies in.
    Real reach = std::min(full, out.searchRadius);
    out.bands[out.count++] = {reach, amount};
    if (IsBand(area.medium)) {
        // A medium radius smaller than the full one is raised to it, which keeps the radii from
        // decreasing. The full band comes first among equals, so it wins there.
        reach = std::min(std::max(area.medium, reach), out.searchRadius);
        // For artillery a factor of zero means not given, and half is used; the small band uses a
        // quarter. The splash branch of HurtArea has no such default and multiplies by the factor
        // as it stands.
        const Real factor = area.factorMedium == kRealZero ? Real(0.5f) : area.factorMedium;
        out.bands[out.count++] = {reach, amount * factor};
    }
    if (IsBand(area.small)) {
        const Real factor = area.factorSmall == kRealZero ? Real(0.25f) : area.factorSmall;
        out.bands[out.count++] = {out.searchRadius, amount * factor};
    }
    return out;
}

// Moves an aim that is too close outward along its own line until it is at the minimum distance.
// From (0,0) toward (30,40) with a minimum of 100, the distance is 50 and the scale 2, so the
// shell lands at (60,80).
GroundPoint ArtilleryLandingPoint(const GroundPoint from, const GroundPoint to, const Real minimumDistance) {
    const Real dx = to.x - from.x;
    const Real dy = to.y - from.y;
    const Real squared = dx * dx + dy * dy;
    // An aim practically on the source has no direction, and scaling it would divide by almost
    // zero, so it is returned unchanged. An aim exactly at the minimum distance is kept too.
    if (squared < Real(2e-7f) || !(squared < minimumDistance * minimumDistance)) return to;
    const Real scale = minimumDistance / RealSqrt(squared);
    return {from.x + dx * scale, from.y + dy * scale};
}

namespace {

// The filter is handed a single integer, so the widget to pass over travels as its address and is
// only compared, never dereferenced.
bool IsNotTheWidget(Widget& widget, const std::uintptr_t passedOver) {
    return reinterpret_cast<std::uintptr_t>(&widget) != passedOver;
}

// `passedOver`, when given, is not struck (a shell's handed-off target).
void HurtArea(const Real x, const Real y, const AttackArea& area, const DamageInfo& hit, const bool artillery,
              const Widget* passedOver = nullptr) {
    const AreaDamageFilter filter = passedOver != nullptr ? &IsNotTheWidget : nullptr;
    const auto filterValue = reinterpret_cast<std::uintptr_t>(passedOver);
    auto* const source = dynamic_cast<Unit*>(hit.source);
    // When the source is no longer a unit in the world, the damage is still dealt, on behalf of
    // player 0.
    const std::int32_t player = source != nullptr ? source->OwnerPlayerIndex() : 0;
    if (artillery) {
        const ArtilleryBands shell = ArtilleryBandsOf(area, hit.amount);
        DamageArea(x, y, shell.bands, shell.count, hit.kind, hit.flags, hit.attackType, area.targets, source,
                   player, filter, filterValue);
        return;
    }
    // Splash passes its radii and factors on unchanged, including zero ones, where artillery first
    // orders its bands and fills in default factors.
    const DamageBand bands[] = {{area.full, hit.amount},
                                {area.medium, hit.amount * area.factorMedium},
                                {area.small, hit.amount * area.factorSmall}};
    DamageArea(x, y, bands, 3, hit.kind, hit.flags, hit.attackType, area.targets, source, player, filter,
               filterValue);
}

// The area a splash or artillery missile carries, and the point it aims at (kept in the saved
// fields: a point shot has no target to find it by after a load). False for other missiles.
bool CarriedArea(const MissileBase& missile, AttackArea& area, Real& x, Real& y) {
    if (const auto* const splash = dynamic_cast<const SplashMissile*>(&missile)) {
        area = {splash->areaTargets,         splash->fullRadius.Value(),   splash->mediumRadius.Value(),
                splash->smallRadius.Value(), splash->mediumFactor.Value(), splash->smallFactor.Value()};
        x = splash->aimX.Value();
        y = splash->aimY.Value();
        return true;
    }
    if (const auto* const arc = dynamic_cast<const ArcMissile*>(&missile)) {
        area = {arc->areaTargets,     arc->arcs[0].Value(), arc->arcs[1].Value(),
                arc->arcs[2].Value(), arc->arcs[3].Value(), arc->arcs[4].Value()};
        // An arc missile keeps its aim in fields named for other things: x sits in speed and the
        // bits of y in aimYBits. CarryArea writes them the same way, so this speed must not be
        // read as a flight speed.
        x = arc->speed.Value();
        y = std::bit_cast<Real>(arc->aimYBits);
        return true;
    }
    // The output arguments are left untouched here, so the caller must check the result before
    // using them.
    return false;
}

// Writes the fields CarriedArea reads back at landing. Missiles of other classes are left alone.
void CarryArea(TargetMissile& missile, const AttackArea& area, const Real x, const Real y) {
    if (auto* const splash = dynamic_cast<SplashMissile*>(&missile)) {
        splash->areaTargets = area.targets;
        splash->aimX.SetValue(x);
        splash->aimY.SetValue(y);
        splash->fullRadius.SetValue(area.full);
        splash->mediumRadius.SetValue(area.medium);
        splash->smallRadius.SetValue(area.small);
        splash->mediumFactor.SetValue(area.factorMedium);
        splash->smallFactor.SetValue(area.factorSmall);
    } else if (auto* const arc = dynamic_cast<ArcMissile*>(&missile)) {
        arc->areaTargets = area.targets;
        arc->speed.SetValue(x);
        arc->aimYBits = std::bit_cast<std::uint32_t>(y);
        // The order is part of the contract: CarriedArea takes slots 0 to 2 as radii and slots 3
        // and 4 as factors.
        const Real values[] = {area.full, area.medium, area.small, area.factorMedium, area.factorSmall};
        for (int i = 0; i < 5; ++i) arc->arcs[i].SetValue(values[i]);
    }
}

// The line a line-artillery shell of the shot runs on from where it lands: along the shot from the
// source to its aim.
ArtilleryLine LineOfShot(const Unit& source, const AttackShot& shot, const GroundPoint aim) {
    // The shot's damage loss serves here as the line's falloff; for a bouncing missile the same
    // value sets the bounce factor instead.
    const Vector3 from = source.GetPositionRef()->GetPosition();
    return {shot.damageLoss, shot.spillDistance, shot.spillRadius,
            ArtilleryLineAngle({from.x, from.y}, aim, source.facing)};
}

void CarryLine(ArcLineMissile& missile, const Unit& source, const ArtilleryLine& line) {
    missile.sourceTypeRecord = source.typeRecord;
    // CarriedLine reads these four slots back by position, so both lists must change together.
    const Real values[] = {line.falloff, line.distance, line.radius, line.angle};
    for (int i = 0; i < 4; ++i) missile.lines[i].SetValue(values[i]);
}

ArtilleryLine CarriedLine(const ArcLineMissile& missile) {
    return {missile.lines[0].Value(), missile.lines[1].Value(), missile.lines[2].Value(),
            missile.lines[3].Value()};
}

// Each widget struck goes through LandHit, so units along the line also answer the attacker. The
// excluded widget is the shot's own target, which is dealt with apart from the line.
void StrikeLine(const Real x, const Real y, const ArtilleryLine& line, const DamageInfo& hit,
                const std::uint32_t targets, const Widget* const excluded) {
    auto* const source = dynamic_cast<Unit*>(hit.source);
    const std::int32_t player = source != nullptr ? source->OwnerPlayerIndex() : 0;
    StrikeArtilleryLine(x, y, line, hit, targets, source, player, excluded,
                        [](Widget& widget, const DamageInfo& info) { LandHit(widget, info); });
}

TypeCode MissileClassOf(const std::int32_t weaponType) {
    switch (weaponType) {
        case 5:
            return kSplashMissileCode;
        case 6:
            return kBounceMissileCode;
        case 7:
            return kLineMissileCode;
        case 3:
            return kArcMissileCode;
        case 8:
            return kArcLineMissileCode;
        default:
            return kBasicMissileCode;
    }
}

// Mask bits 12 to 16 say which relation to the shooter a target may have, and the enemy bit is one
// of them. In Bounce a mask of 0x10 has none of them set and becomes 0x10010.
constexpr std::uint32_t kRelationBits = 0x1F000;
constexpr std::uint32_t kEnemyRelation = 0x10000;

// Who a bouncing missile may jump to: a unit of the mask that it has not just hit, other than
// the shooter.
struct BounceChoice {
    const Unit* from = nullptr;
    const Agent* before = nullptr;
    const Unit* source = nullptr;
    std::int32_t player = 0;
    std::uint32_t targets = 0;
};

bool MayBounceTo(const Unit& unit, const void* const context) {
    const auto& choice = *static_cast<const BounceChoice*>(context);
    // Excluding the unit hit before this one stops the missile from jumping straight back. That
    // pointer is null on the first jump or once the unit is gone, and then it matches nothing.
    if (&unit == choice.from || &unit == choice.before || &unit == choice.source) return false;
    return CheckTargetAllowed(unit, choice.targets, choice.source, choice.player) ==
           order_status::kAccepted;
}

// What a bouncing missile still carries when it lands; read before it leaves the world.
struct BounceState {
    std::uint32_t left = 0;
    std::uint32_t targets = 0;
    Real radius = 0;
    Real factor = 1;
    Real speed = 0;
    std::int32_t weapon = 0;
    ObjectHandle before;
};

// The values are matched to BounceState by position, so reordering its members would silently mix
// up fields here.
BounceState BounceStateOf(const BounceMissile& missile) {
    return {missile.bouncesLeft,          missile.bounceTargets, missile.bounceRadius.Value(),
            missile.bounceFactor.Value(), missile.speed.Value(), static_cast<std::int32_t>(missile.weapon),
            missile.keptUnit.Handle()};
}

// The previously hit unit is not written here, although BounceState holds it; Bounce sets keptUnit
// itself.
void CarryBounce(BounceMissile& missile, const BounceState& state) {
    missile.bouncesLeft = state.left;
    missile.bounceTargets = state.targets;
    missile.weapon = static_cast<std::uint32_t>(state.weapon);
    missile.bounceRadius.SetValue(state.radius);
    missile.bounceFactor.SetValue(state.factor);
    missile.speed.SetValue(state.speed);
}

// The bouncing missile that hit `from` flies on with what it has left; false when it has nowhere to
// go.
bool Bounce(BounceMissile& missile, Unit& from, const DamageInfo& hit) {
    const BounceState state = BounceStateOf(missile);
    // The jump needs a bounce left, a search radius and a flight speed; this also guarantees that
    // the later subtraction from the unsigned count cannot wrap.
    if (state.left == 0 || !(state.radius > kRealZero) || !(state.speed > kRealZero)) return false;
    auto* const source = dynamic_cast<Unit*>(hit.source);
    BounceChoice choice;
    choice.from = &from;
    choice.before = ResolveHandle(state.before);
    choice.source = source;
    // With the shooter gone, -1 stands for no player in the target check; the launch record below
    // gets 0 instead.
    choice.player = source != nullptr ? source->OwnerPlayerIndex() : -1;
    // A mask that names no relation would take every one, the shooter's own side too: the jump
    // goes on to its enemies then.
    choice.targets = (state.targets & kRelationBits) != 0 ? state.targets : state.targets | kEnemyRelation;
    // The search is centred on the unit just hit, so a chain of jumps can lead well beyond the
    // weapon's own range.
    Unit* const next = MissileFindNearestTarget(missile, from.GetPositionRef()->GetPosition(), state.radius,
                                                &MayBounceTo, &choice);
    if (next == nullptr) return false;
    DamageInfo carried = hit;
    // The total and its extra part shrink by the same factor, so their split stays right: 40 with
    // an extra of 10 at factor 0.5 becomes 20 with an extra of 5, launched as damage 15 and bonus
    // 5.
    carried.amount = hit.amount * state.factor;
    carried.extraAmount = hit.extraAmount * state.factor;
    // It leaves from the unit it hit.
    MissileLaunchRecord record = AttackLaunchRecord(from, next, carried, state.speed);
    // The record was built with the struck unit as its source, to get the starting position. The
    // shooter and its player are put back here, or the next hit would be credited to the victim.
    record.source = source;
    record.ownerPlayer = choice.player < 0 ? 0 : choice.player;
    // Only the first shot may miss by height.
    record.roll = 0;
    // The missile is launched again without MissileInit, so the reduced damage is stored on it
    // here. The loss therefore compounds: at factor 0.5 a hit of 40 is followed by 20 and then 10.
    missile.damage.SetValue(record.damage);
    missile.bonusDamage.SetValue(record.bonusDamage);
    BounceState after = state;
    // The count is of jumps, not of hits: a shot launched with 2 bounces can strike three units.
    after.left = state.left - 1;
    CarryBounce(missile, after);
    // At the next landing this is the unit that BounceStateOf reports as hit before.
    SetToLiveAgent(missile.keptUnit, &from);
    MissileLaunch(missile, record);
    return true;
}

// A bouncing missile stays in the world while it jumps from unit to unit; each unit it hits gets
// a restriction naming it, so that none is hit twice, and its removal takes them all off again.
void LandBounceMissile(BounceMissile& missile, Widget* const target, const DamageInfo& info) {
    auto* const unit = dynamic_cast<Unit*>(target);
    // A missile whose target is gone or already dead ends here, without looking for another one.
    if (target == nullptr || target->IsDead()) {
        MissileScheduleRemoval(missile);
        return;
    }
    // A widget that is not a unit takes the hit, but the chain stops with it. The removal is only
    // scheduled, so the missile can still be read for the hit.
    if (unit == nullptr) {
        MissileScheduleRemoval(missile);
        LandMissileOn(missile, *target);
        return;
    }
    missile.targetRef.SetHandle(ObjectHandle{});
    // The restriction is attached before the damage, so the unit is already marked when the next
    // target is sought.
    AttachTargetRestriction(&missile, *unit);
    // The handle is taken before the hit because the hit may end the missile; afterwards only the
    // handle can tell whether the reference is still valid.
    const ObjectHandle self = missile.Handle();
    LandMissileOn(missile, *unit);
    // What the hit set off may have taken the missile out of the world already.
    if (ResolveHandle(self) != &missile) return;
    if (!Bounce(missile, *unit, info)) MissileScheduleRemoval(missile);
}

}  // namespace

namespace {
// Where the shot comes down: a shell at the ground no nearer than the weapon's minimum distance;
// one at a unit follows the unit.
GroundPoint AimOf(Unit& source, const AttackShot& shot) {
    // The minimum distance applies only to artillery fired at the ground. For a shot with a target
    // this point matters only when the target has no place.
    GroundPoint aim{shot.x, shot.y};
    if ((shot.weaponType == 3 || shot.weaponType == 8) && shot.target == nullptr) {
        const Vector3 from = source.GetPositionRef()->GetPosition();
        aim = ArtilleryLandingPoint({from.x, from.y}, aim, shot.minimumDistance);
    }
    return aim;
}
}  // namespace

void LaunchAttackMissile(Unit& source, const AttackShot& shot, const DamageInfo& hit) {
    // No missile is made for a speed of zero or less, or when the created agent is not a
    // TargetMissile; in both cases the shot lands at once below.
    auto* const missile =
        shot.speed > kRealZero
            ? dynamic_cast<TargetMissile*>(CreateAgentOfClass(MissileClassOf(shot.weaponType)))
            : nullptr;
    if (missile != nullptr) {
        LaunchAttackMissileAs(*missile, source, shot, hit);
        return;
    }
    const bool artillery = shot.weaponType == 3 || shot.weaponType == 8;
    const GroundPoint aim = AimOf(source, shot);
    if (shot.weaponType == 5 || artillery) {
        const MovingPointRef* const place = shot.target != nullptr ? WidgetPlace(*shot.target) : nullptr;
        const Vector3 at = place != nullptr ? place->GetPosition() : Vector3{aim.x, aim.y, kRealZero};
        // No widget is passed over here, so the target takes its damage as part of the area. In
        // flight, a shell aimed at a live unit hands it the whole hit separately.
        HurtArea(at.x, at.y, shot.area, hit, artillery);
        if (shot.weaponType == 8)
            StrikeLine(at.x, at.y, LineOfShot(source, shot, {at.x, at.y}), hit, shot.area.targets,
                       shot.target);
    } else if (shot.target != nullptr) {
        // Types 2, 6 and 7 reduce to one plain hit when they have no speed: nothing bounces or
        // spills. Without a target nothing happens.
        LandHit(*shot.target, hit);
    }
}

void LaunchAttackMissileAs(TargetMissile& missile, Unit& source, const AttackShot& shot,
                           const DamageInfo& hit, const std::function<void(MissileLaunchRecord&)>& adjust) {
    const bool hasArea = shot.weaponType == 5 || shot.weaponType == 3 || shot.weaponType == 8;
    const GroundPoint aim = AimOf(source, shot);
    // The record keeps only a pointer into this string, so the string has to live until
    // MissileLaunch at the end.
    const std::string art = WeaponMissileArt(source, shot.weapon);
    MissileLaunchRecord record = AttackLaunchRecord(source, shot.target, hit, shot.speed);
    if (shot.target == nullptr) {
        record.targetX = aim.x;
        record.targetY = aim.y;
    }
    record.model = art.c_str();
    // The caller's changes come after the defaults and before MissileInit. Area and line are then
    // taken from the record rather than from the aim, so a moved target point moves them too.
    if (adjust) adjust(record);
    MissileInit(missile, record);
    if (hasArea) CarryArea(missile, shot.area, record.targetX, record.targetY);
    if (auto* const line = dynamic_cast<ArcLineMissile*>(&missile))
        CarryLine(*line, source, LineOfShot(source, shot, {record.targetX, record.targetY}));
    if (auto* const bounce = dynamic_cast<BounceMissile*>(&missile)) {
        BounceState state;
        // A negative count is raised to zero first; cast directly, -1 would become about four
        // billion bounces.
        state.left = static_cast<std::uint32_t>(shot.bounces > 0 ? shot.bounces : 0);
        state.targets = shot.area.targets;
        state.radius = shot.bounceRadius;
        // A loss of 0.3 keeps 0.7 of the damage per jump, and a loss of 1 or more keeps nothing.
        // Without a loss the area's medium factor is used, and if that is not positive either,
        // each jump deals full damage.
        if (shot.damageLoss > kRealZero) {
            state.factor = shot.damageLoss < Real(1) ? Real(1) - shot.damageLoss : kRealZero;
        } else {
            state.factor = shot.area.factorMedium > kRealZero ? shot.area.factorMedium : Real(1);
        }
        state.speed = shot.speed;
        state.weapon = shot.weapon;
        CarryBounce(*bounce, state);
    }
    if (auto* const line = dynamic_cast<LineMissile*>(&missile)) {
        line->areaTargets = shot.area.targets;
        line->lineSpeed.SetValue(shot.speed);
        line->spillDistance.SetValue(shot.spillDistance);
        line->spillRadius.SetValue(shot.spillRadius);
    }
    // A shell fired at a live unit is marked so that its landing gives that unit the hit directly
    // and leaves it out of the area damage, which would otherwise strike it a second time.
    if (auto* const shell = dynamic_cast<ArcMissile*>(&missile);
        shell != nullptr && MissileTargetCheck(&source, shot.target))
        shell->flags |= ArcMissile::kFlagTargetHandedOff;
    MissileLaunch(missile, record);
}

// Trees and other widgets that are not units fail this check, so a shell aimed at one damages it
// through the area like anything else nearby.
bool MissileTargetCheck(const Unit* const source, const Widget* const target) {
    return source != nullptr && target != nullptr && !target->IsDead() && AsUnit(target) != nullptr;
}

// Everything needed from the missile and its target is gathered first, then the removal is
// scheduled, and only then is damage dealt. Bouncing missiles leave early because they must stay
// in the world for their next jump.
void LandAttackMissile(MissileBase& missile) {
    auto* const homing = dynamic_cast<TargetMissile*>(&missile);
    Widget* const target =
        homing != nullptr ? dynamic_cast<Widget*>(MovingPointRef(homing->targetRef.Handle()).GetOwnerAgent())
                          : nullptr;
    // The hit as it leaves the missile; each unit it reaches takes it by its own rules.
    const DamageInfo info = MissileImpactRecord(missile, nullptr, Real(1));
    AttackArea area;
    Real x = 0;
    Real y = 0;
    const bool hasArea = CarriedArea(missile, area, x, y);
    if (auto* const bouncing = dynamic_cast<BounceMissile*>(&missile); bouncing != nullptr && !hasArea) {
        LandBounceMissile(*bouncing, target, info);
        return;
    }
    // Noted before any damage, because the area hit below may change what is alive.
    const bool targetThere = target != nullptr && !target->IsDead();
    // Around where it comes down: its target's place, or the point it aimed at.
    if (hasArea && homing != nullptr) {
        // For a homing missile the ground point replaces the saved aim, so the area is centred
        // where the shell actually came down.
        const Vector3 at = MissileGroundPoint(*homing);
        x = at.x;
        y = at.y;
    }
    const auto* const lineShell = dynamic_cast<const ArcLineMissile*>(&missile);
    const ArtilleryLine line = lineShell != nullptr ? CarriedLine(*lineShell) : ArtilleryLine{};
    // The missile ends first, so that a death its hit causes finds no restriction naming it.
    MissileScheduleRemoval(missile);
    if (hasArea) {
        const auto* const shell = dynamic_cast<const ArcMissile*>(&missile);
        const bool handedOff = shell != nullptr && (shell->flags & ArcMissile::kFlagTargetHandedOff) != 0;
        // The area is struck first, then the handed-off target, then the line. Each blow gets the
        // same info record, so damage dealt by one does not reduce the next.
        HurtArea(x, y, area, info, shell != nullptr, handedOff ? target : nullptr);
        // The handed-off target takes the whole hit once, while its shooter is there to give it.
        if (handedOff && targetThere && info.source != nullptr) LandHit(*target, info);
        // The target is left out of the line even when it was not handed off, since the area has
        // already had its chance to strike it.
        if (lineShell != nullptr) StrikeLine(x, y, line, info, area.targets, target);
        return;
    }
    // A missile without an area has nothing to hit once its target is dead or gone, so it ends
    // without effect.
    if (!targetThere) return;
    LandMissileOn(missile, *target);
}

}  // namespace tessera
