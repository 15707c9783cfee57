#include "sim/units/widgets/widget_ghost.h"

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "game/vision_grid_hot.h"
#include "object/agent_link.h"
#include "object/classes/class_binding.h"
#include "object/classes/class_state.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/spatial_query.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_shadow.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/destructable_types.h"
#include "sim/units/widgets/widget.h"
#include "world/effects/world_decal_facade.h"
#include "world/placed/placed_object_terrain.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;

// The destructable ghosts that play their destructable's animation, kept for the game they were
// listed in.
struct AnimatedGhostList {
    std::uint32_t game = 0;
    std::vector<ObjectHandle> ghosts;
};
AnimatedGhostList& AnimatedList() {
    static AnimatedGhostList list;
    if (list.game != GameStartSerial()) {
        list.ghosts.clear();
        list.game = GameStartSerial();
    }
    return list;
}

// A ghost's mark state as it is saved: what the mark is, not this machine's decal index, nor
// whether the local view has lifted its ground image. A load lays the mark again from it.
constexpr std::int32_t kMarkDecal = 1;
std::int32_t SavedMarkState(const std::int32_t state) {
    if (state >= 0) return kMarkDecal;
    return state == kShadowGroundImageHidden ? kShadowGroundImage : state;
}

void DropGhostMarks(WidgetGhost& ghost);

// The players of the local view.
std::uint16_t LocalViewPlayers() {
    const Game* const game = GetGame();
    return game != nullptr ? game->ViewBits() : 0;
}

// Agent flags of a widget that keep it from leaving ghosts.
constexpr std::uint32_t kAgentFlagsNoGhost = 0x10 | 0x20;

bool InWorld(const Widget& widget) {
    return (widget.Flags() & kAgentFlagOutOfWorld) == 0;
}

void PutModelPlacement(WidgetGhost& ghost) {
    if (ghost.model == nullptr) return;
    ghost.model->SetPosition(ghost.modelPosition);
    Matrix4 rotation = Matrix4::Identity();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) rotation.m[4 * r + c] = ghost.modelRotation[r][c];
    }
    ghost.model->SetRotation(rotation);
}

// The ghost's own point on the ghost layer; searches that do not ask for ghosts never see it.
void StandOnGhostLayer(WidgetGhost& ghost, const Vector3& point) {
    WorldEngine* const engine = GetTypeRegistry() != nullptr ? GetTypeRegistry()->Engine() : nullptr;
    if (engine == nullptr) return;
    if (ghost.position.ResolveBody() == nullptr)
        ghost.position.SetFromBody(CreatePathBody(*engine, GetAgentLink(&ghost), true));
    ghost.position.SetPosition({point.x, point.y});
    if (PathBody* const body = ghost.position.ResolveBody(); body != nullptr && body->occupant != nullptr)
        body->occupant->flags |= GridOccupant::kLayerBit;
}

}  // namespace

WidgetGhost::WidgetGhost() = default;
WidgetGhost::~WidgetGhost() = default;

void WidgetGhost::SaveState(MemoryStream& stream) {
    Agent::SaveState(stream);
    SaveModelInstance(stream, model.Get());
    StateSaver save{stream};
    save(ghostFlags);
    save(playerMask);
    save(static_cast<std::uint32_t>(typeCode));
    save(kindValue);
    save(SavedMarkState(markState));
    save(classification);
    save(interfaceBits);
    save(modelPosition.x);
    save(modelPosition.y);
    save(modelPosition.z);
    for (const auto& row : modelRotation) {
        for (const float v : row) save(v);
    }
}

void WidgetGhost::LoadState(MemoryStream& stream) {
    Agent::LoadState(stream);
    if (stream.Failed()) return;
    // The marks of this machine's world are not saved: they are laid again below.
    DropGhostMarks(*this);
    LoadModelInstance(stream, model);
    StateLoader load{stream};
    load(ghostFlags);
    load(playerMask);
    std::uint32_t code = typeCode;
    load(code);
    load(kindValue);
    // Kept only once the whole record is read: a mark state of a cut record must not be taken
    // for one of this world's decals.
    std::int32_t mark = kNoShadow;
    load(mark);
    load(classification);
    load(interfaceBits);
    load(modelPosition.x);
    load(modelPosition.y);
    load(modelPosition.z);
    for (auto& row : modelRotation) {
        for (float& v : row) load(v);
    }
    if (stream.Failed()) return;
    typeCode = code;
    markState = mark;
    PutModelPlacement(*this);
    // A unit's ghost lays its type's splat again when the type has one; the height mark stays
    // with the world, which a load does not restore.
    copiedSplat = IsDestructableGhost() ? -1 : 0;
    heightMark = kNoWidgetMark;
    CreateGhostMarks(*this);
}

