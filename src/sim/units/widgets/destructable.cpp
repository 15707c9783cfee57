/*
 * Makes destructables and carries them through damage, death, restoration and removal, keeping
 * model, texture, pathing stamp and world registration in step. The public creation functions all
 * end in Create, which fills a StackQueryRecord, passes it to InitDestructable and then settles
 * animation, texture and rotation. The class's own methods at the end mostly forward to the free
 * functions above them. What these share sits on the destructable itself, chiefly pathingState,
 * altModelShown and the flag bits, apart from one highlight list for the whole module. Life has to
 * be set before a model swap, because the model path is chosen through IsDead().
 */
#include "sim/units/widgets/destructable.h"

#include <algorithm>
#include <vector>

#include "base/real_math.h"
#include "game/game.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_sounds.h"
#include "object/agent_event.h"
#include "object/agent_link.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/world_engine.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/widgets/destructable_platforms.h"
#include "sim/units/widgets/destructable_types.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_model.h"
#include "world/effects/world_decal_facade.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/registered_widgets.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Values of the system.
constexpr Real kSmall = 0.001f;
constexpr Real kLevelHeight = 128.0f;
constexpr Real kOneHalf = 0.5f;
constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 10.0f;
constexpr Real kMinimumRestoredLife = 1.0f;
constexpr Real kHighlightTime = 0.5f;
constexpr float kDefaultPlacementValue = 1.0f;
// The alternate-model timer's event code.
constexpr std::uint32_t kAltModelTimerCode = 0xD0141;
// Animation kinds.
constexpr std::int32_t kAnimKindBirth = 0;
constexpr std::int32_t kAnimKindDeath = 1;
constexpr std::int32_t kAnimKindStand = 4;
constexpr std::int32_t kAnimKindHit = 28;
// The path-map flag under which the alternate texture is used.
constexpr std::uint8_t kAltTextureCellFlag = 0x20;
// The type flag that gives the model flags 7 instead of 37.
constexpr std::uint32_t kPlainModelTypeFlag = 0x200;
constexpr std::uint32_t kPlainModelFlags = 7;
constexpr std::uint32_t kTiltedModelFlags = 37;
// The two front points of the ground under a tilted model lie this far to each side of its
// facing (the third lies behind it).
constexpr Real kTiltSampleAngle = world_names::kTiltSampleAngle;


Vector3 PointOf(const Destructable& d) {
    return d.position.GetPosition();
}

// The game keeps the destructables in play.
void Track(Destructable& d, const std::int32_t leaves) {
    if (Game* const game = GetGame()) game->TrackDestructable(d.Handle(), leaves != 0);
}

// Compares byte by byte, not as whole words, so the result can mix both inputs: 0x10FF and 0x2001
// give 0x20FF.
std::uint32_t ChannelMax(const std::uint32_t a, const std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::max((a >> shift) & 0xFFu, (b >> shift) & 0xFFu) << shift;
    return out;
}

// The model stands at the placement and leans with the ground as its type allows.
void PlaceModel(Destructable& d) {
    ModelInstance* const model = d.GetModel();
    const DestructableTypeRecord* const type = FindDestructableType(d.typeRecord);
    if (model == nullptr || type == nullptr) return;
    const Vector3 at = PointOf(d);
    // Only x and y come from the body's point. The z is d.height, so a caller that moves the
    // destructable has to update the height first.
    model->SetPosition({at.x, at.y, d.height});
    model->SetRotation(
        OrientToTerrain(at.x, at.y, d.facing, type->tiltRadius, type->maxPitch, type->maxRoll));
}

// SetDestructableHighlight looks for an entry before adding one, so a destructable is listed at
// most once and removal can erase a single element.
std::vector<RefPtr<Destructable>>& Highlights() {
    static std::vector<RefPtr<Destructable>> list;
    return list;
}

// Callers must ask this before ShowDestructableAltModel, which may set altModelShown and so change
// the answer.
bool NoAltModelShown(const Destructable& d) {
    return d.altModelShown == 0;
}

void SendEvent(Destructable& d, const std::uint32_t code) {
    AgentEvent event(code, &d);
    d.DeliverEvent(event);
    d.NotifyListeners(code, event);
}