std::int32_t WidgetGhost::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterPositionMember(position, n, context, 0);
    return n + 1;
}

std::int32_t WidgetGhost::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(position, n, context);
    return n + 1;
}

void WidgetGhost::OnBeforeRemoval() {
    RemoveWidgetGhost(*this);
    position.ReleaseObject();
}

platform::objects::RefPtr<ModelInstance> GhostViewServices::CopyModel(const ModelInstance& /*model*/) {
    return nullptr;
}
void GhostViewServices::PlayAnimationKind(ModelInstance& /*model*/, std::int32_t /*kind*/) {}
void GhostViewServices::StopAnimation(ModelInstance& /*model*/) {}
void GhostViewServices::AttachModelToPoint(ModelInstance& /*parent*/, const std::uint32_t* /*names*/,
                                           std::int32_t /*count*/, ModelInstance& /*child*/) {}
void GhostViewServices::SetDestructableGroundMark(TypeCode /*type*/, std::int32_t /*classValue*/,
                                                  const Vector3& /*point*/, bool /*on*/) {}
void GhostViewServices::GhostAdded(WidgetGhost& /*ghost*/) {}
void GhostViewServices::GhostRemoved(WidgetGhost& /*ghost*/) {}

GhostViewServices& GetGhostViewServices() {
    return UnitViewPort::Get();
}

int SetWidgetVisibleMask(Widget& widget, const std::uint16_t mask, const std::uint16_t localMask) {
    const bool seen = (mask & kPlayerBitsMask & localMask) != 0;
    const std::uint16_t before = widget.visibleMask;
    widget.visibleMask = static_cast<std::uint16_t>((before & ~kLocalViewBit) | (seen ? kLocalViewBit : 0));
    if (((before ^ widget.visibleMask) & kLocalViewBit) == 0) return 0;
    widget.UpdateView();
    widget.Refresh();
    return 1;
}

WidgetGhost* CreateGhostForWatchers(Widget& widget, const std::uint16_t watchers) {
    // Only the synchronized player bits decide, never the local view bit.
    std::uint16_t mask = widget.seenMask & widget.visibleMask & kPlayerBitsMask;
    if (mask == 0 || !InWorld(widget) || (widget.Flags() & kAgentFlagsNoGhost) != 0 || GetGame() == nullptr)
        return nullptr;
    mask &= watchers;
    const std::int32_t owner = widget.OwnerPlayerIndex();
    if (owner >= 0 && owner < 16) mask &= static_cast<std::uint16_t>(~(1u << owner));
    if (mask == 0) return nullptr;
    widget.seenMask &= static_cast<std::uint16_t>(~mask);
    // A faded unit leaves no image behind for the players it was hidden from.
    if (const Unit* const unit = AsUnit(widget);
        unit != nullptr && (unit->unitFlags & Unit::kFlagFaded) != 0) {
        for (std::int32_t player = 0; player < 16; ++player) {
            const auto bit = static_cast<std::uint16_t>(1u << player);
            if ((mask & bit) != 0 && !PlayerSeesUnit(*unit, player, 0, kVisibilityKindPresence))
                mask &= static_cast<std::uint16_t>(~bit);
        }
        if (mask == 0) return nullptr;
    }

    auto* const ghost = dynamic_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
    if (ghost == nullptr) return nullptr;
    const MovingPointRef* const point = widget.PositionPoint();
    InitWidgetGhost(*ghost, widget, point != nullptr ? point->GetPosition() : Vector3{}, mask);
    GetGhostViewServices().GhostAdded(*ghost);
    return ghost;
}

void InitWidgetGhost(WidgetGhost& ghost, Widget& widget, const Vector3& point, const std::uint16_t mask) {
    ghost.source.Set(GetAgentLink(&widget), 0);
    ghost.modelPosition = point;
    ghost.model.Reset();
    if (const ModelInstance* const model = widget.GetModel(); model != nullptr) {
        ghost.model = GetGhostViewServices().CopyModel(*model);
        const Matrix4 orientation = model->GetOrientation();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) ghost.modelRotation[r][c] = orientation.m[4 * r + c];
        }
        if (ghost.model != nullptr) {
            ghost.model->SetTimeScale(model->GetTimeScale());
            ghost.model->SetFlags(~0u, false);
            ghost.model->SetFlags(model->GetFlags(), true);
            ghost.model->SetHighFlags(~0u, false);
            ghost.model->SetHighFlags(model->GetHighFlags(), true);
        }
    }
    PutModelPlacement(ghost);
    StandOnGhostLayer(ghost, point);

    ghost.typeCode = widget.typeRecord;
    ghost.classification = (GetTargetClassBits(widget) & ~target_bits::kDead) | target_bits::kAlive;
    ghost.copiedSplat = -1;
    ghost.heightMark = kNoWidgetMark;
    const std::int32_t mark = widget.GetGroundMark();
    if (const auto* const unit = dynamic_cast<const Unit*>(&widget)) {
        ghost.kindValue = IsUnitStructure(*unit) ? WidgetGhost::kStructureKind : 0;
        ghost.interfaceBits = unit->interfaceBits;
        std::uint16_t flags = static_cast<std::uint16_t>(unit->OwnerPlayerIndex() & WidgetGhost::kOwnerMask);
        if ((unit->unitFlags & Unit::kFlagMine) != 0) flags |= WidgetGhost::kFlagMineUnit;
        if ((unit->unitFlags & kUnitFlagPassive) != 0) flags |= WidgetGhost::kFlagPassiveUnit;
        ghost.ghostFlags = flags;
        // Only whether it has one: the ghost makes its own below and never holds the unit's.
        if (unit->typeSplat >= 0) ghost.copiedSplat = 0;
    } else {
        ghost.kindValue = 0;
        ghost.interfaceBits = 0;
        ghost.ghostFlags = WidgetGhost::kFlagNotUnit;
        if ((widget.Flags() & kDestructableAltTexture) != 0) ghost.ghostFlags |= WidgetGhost::kFlagAltTexture;
        ghost.heightMark = TakeWidgetHeightMark(widget);
    }
    // Which kind of mark the widget shows: its ground image (laid or lifted), else any other.
    ghost.markState = mark == kShadowGroundImage || mark == kShadowGroundImageHidden ? mark : kMarkDecal;
    ghost.playerMask = mask;
    CreateGhostMarks(ghost);
    if (const auto* const destructable = dynamic_cast<const Destructable*>(&widget);
        destructable != nullptr && destructable->animationKind >= 0)
        UpdateAnimatedGhostList(ghost, true);
}

namespace {

// The destructable or unit the ghost stands for, while it is still in the game.
Widget* SourceWidget(const WidgetGhost& ghost) {
    return dynamic_cast<Widget*>(ResolveHandle(ghost.source.Handle()));
}

Vector3 MarkPoint(const WidgetGhost& ghost) {
    return ghost.modelPosition;
}

void LayGhostGroundImage(WidgetGhost& ghost, const bool on) {
    if (ghost.IsDestructableGhost()) {
        GetGhostViewServices().SetDestructableGroundMark(
            ghost.typeCode, GetDestructableClassValue(ghost.typeCode), MarkPoint(ghost), on);
        return;
    }
    const TypeUIRecord* const ui = GetTypeUIRecord(ghost.typeCode);
    if (ui != nullptr && !ui->groundImage.empty())
        GetGroundMarkServices().SetGroundImage(ui->groundImage.c_str(), MarkPoint(ghost), on);
}

// Takes the ghost's own ground mark and splat out of the world.
void DropGhostMarks(WidgetGhost& ghost) {
    if (ghost.markState >= 0) GetGroundMarkServices().RemoveDecal(ghost.markState);
    if (ghost.markState == kShadowGroundImage) LayGhostGroundImage(ghost, false);
    ghost.markState = kNoShadow;
    if (ghost.copiedSplat >= 0) GetGroundMarkServices().DestroySplat(ghost.copiedSplat);
    ghost.copiedSplat = -1;
}

}  // namespace