void SetModelOfPath(Destructable& d, const bool alternate, const bool keepAnimation) {
    char path[260] = {};
    // The path depends on the type, the variation and whether the destructable is dead at this
    // moment, so all three must be up to date before the call.
    BuildDestructableModelPath(path, sizeof path, d.typeRecord, d.variation, alternate, d.IsDead());
    d.modelPath = path;
    d.ReplaceModel(path, !keepAnimation);
}

// True when the point's cell has at least one bit of the mask set. Without a grid the answer is
// false, and Create then keeps the ordinary texture.
bool IsPointPathableMasked(const Real x, const Real y, const std::uint8_t mask) {
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return false;
    const Vector2 cell = WorldToGridPoint({x, y});
    return (grid->CellFlags(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y)) & mask) !=
           0;
}

// The body that carries the destructable's point (searches find widgets by their bodies).
void Stand(Destructable& d, const Real x, const Real y) {
    // A body is made only when the position has none yet, and only if the registry can supply an
    // engine.
    if (d.position.ResolveBody() == nullptr) {
        if (TypeRegistry* const registry = GetTypeRegistry();
            registry != nullptr && registry->Engine() != nullptr)
            d.position.SetFromBody(CreatePathBody(*registry->Engine(), GetAgentLink(&d), true));
    }
    // The body takes no room of its own. The ground a destructable blocks is stamped separately by
    // UpdateDestructablePathing.
    d.position.SetRadius(kRealZero);
    d.position.SetPosition({x, y});
}

// The type code and the point are set first because later steps read them back: the type lookups
// use the code, and the pathing stamp is laid at the body's point.
void InitDestructable(Destructable& d, const TypeCode code, const std::uint32_t variation,
                      const StackQueryRecord& record) {
    // The widget part: type, point, facing, life and model.
    d.typeRecord = code;
    d.facing = record.facing;
    Stand(d, record.x, record.y);
    d.SetLifeMaximum(record.life > kRealZero ? record.life : kRealZero);
    d.life.SetValue(record.life);
    d.modelPath = record.modelPath;
    d.SetModelByPath(record.modelPath.c_str(), -1);
    d.widgetWord |= 0xFFF;
    std::uint32_t flags = d.Flags();
    // A positive tint radius becomes a flag bit here, and UpdateDestructableTint later chooses its
    // way by that bit rather than by the radius.
    if (GetDestructableTintRadius(code) > 0.0f) flags |= kDestructableTinted;
    if (GetDestructableExtraFlag(code) != 0) flags |= kDestructableHiddenModel;
    d.SetFlags(flags);
    d.variation = static_cast<std::uint8_t>(variation);
    d.altModelShown = 0;
    d.height = record.z;
    // This has to precede the update below, which stamps from this state. A destructable made dead
    // skips the update and keeps the state until it is restored or taken out of play.
    d.pathingState = kPathingNeverStamped;
    const bool dead = d.IsDead();
    if (!dead) {
        UpdateDestructablePathing(d, true);
        d.UpdatePlacement();
    }
    AddDestructableToWorldList(d, 1);
}