void CreateGhostMarks(WidgetGhost& ghost) {
    GroundMarkServices& marks = GetGroundMarkServices();
    const TypeUIRecord* const ui = GetTypeUIRecord(ghost.typeCode);
    if (ghost.markState == kShadowGroundImage) {
        SetGhostGroundMark(ghost, true, true);
    } else if (ui != nullptr && !ui->shadowImage.empty()) {
        ghost.markState =
            marks.CreateImageDecal(ui->shadowImage.c_str(), ui->shadowSize[0], ui->shadowSize[1],
                                   ui->shadowOffset[0], ui->shadowOffset[1], MarkPoint(ghost));
    } else {
        ghost.markState = kNoShadow;
    }
    if (ghost.copiedSplat >= 0) {
        ghost.copiedSplat = ui != nullptr && !ui->splat.empty()
                                ? marks.CreateSplat(MarkPoint(ghost), ui->splat.c_str(), 1)
                                : -1;
    }
    UpdateGhostVisuals(ghost, GhostShownToLocal(ghost, LocalViewPlayers()));
}

void SetGhostGroundMark(WidgetGhost& ghost, const bool on, const bool force) {
    if (on) {
        if (ghost.markState != kShadowGroundImageHidden && !force) return;
        LayGhostGroundImage(ghost, true);
        ghost.markState = kShadowGroundImage;
    } else {
        if (ghost.markState != kShadowGroundImage) return;
        LayGhostGroundImage(ghost, false);
        ghost.markState = kShadowGroundImageHidden;
    }
}

void UpdateGhostVisuals(WidgetGhost& ghost, const bool shown) {
    if (ghost.markState >= 0) {
        GetGroundMarkServices().ShowDecal(ghost.markState, shown);
    } else {
        SetGhostGroundMark(ghost, shown, false);
    }
    if (ghost.copiedSplat >= 0) GetGroundMarkServices().ShowSplat(ghost.copiedSplat, shown);
    if (ghost.model == nullptr) return;
    const Vector3 at = MarkPoint(ghost);
    std::uint32_t light = GetGroundMarkServices().GetGroundLight(at.x, at.y);
    // A ghost standing on a borrowed height mark takes the mark's shade as its widget did.
    if (ghost.heightMark >= 0)
        light = GetGroundMarkServices().ShadeColorByHeightMark(ghost.heightMark, light);
    ghost.model->SetColor(light);
    ghost.model->SetAlpha(light >> 24);
}

void RemoveWidgetGhost(WidgetGhost& ghost) {
    UpdateAnimatedGhostList(ghost, false);
    ghost.model.Reset();
    Widget* const widget = SourceWidget(ghost);
    // A mark the widget takes back is its own again; any other the ghost removes.
    if (widget != nullptr && ghost.markState != kNoShadow && GiveWidgetGroundMark(*widget, ghost.markState))
        ghost.markState = kNoShadow;
    if (ghost.IsDestructableGhost()) {
        // A ghost that found the mark already taken (by another ghost) holds nothing to give.
        if (ghost.heightMark != kWidgetMarkTaken &&
            (widget == nullptr || !GiveWidgetHeightMark(*widget, ghost.heightMark)) &&
            ghost.heightMark >= 0) {
            if (PlacedObjectTerrain* const world = GetWorldRecord().placedTerrain.get())
                world->RemoveHeightMark(ghost.heightMark);
        }
        ghost.heightMark = kNoWidgetMark;
    } else if (auto* const unit = dynamic_cast<Unit*>(widget);
               unit != nullptr && ghost.copiedSplat >= 0 && GiveUnitTypeSplat(*unit, ghost.copiedSplat)) {
        ghost.copiedSplat = -1;
    }
    DropGhostMarks(ghost);
    GetGhostViewServices().GhostRemoved(ghost);
}

void UpdateAnimatedGhostList(WidgetGhost& ghost, const bool on) {
    if (!ghost.IsDestructableGhost()) return;
    std::vector<ObjectHandle>& listed = AnimatedList().ghosts;
    const auto found = std::find(listed.begin(), listed.end(), ghost.Handle());
    if (on) {
        const auto* const destructable = dynamic_cast<const Destructable*>(SourceWidget(ghost));
        if (destructable == nullptr || destructable->animationKind < 0) return;
        if (ghost.model != nullptr)
            GetGhostViewServices().PlayAnimationKind(*ghost.model, destructable->animationKind);
        if (found == listed.end()) listed.push_back(ghost.Handle());
        return;
    }
    if (found == listed.end()) return;
    if (ghost.model != nullptr) GetGhostViewServices().StopAnimation(*ghost.model);
    listed.erase(found);
}

const std::vector<ObjectHandle>& AnimatedGhosts() {
    return AnimatedList().ghosts;
}

Real GetGhostCollisionSize(const WidgetGhost& ghost) {
    if (ghost.IsDestructableGhost()) return 1.0f;
    return GetUnitTypeCollisionSize(ghost.typeCode);
}

bool GhostShownToLocal(const WidgetGhost& ghost, const std::uint16_t localMask) {
    return (ghost.playerMask & localMask & kPlayerBitsMask) != 0;
}