Destructable* Create(const TypeCode code, const Real& life, const Real& x, const Real& y, const Real& z,
                     const Real& facing, const float& scale, std::uint32_t variation) {
    const DestructableTypeRecord* const type = FindDestructableType(code);
    if (type == nullptr) return nullptr;
    StackQueryRecord record;
    InitStackQueryRecord(record);
    record.kind = 6;
    record.x = x;
    record.y = y;
    record.z = z;
    // The type's fixed facing is in degrees and overrides the caller's, which is already in
    // radians. For example, 270 becomes about 4.712, while a negative value means the type leaves
    // the facing to the caller.
    record.facing = type->fixedFacing >= kRealZero ? type->fixedFacing * kDegreesToRadians : facing;
    record.scale = std::clamp(scale, kMinScale, kMaxScale);
    record.life = life;
    record.typeValue = type->typeValue;
    record.placementReal = type->placementReal;
    record.placementInt = type->placementInt;
    // A type without variations has the one variation 0.
    const std::uint32_t last = static_cast<std::uint32_t>(std::max(type->variationCount, 1) - 1);
    // With a count of 4 the last index is 3, so a request for 7 is stored as 3. Counts of 0 and 1
    // both give index 0.
    if (variation >= last) variation = last;
    // This is the same test as Destructable::IsDead, made before the object exists. The two must
    // agree, or the first model would show the wrong state.
    const bool dead = !(life > kRealZero);
    char path[260] = {};
    BuildDestructableModelPath(path, sizeof path, code, variation, false, dead);
    record.modelPath = path;

    // The cast also rejects an agent of another class, so null covers both that and a failed
    // creation.
    auto* const d = dynamic_cast<Destructable*>(CreateAgent(kDestructableCode));
    if (d == nullptr) return nullptr;
    InitDestructable(*d, code, variation, record);
    // One made already dead starts at the end of its death animation instead of playing it. Types
    // with an alternate model take the stand animation even when dead.
    if (type->hasAltModel == 0 && dead) {
        d->AnimationKindFirst(kAnimKindDeath, 0, 0);
        d->animationAtEnd = true;
    } else {
        d->AnimationKindFirst(kAnimKindStand, 0, 0);
    }
    // Either branch calls OnTextureChange exactly once: UseDestructableAltTexture does so itself,
    // and the other passes true for notify. Both need the model and flags that InitDestructable
    // has set.
    if (IsPointPathableMasked(x, y, kAltTextureCellFlag)) {
        UseDestructableAltTexture(*d);
    } else {
        RefreshDestructableTexture(*d, true);
    }
    PlaceModel(*d);
    if (ModelInstance* const model = d->GetModel()) {
        const bool plain = (type->typeFlags & kPlainModelTypeFlag) != 0;
        model->SetFlags(plain ? kPlainModelFlags : kTiltedModelFlags, true);
    }
    // The game hears of the destructable last, when its model, texture and pathing are already in
    // place.
    Track(*d, 0);
    AppendGameEvent(DestructableMade{d->Handle()});
    return d;
}

Real DefaultLife(const TypeCode code) {
    Real life = kRealZero;
    GetDestructableDefaultLife(life, code);
    return life;
}

void FromPlacedObject(const DestructableHookRecord& placed) {
    // Placed records hold degrees, while the creation functions take radians.
    const Real facing = placed.facing * kDegreesToRadians;
    const Real x = placed.x;
    const Real y = placed.y;
    const float scale = placed.scaleA;
    // A negative variation turns into a very large unsigned number here, which Create then lowers
    // to the type's last variation.
    const std::uint32_t variation = static_cast<std::uint32_t>(placed.variation);
    // A non-zero placement keeps the record's own z; zero has the height worked out from the
    // ground under the point.
    if (placed.placement != 0) {
        const Real z = placed.z;
        CreateDestructableDefaultLife(placed.code, x, y, z, facing, scale, variation);
    } else {
        CreateDestructableOnGround(placed.code, x, y, facing, scale, variation);
    }
}

}  // namespace

void InitStackQueryRecord(StackQueryRecord& record) {
    record = StackQueryRecord{};
    record.scale = kDefaultPlacementValue;
}

Destructable* CreateDestructable(const TypeCode code, const Real& life, const Real& x, const Real& y,
                                 const Real& z, const Real& facing, const float& scale,
                                 const std::uint32_t variation) {
    return Create(code, life, x, y, z, facing, scale, variation);
}

Destructable* CreateDestructableDefaultLife(const TypeCode code, const Real& x, const Real& y, const Real& z,
                                            const Real& facing, const float& scale,
                                            const std::uint32_t variation) {
    return Create(code, DefaultLife(code), x, y, z, facing, scale, variation);
}

Destructable* CreateDestructableOnGround(const TypeCode code, const Real& x, const Real& y, const Real facing,
                                         const float& scale, const std::uint32_t variation) {
    const Real z = GetDestructableGroundHeight(x, y, GetDestructablePlacementHeight(code));
    return Create(code, DefaultLife(code), x, y, z, facing, scale, variation);
}

Destructable* CreateDestructableZeroLife(const TypeCode code, const Real& x, const Real& y, const Real& z,
                                         const Real& facing, const float& scale,
                                         const std::uint32_t variation) {
    // Zero life makes Create build the path of the dead model, and InitDestructable then leaves
    // the ground unstamped.
    return Create(code, kRealZero, x, y, z, facing, scale, variation);
}