namespace {

// A ghost to remove or a widget whose players lost sight of it (with what the fog answered at
// its point), with where a walk over the grid's cells meets it.
struct GhostPassAction {
    std::uint64_t meeting = 0;
    Agent* agent = nullptr;
    std::uint16_t players = 0;
    bool operator<(const GhostPassAction& other) const { return meeting < other.meeting; }
};

// Kept from step to step for their memory only: a step allocates nothing once they have grown.
struct GhostPassScratch {
    std::vector<WorldBodyAgent> ghosts;
    std::vector<GhostPassAction> ghostActions;
    std::vector<GhostPassAction> widgetActions;
};

GhostPassScratch& PassScratch() {
    static GhostPassScratch scratch;
    return scratch;
}

void TakeSight(Widget& widget, const std::uint16_t seeing) {
    const std::uint16_t now = seeing & kPlayerBitsMask;
    widget.visibleMask = static_cast<std::uint16_t>((widget.visibleMask & ~kPlayerBitsMask) | now);
    widget.seenMask |= now;
}

// The widget as a unit whose fog answers the step keeps, or null: the answers are asked once a
// widget whether it is one. Inline, as the pass asks it of every widget.
[[gnu::always_inline]] inline Unit* AnsweredUnit(Widget& widget, const UnitFogAnswers* const answers) {
    // Every agent of the unit classes is a unit, as the seen-mask pass takes them.
    return answers != nullptr && IsA(widget.GetTypeCode(), kUnitCode) ? static_cast<Unit*>(&widget) : nullptr;
}

// The players who see the widget where it stands: for a unit, the fog grid cell the sight pass of
// this step stamped it at, when that was left; else the fog at the point worked out now. Inline, as
// the pass asks it of every widget.
template <typename Seeing, typename SeeingCell>
[[gnu::always_inline]] inline std::uint16_t SeeingWhereItStands(const Unit* const unit,
                                                                const MovingPointRef& point,
                                                                const Seeing& seeing,
                                                                const SeeingCell& seeingCell,
                                                                const UnitFogAnswers* const answers) {
    std::uint32_t cell = 0;
    if (unit != nullptr && answers->FindCell(*unit, cell)) return seeingCell(cell);
    const Vector3 at = point.GetPosition();
    return seeing(at.x, at.y);
}

// What the widgets' half of the pass needs of each widget the walk over the bodies meets.
template <typename Seeing, typename SeeingCell>
struct WidgetVisit {
    const Seeing& seeing;
    const SeeingCell& seeingCell;
    UnitFogAnswers* answers;
    const PathGrid& grid;
    std::vector<GhostPassAction>& actions;
};

// A widget's masks brought up to date as the walk meets it, while its lines are still at hand; a
// widget whose players lost sight of it waits for the ghosts' order instead.
template <typename Seeing, typename SeeingCell>
void VisitWidget(const WorldBodyAgent& found, void* const context) {
    const auto& pass = *static_cast<const WidgetVisit<Seeing, SeeingCell>*>(context);
    auto& widget = static_cast<Widget&>(*found.agent);
    const MovingPointRef* const point = widget.PositionPoint();
    if (point == nullptr || !InWorld(widget)) return;
    Unit* const unit = AnsweredUnit(widget, pass.answers);
    const std::uint16_t players =
        SeeingWhereItStands(unit, *point, pass.seeing, pass.seeingCell, pass.answers);
    if ((widget.visibleMask & kPlayerBitsMask & static_cast<std::uint16_t>(~players)) != 0) {
        pass.actions.push_back({GridMeetingOrder(pass.grid, *found.occupant), &widget, players});
        return;
    }
    TakeSight(widget, players);
    // What the fog answered at a unit's point, for the seen masks of the same step.
    if (unit != nullptr) pass.answers->Record(*unit, players);
}

// The pass itself. Each widget's and ghost's masks depend on nothing but its own point, so they
// are brought up to date in any order (the widgets' before the ghosts go: a ghost's removal gives
// marks back, which no mask reads); the ghosts made and removed, which take and free handles and
// hand marks back and forth, follow the grid's order. seeingCell answers for the cells the answers
// keep (it is not asked without answers).
template <typename Seeing, typename SeeingCell>
void RunGhostPass(const Seeing& seeing, const SeeingCell& seeingCell, UnitFogAnswers* const answers) {
    const TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return;
    const PathGrid& grid = registry->Engine()->Grid();
    GhostPassScratch& scratch = PassScratch();

    // Ghosts first: a ghost made below stands where its players cannot see, so it stays. The class
    // bindings make every agent of the ghost class (and of the widget classes below) of that type.
    // Both lists in one walk over the bodies: removing ghosts below takes nothing from the widgets'.
    scratch.widgetActions.clear();
    WidgetVisit<Seeing, SeeingCell> visit{seeing, seeingCell, answers, grid, scratch.widgetActions};
    const WorldAgentList lists[] = {{kWidgetGhostCode, 1, &scratch.ghosts},
                                    {kWidgetCode, 0, nullptr, &VisitWidget<Seeing, SeeingCell>, &visit}};
    CollectWorldAgents(lists);
    scratch.ghostActions.clear();
    for (const WorldBodyAgent& found : scratch.ghosts) {
        auto& ghost = static_cast<WidgetGhost&>(*found.agent);
        const Vector3 at = ghost.Point();
        ghost.playerMask &= static_cast<std::uint16_t>(~(seeing(at.x, at.y) & kPlayerBitsMask));
        if ((ghost.playerMask & kPlayerBitsMask) == 0)
            scratch.ghostActions.push_back({GridMeetingOrder(grid, *found.occupant), found.agent});
    }
    std::sort(scratch.ghostActions.begin(), scratch.ghostActions.end());
    for (const GhostPassAction& action : scratch.ghostActions) RemoveAgent(action.agent);

    std::sort(scratch.widgetActions.begin(), scratch.widgetActions.end());
    for (const GhostPassAction& action : scratch.widgetActions) {
        auto& widget = static_cast<Widget&>(*action.agent);
        const std::uint16_t players = action.players;
        // A widget met twice (by two of its bodies) makes its ghost at the first meeting only.
        const std::uint16_t lost =
            widget.visibleMask & kPlayerBitsMask & static_cast<std::uint16_t>(~(players & kPlayerBitsMask));
        if (lost != 0) CreateGhostForWatchers(widget, lost);
        TakeSight(widget, players);
        if (Unit* const unit = AnsweredUnit(widget, answers)) answers->Record(*unit, players);
    }
}

}  // namespace

void StepWidgetGhosts(const PlayersSeeingPoint& seeing) {
    RunGhostPass(
        seeing, [](std::uint32_t) { return std::uint16_t{0}; }, nullptr);
}

void StepWidgetGhosts(UnitFogAnswers* const answers) {
    const Game* const game = GetGame();
    if (game == nullptr) return;
    const VisionGrid& vision = game->Vision();
    // The pass asks the fog at every unit on the grid: what it answers is the unit's seen mask.
    if (answers != nullptr && !vision.IsOpen()) answers->SetSeenMasksOnRecord();
    RunGhostPass([&vision](Real x, Real y) { return vision.PlayersSeeingPoint(x, y); },
                 [&vision](std::uint32_t cell) { return VisionGridHotPath::PlayersSeeingCell(vision, cell); },
                 answers);
}

TESSERA_BIND_CLASS(WidgetGhost, "+wgh")

}  // namespace tessera