Destructable* CreateDestructableOnGroundZeroLife(const TypeCode code, const Real& x, const Real& y,
                                                 const Real facing, const float& scale,
                                                 const std::uint32_t variation) {
    const Real z = GetDestructableGroundHeight(x, y, GetDestructablePlacementHeight(code));
    return Create(code, kRealZero, x, y, z, facing, scale, variation);
}

Real GetDestructableGroundHeight(const Real& x, const Real& y, const float placementHeight) {
    int selector = -2;
    if (!(RealAbs(placementHeight) < kSmall)) {
        // The division drops the fraction: a placement height of 700 gives 5 (700 / 128 is about
        // 5.47). A height of 128 gives 1, which is raised to 3, and negative heights end at 3 as
        // well.
        selector = std::max(3, static_cast<int>(placementHeight / kLevelHeight));
    }
    return GetGroundHeight(selector, nullptr, x, y, 0);
}

std::int32_t GetDestructableHeightLevel(const Destructable& d) {
    const Vector3 at = PointOf(d);
    const Real ground = GetDestructableGroundHeight(at.x, at.y, GetDestructablePlacementHeight(d.typeRecord));
    // Adding one half before the cast rounds a positive difference to the nearest level: 200 above
    // the ground is 1.56 levels, becomes 2.06 and is cut to 2.
    const Real levels = (d.height - ground) / kLevelHeight + kOneHalf;
    return GetDestructableHeightOffset(d.typeRecord) + static_cast<std::int32_t>(levels);
}

void KillDestructable(Destructable& d) {
    // Life reaches zero before the removal below, so that an alternate model shown there is the
    // one for a dead destructable.
    d.life.SetValue(kRealZero);
    const char* const sound = GetDestructableDeathSound(d.typeRecord);
    // Heard only where the local player sees it fall.
    if (sound[0] != '\0' && LocalPlayerSeesWidget(d, 0, kVisibilityKindSight)) {
        // The sound is placed on the ground under the destructable, not at d.height, which may lie
        // above it.
        const Vector3 at = PointOf(d);
        AppendGameEvent(DestructableDeathSoundDue{
            d.Handle(), sound, Vector3{at.x, at.y, GetDestructableGroundHeight(at.x, at.y, 0.0f)}});
    }
    RemoveDestructableFromPlay(d);
}

void RemoveDestructableFromPlay(Destructable& d) {
    // Both events go out while the destructable is still tracked as in play and its footprint has
    // not been taken back, so a listener still finds the ground as it was.
    SendEvent(d, kEventWidgetGone);
    AppendGameEvent(DestructableLeftPlay{d.Handle()});
    SendEvent(d, kEventUnitLeavesPlay);
    Track(d, 1);
    const bool noAlt = NoAltModelShown(d);
    ShowDestructableAltModel(d, kAltModelTime, false);
    d.AnimationKindFirst(kAnimKindDeath, 0, noAlt ? 1 : 0);
    // This frees the ground and switches the platform off. One that was never stamped just moves
    // to kPathingRemoved, with no cells cleared.
    UpdateDestructablePathing(d, false);
    RemoveWidgetHeightMark(d);
    d.worldIndex = -1;
}

void DestructableDied(Destructable& d) {
    // A fall to the death threshold leaves a little life: the death takes it to zero.
    KillDestructable(d);
}

std::int32_t RestoreDestructable(Destructable& d, const Real& life, const bool birth) {
    if (!d.IsDead()) return 0;
    // A life of 0 gives the maximum, while 0.4 and -5 both give 1. The restored life must be set
    // before the model step below, which looks at IsDead().
    Real restored = RealAbs(life) < kSmall ? d.GetLifeMaximum() : std::max(life, kMinimumRestoredLife);
    d.SetLife(restored);
    d.animationAtEnd = false;
    Track(d, 0);
    const bool noAlt = NoAltModelShown(d);
    ShowDestructableAltModel(d, kAltModelTime, false);
    if (birth) {
        d.AnimationKindFirst(kAnimKindBirth, 0, 0);
        d.queuedAnimation = kAnimKindStand;
    } else {
        d.AnimationKindFirst(kAnimKindStand, noAlt ? 1 : 0, 1);
    }
    // The state here is kPathingRemoved after a death, or kPathingNeverStamped if it was made
    // dead. Both lead to a fresh stamp at the current point.
    UpdateDestructablePathing(d, true);
    d.UpdatePlacement();
    return 1;
}

Real DestructableHitReaction(Destructable& d, const DamageInfo& damage) {
    // The test comes before the damage is applied, so a destructable with this flag loses no life
    // at all.
    if ((d.Flags() & kDestructableNoHitReaction) != 0) return kRealZero;
    const Real taken = ApplyWidgetDamage(d, damage);
    // A hit that leaves it dead must not set an animation here, since that would overwrite the
    // death animation's kind.
    if (!d.IsDead()) {
        const bool noAlt = NoAltModelShown(d);
        ShowDestructableAltModel(d, kAltModelTime, false);
        d.AnimationKindFirst(kAnimKindHit, 0, 0);
        d.AnimationKindFirst(kAnimKindStand, 0, noAlt ? 1 : 0);
    }
    return taken;
}

void DestructableCleanup(Destructable& d) {
    // Taking it off the highlight list drops the module's reference to it. The call does nothing
    // if it was not listed.
    SetDestructableHighlight(d, false);
    RemoveWidgetHeightMark(d);
    if ((d.Flags() & kDestructableInWorldList) != 0) WorldUnregisterWidget(d.Handle());
    // The timer was started with this destructable as its target, so it is stopped before the
    // destructable goes away.
    d.altModelTimer.Cancel();
}

// Returns 1 only when the model was really swapped. A second call while the alternate is up leaves
// the model alone and can only lengthen its stay.
std::int32_t ShowDestructableAltModel(Destructable& d, const Real& time, const bool keepAnimation) {
    std::int32_t result = 0;
    if (GetDestructableHasAltModel(d.typeRecord) != 0 && d.altModelShown == 0) {
        d.altModelShown = 1;
        SetModelOfPath(d, true, keepAnimation);
        RefreshDestructableTexture(d, false);
        result = 1;
    }
    // The stay is extended, never shortened: asking for 5 seconds with 3 left restarts at 5, while
    // asking for 0.5 changes nothing. The timer also runs for types without an alternate model, so
    // HideDestructableAltModel has to check for one.
    if (time > d.altModelTimer.GetRemaining())
        d.altModelTimer.Start(time, kAltModelTimerCode, &d, false, false);
    return result;
}

std::int32_t HideDestructableAltModel(Destructable& d) {
    // A highlighted destructable keeps its alternate model. The timer is started again for half a
    // second, and the question comes up anew each time it fires until the highlight is gone.
    if (IsDestructableHighlighted(d)) {
        d.altModelTimer.Start(kHighlightTime, kAltModelTimerCode, &d, false, false);
        return 0;
    }
    if (GetDestructableHasAltModel(d.typeRecord) == 0 || d.altModelShown == 0) return 0;
    d.altModelShown = 0;
    SetModelOfPath(d, false, false);
    // The replaceable texture is set on the model instance, so it has to be set again after each
    // swap.
    RefreshDestructableTexture(d, false);
    d.AnimationKindFirst(kAnimKindStand, 0, 1);
    return 1;
}

void PlayDestructableAnimation(Destructable& d, const std::uint32_t* names, const std::int32_t count,
                               const std::uint32_t flags) {
    ShowDestructableAltModel(d, kAltModelTime, false);
    d.RequestAnimation(names, count, flags);
}

void RefreshDestructableTexture(Destructable& d, const bool notify) {
    // The notice goes out before shownTexture changes, so OnTextureChange still sees the old one.
    if (notify) d.OnTextureChange();
    const bool alternate = (d.Flags() & kDestructableAltTexture) != 0;
    const auto* const texture =
        alternate ? GetDestructableAltTexture(d.typeRecord) : GetDestructableTexture(d.typeRecord);
    const std::int32_t id = GetDestructableTextureId(d.typeRecord);
    // A type without a texture or with id 0 keeps whatever was shown before. The texture is
    // remembered even when there is no model, because the highlight overlay uses it later.
    if (texture == nullptr || id == 0) return;
    d.shownTexture = texture;
    if (ModelInstance* const model = d.GetModel()) model->SetReplaceableTexture(texture, id);
}

void UseDestructableAltTexture(Destructable& d) {
    // Leaving early when the bit is set keeps repeated calls from sending further texture notices.
    if ((d.Flags() & kDestructableAltTexture) != 0) return;
    d.OnTextureChange();
    d.SetFlags(d.Flags() | kDestructableAltTexture);
    RefreshDestructableTexture(d, false);
}

bool IsDestructableHighlighted(const Destructable& d) {
    const auto& list = Highlights();
    return std::any_of(list.begin(), list.end(),
                       [&d](const RefPtr<Destructable>& e) { return e.Get() == &d; });
}

// Repeating a call with the same value changes nothing. While the destructable is listed,
// HideDestructableAltModel will not swap its model back.
void SetDestructableHighlight(Destructable& d, const bool on) {
    auto& list = Highlights();
    const bool listed = IsDestructableHighlighted(d);
    ModelInstance* const model = d.GetModel();
    if (on && !listed) {
        ShowDestructableAltModel(d, kAltModelTime, true);
        if (model != nullptr)
            model->SetTextureOverlay(d.shownTexture, GetDestructableTextureId(d.typeRecord));
        list.emplace_back(&d);
    } else if (!on && listed) {
        if (model != nullptr) model->ClearTextureOverlay(GetDestructableTextureId(d.typeRecord));
        list.erase(std::find_if(list.begin(), list.end(),
                                [&d](const RefPtr<Destructable>& e) { return e.Get() == &d; }));
    }
}

void ClearDestructableHighlights() {
    // Swapping with an empty vector drops the references and also gives back the storage, which
    // clear() need not do. The overlays on the models are not touched here.
    std::vector<RefPtr<Destructable>>().swap(Highlights());
}

void UpdateDestructableModelVisibility(Destructable& d) {
    const Game* const game = GetGame();
    // A replay watched without the reveal flag shows no destructable.
    const bool replayHides = IsReplayPlaying() && (game == nullptr || !game->ReplayRevealFlag());
    // The shift and cast bring bit 15 of visibleMask to the sign, so the model is hidden while
    // that bit is clear: 0x8000 gives -128 and can show, 0x7F00 gives 127 and hides. Each of the
    // other conditions hides it alone.
    const bool hidden = d.HidesModel() || (d.Flags() & kDestructableHiddenModel) != 0 ||
                        static_cast<std::int8_t>(d.visibleMask >> 8) >= 0 || replayHides;
    // The model alone: the agent's hidden bit would take the destructable out of the world.
    d.modelShown = !hidden;
}

void UpdateDestructableTint(Destructable& d) {
    if ((d.Flags() & kDestructableTinted) == 0) {
        UpdateWidgetModelLight(d);
        return;
    }
    ModelInstance* const model = d.GetModel();
    if (model == nullptr) return;
    const Vector3 at = PointOf(d);
    const float r = GetDestructableTintRadius(d.typeRecord);
    GroundMarkServices& world = GetGroundMarkServices();
    // The tint at the point itself is the starting value, so the four samples around it can only
    // raise a channel. Red may come from one sample and green from another.
    std::uint32_t colour = world.GetTint(at.x, at.y);
    const float offsets[4][2] = {{r, 0.0f}, {-r, 0.0f}, {0.0f, r}, {0.0f, -r}};
    for (const auto& offset : offsets)
        colour = ChannelMax(colour, world.GetTint(at.x + offset[0], at.y + offset[1]));
    model->SetColor(colour);
    // The top byte of the packed colour is the alpha, which leaves a value from 0 to 255.
    model->SetAlpha(colour >> 24);
}

void AddDestructableToWorldList(Destructable& d, const std::int32_t value) {
    if (GetDestructableWorldListFlag(d.typeRecord) == 0) return;
    WorldRegisterWidget(d.Handle(), value);
    // The bit records the registration: DestructableCleanup unregisters by it, and LoadState
    // registers again by it.
    d.SetFlags(d.Flags() | kDestructableInWorldList);
}

Matrix4 OrientToTerrain(const Real x, const Real y, const Real facing, const float radius,
                        const float maxPitch, const float maxRoll) {
    Vector3 normal{0.0f, 0.0f, 1.0f};
    // With no lean allowed the ground is not sampled at all, and the straight-up normal gives a
    // rotation by the facing alone.
    if (maxPitch < kSmall && maxRoll < kSmall) return TiltedRotation(normal, facing, 0.0f, 0.0f);
    if (radius < kSmall) {
        GetGroundNormal(normal, x, y);
        return TiltedRotation(normal, facing, maxPitch, maxRoll);
    }
    const auto ground = [](const Real px, const Real py) {
        return Vector3{px, py, GetSharedGroundHeight(px, py)};
    };
    // One point behind and two in front span the plane the model rests on, so a wide model follows
    // the general slope rather than a single bump under its centre.
    const Vector3 behind = ground(x - radius * RealCos(facing), y - radius * RealSin(facing));
    const Vector3 left = ground(x + radius * RealCos(facing + kTiltSampleAngle),
                                y + radius * RealSin(facing + kTiltSampleAngle));
    const Vector3 right = ground(x + radius * RealCos(facing - kTiltSampleAngle),
                                 y + radius * RealSin(facing - kTiltSampleAngle));
    const Vector3 a{right.x - behind.x, right.y - behind.y, right.z - behind.z};
    const Vector3 b{left.x - behind.x, left.y - behind.y, left.z - behind.z};
    // The cross product of the two edges is perpendicular to that plane. Its length grows with the
    // square of the radius, which does no harm because TiltedRotation scales it to 1.
    normal = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return TiltedRotation(normal, facing, maxPitch, maxRoll);
}

Matrix4 TiltedRotation(Vector3 normal, const Real facing, const float maxPitch, const float maxRoll) {
    const Real cf = RealCos(facing);
    const Real sf = RealSin(facing);
    Real pitch = kRealZero;
    Real roll = kRealZero;
    const Real length = RealSqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    // A normal too short to have a usable direction leaves pitch and roll at zero, which also
    // avoids dividing by nearly nothing.
    if (length > kSmall) {
        normal = {normal.x / length, normal.y / length, normal.z / length};
        // A plane has two opposite normals; taking the upward one makes the result independent of
        // the order in which the points were given.
        if (normal.z < 0.0f) normal = {-normal.x, -normal.y, -normal.z};
        // The ground's slope along the facing and across it.
        const Real along = normal.x * cf + normal.y * sf;
        const Real across = normal.y * cf - normal.x * sf;
        // Ground rising at 45 degrees ahead of facing 0 has the normal (-0.707, 0, 0.707). Then
        // along is -0.707 and the pitch 0.785, nose up, which a maxPitch of 0.5 cuts to 0.5.
        pitch = std::clamp(RealAtan2(-along, normal.z), -maxPitch, maxPitch);
        // The roll is measured against the part of the normal that lies in the plane of facing and
        // up, because it is applied after the pitch. It is positive where the ground rises to the
        // left.
        roll =
            std::clamp(RealAtan2(-across, RealSqrt(along * along + normal.z * normal.z)), -maxRoll, maxRoll);
    }
    const Real cp = RealCos(pitch), sp = RealSin(pitch);
    const Real cr = RealCos(roll), sr = RealSin(roll);
    // Rows: the model's forward, left and up axes.
    const Vector3 forward{cp * cf, cp * sf, sp};
    // The up axis after the pitch alone. The roll then turns it and the level side axis about
    // forward, so the three rows stay perpendicular and of length 1.
    const Vector3 upPitched{-sp * cf, -sp * sf, cp};
    const Vector3 side{-sf, cf, 0.0f};
    return RotationOfAxes(
        forward,
        {side.x * cr + upPitched.x * sr, side.y * cr + upPitched.y * sr, side.z * cr + upPitched.z * sr},
        {upPitched.x * cr - side.x * sr, upPitched.y * cr - side.y * sr, upPitched.z * cr - side.z * sr});
}

void ApplyDestructablePathing(const TypeCode code, const Real x, const Real y, const bool apply) {
    const UnitFootprint* const footprint = GetLivingFootprint(code);
    if (footprint == nullptr) return;
    // No record is kept of what was stamped, so a clear must name the same code and point as its
    // stamp. UpdateDestructablePathing keeps either from being done twice in a row.
    footprint->ForEachCell({x, y}, 0, apply ? FootprintCellStamp : FootprintCellClear, nullptr);
    if (PathGrid* const hooked = GetPlacementHookObject()) {
        const GridRect rect = footprint->GetRect({x, y}, 0);
        // The region is refreshed after its cells have changed, and only when a placement hook
        // object is present.
        RefreshPathRegion(&rect);
        (void)hooked;
    }
}

void UpdateDestructablePathing(Destructable& d, const bool apply) {
    const Vector3 at = PointOf(d);
    // A repeated request leaves at once, so the footprint is neither stamped nor cleared twice.
    // The platform is switched together with the stamp in each transition.
    switch (d.pathingState) {
        case kPathingStamped:
            if (apply) return;
            ApplyDestructablePathing(d.typeRecord, at.x, at.y, false);
            d.pathingState = kPathingRemoved;
            SetDestructablePlatform(d, false);
            return;
        case kPathingRemoved:
            if (!apply) return;
            ApplyDestructablePathing(d.typeRecord, at.x, at.y, true);
            d.pathingState = kPathingStamped;
            SetDestructablePlatform(d, true);
            return;
        default:
            // Nothing has been stamped from this state, so a request to take back clears no cells;
            // they may carry another object's stamp.
            if (apply) ApplyDestructablePathing(d.typeRecord, at.x, at.y, true);
            d.pathingState = apply ? kPathingStamped : kPathingRemoved;
            SetDestructablePlatform(d, apply);
            return;
    }
}

void ReplaceDestructable(Destructable& d) {
    const Vector3 at = PointOf(d);
    // PlaceModel reads d.height, so the height for the new point is worked out first.
    d.height = GetDestructableGroundHeight(at.x, at.y, GetDestructablePlacementHeight(d.typeRecord));
    PlaceModel(d);
    AddDestructableToWorldList(d, 1);
    if (d.pathingState == kPathingStamped) {
        // With the state left at kPathingStamped the update would return at once and the new point
        // would get no stamp.
        d.pathingState = kPathingNeverStamped;
        UpdateDestructablePathing(d, true);
    }
}

void StartDestructables() {
    RegisterDestructablePlatformServices(true);
}

const PlacedDestructableMaking& PlacedDestructableMaker() {
    class FromPlacedObjects final : public PlacedDestructableMaking {
      public:
        void Make(const DestructableHookRecord& record) const override { FromPlacedObject(record); }
    };
    // The static object lasts until the program ends, so the returned reference can be kept.
    static const FromPlacedObjects maker;
    return maker;
}

void DestructableModuleRelease() {
    // The list is static and would otherwise hold its references until the program exits.
    ClearDestructableHighlights();
    RegisterDestructablePlatformServices(false);
}

// --- The class's own operations ------------------------------------------------------------------

bool Destructable::IsDead() const {
    return !(life.Value() > kRealZero);
}

void Destructable::UpdatePlacement() {
    CreateWidgetHeightMark(*this);
}

Real Destructable::AnimationKindFirst(const std::int32_t kind, const std::int32_t /*a*/,
                                      const std::int32_t /*b*/) {
    // Only the kind is stored, so a later call replaces an earlier one and callers must set the
    // kind they want to keep last.
    animationKind = kind;
    return kRealZero;
}

Real Destructable::HandleHit(const DamageInfo& damage) {
    return DestructableHitReaction(*this, damage);
}

void Destructable::CleanupWidget() {
    DestructableCleanup(*this);
}

void Destructable::OnBeforeRemoval() {
    DestructableCleanup(*this);
    Widget::OnBeforeRemoval();
    // Its body leaves the grid with it: a body left behind would name a removed agent to every
    // later search.
    position.ReleaseObject();
}

void Destructable::UpdateTint() {
    UpdateDestructableTint(*this);
}

void Destructable::LoadState(platform::objects::MemoryStream& stream) {
    AgentClass<Destructable, Widget>::LoadState(stream);
    // The world's list is filled again from the flag, with the same value 1 that creation uses.
    // The base load has to come first to bring back the flags, and a failed stream registers
    // nothing.
    if (!stream.Failed() && (Flags() & kDestructableInWorldList) != 0) WorldRegisterWidget(Handle(), 1);
}

void Destructable::DeliverEvent(platform::objects::Event& event) {
    // The timer started by ShowDestructableAltModel ends here, and the call either swaps the model
    // back or starts the timer again. Events with other codes are ignored.
    if (event.code == kAltModelTimerCode) HideDestructableAltModel(*this);
}

}  // namespace tessera
