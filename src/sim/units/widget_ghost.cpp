/*
 * Leaves players an image of a widget they lose sight of and takes it away once they see the spot
 * again. StepWidgetGhosts drives this: it trims the player masks of standing ghosts, then compares
 * each widget's last visible mask with the present sight and passes the lost players to
 * CreateGhostForWatchers, which picks those due a ghost and has InitWidgetGhost fill it. The
 * widget's seen and visible masks carry the state from step to step, so the visible mask may
 * change only after the ghost is made. The view's own update touches just the local view bit.
 */
#include "sim/units/widget_ghost.h"

#include <vector>

#include "game/game.h"
#include "object/agent_link.h"
#include "object/classes/class_binding.h"
#include "object/classes/class_state.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/spatial_query.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/target_classification.h"
#include "sim/units/unit.h"
#include "sim/units/unit_queries.h"
#include "sim/units/unit_type_cache.h"
#include "sim/units/widget.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;

// Holds the one copy function that the setter writes and InitWidgetGhost reads; null until it is
// set.
GhostModelCopyFunction& ModelCopy() {
    static GhostModelCopyFunction function = nullptr;
    return function;
}

// Agent flags of a widget that keep it from leaving ghosts.
constexpr std::uint32_t kAgentFlagsNoGhost = 0x10 | 0x20;
constexpr std::uint32_t kAgentFlag100 = 0x100;
constexpr std::uint32_t kUnitFlag40000 = 0x40000;

// Every agent of the class on the layer, wherever it stands.
template <typename T>
std::vector<T*> AgentsOnLayer(TypeCode code, int layer, std::int32_t subclasses) {
    // The rectangle is wide enough to leave the choice to layer and class code. The agents are
    // collected into a vector first, so the step can make and remove ghosts while it walks the
    // result.
    constexpr Real kFar = 1.0e9f;
    return CollectAgentsInRect<T>({-kFar, -kFar, kFar, kFar}, layer, code, subclasses);
}

bool InWorld(const Widget& widget) {
    return (widget.Flags() & kAgentFlagOutOfWorld) == 0;
}

// Called after a fill and after a load, once position and rotation are in the ghost's fields. The
// 3 by 3 rows go into the upper left of a 4 by 4 matrix, so row 1, column 2 lands in m[6]; the
// fourth row and column stay identity.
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
    // A body is made only when the position has none yet, so a second call moves the ghost instead
    // of adding another body.
    if (ghost.position.ResolveBody() == nullptr)
        ghost.position.SetFromBody(CreatePathBody(*engine, GetAgentLink(&ghost), true));
    ghost.position.SetPosition({point.x, point.y});
    // This bit puts the body on the layer that AgentsOnLayer asks for as layer 1. Without it
    // StepWidgetGhosts would not find the ghost again to remove it.
    if (PathBody* const body = ghost.position.ResolveBody(); body != nullptr && body->occupant != nullptr)
        body->occupant->flags |= GridOccupant::kLayerBit;
}

}  // namespace

WidgetGhost::WidgetGhost() = default;
WidgetGhost::~WidgetGhost() = default;

// The order of these writes is the saved format; LoadState has to read the same fields in the same
// order and widths. The source handle and the position are not written here: they go through
// OwnFields and the ref member methods. copiedSplat and heightMark are not written here either.
void WidgetGhost::SaveState(MemoryStream& stream) {
    Agent::SaveState(stream);
    SaveModelInstance(stream, model.Get());
    StateSaver save{stream};
    save(ghostFlags);
    save(playerMask);
    save(static_cast<std::uint32_t>(typeCode));
    save(kindValue);
    save(markState);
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
    LoadModelInstance(stream, model);
    StateLoader load{stream};
    load(ghostFlags);
    load(playerMask);
    // Read through a 32-bit local because the code was saved as one. It reaches typeCode, and the
    // model gets its placement, only if the stream held the whole block.
    std::uint32_t code = typeCode;
    load(code);
    load(kindValue);
    load(markState);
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
    PutModelPlacement(*this);
}

// The base class numbers its own members first and answers the next free number, which the
// position takes. VisitRefMembers must count the same way, or a saved body would be matched to
// another member.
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
    position.ReleaseObject();
    model.Reset();
}

void SetGhostModelCopyFunction(GhostModelCopyFunction function) {
    ModelCopy() = function;
}

// Example: mask 0x18 with localMask 0x10 share bit 4, so the view bit is set, yet neither player
// bit of mask is stored. The exclusive or shows whether that bit changed; the widget is refreshed
// only then.
int SetWidgetVisibleMask(Widget& widget, const std::uint16_t mask, const std::uint16_t localMask) {
    const bool seen = (mask & kPlayerBitsMask & localMask) != 0;
    const std::uint16_t before = widget.visibleMask;
    widget.visibleMask = static_cast<std::uint16_t>((before & ~kLocalViewBit) | (seen ? kLocalViewBit : 0));
    if (((before ^ widget.visibleMask) & kLocalViewBit) == 0) return 0;
    widget.Refresh();
    return 1;
}

// Relies on visibleMask still holding the sight of the step before; with the new sight in it, the
// players who just lost the widget would drop out of the mask.
WidgetGhost* CreateGhostForWatchers(Widget& widget, const std::uint16_t watchers) {
    // Only the synchronized player bits decide, never the local view bit.
    std::uint16_t mask = widget.seenMask & widget.visibleMask & kPlayerBitsMask;
    if (mask == 0 || !InWorld(widget) || (widget.Flags() & kAgentFlagsNoGhost) != 0 || GetGame() == nullptr)
        return nullptr;
    mask &= watchers;
    const std::int32_t owner = widget.OwnerPlayerIndex();
    // With player 0 as owner, lost players 0x7 become 0x6. The range check keeps the shift within
    // the 16 bits of the mask; a widget with another owner index loses no bit.
    if (owner >= 0 && owner < 16) mask &= static_cast<std::uint16_t>(~(1u << owner));
    if (mask == 0) return nullptr;
    // Spends the bits of the ghosted players only. StepWidgetGhosts sets them again when those
    // players next see the widget, which makes another ghost possible.
    widget.seenMask &= static_cast<std::uint16_t>(~mask);

    auto* const ghost = dynamic_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
    if (ghost == nullptr) return nullptr;
    const MovingPointRef* const point = widget.PositionPoint();
    InitWidgetGhost(*ghost, widget, point != nullptr ? point->GetPosition() : Vector3{}, mask);
    return ghost;
}

// Model and rotation have to be in place before PutModelPlacement applies them. The rotation is
// taken from the widget's model even when no copy function is set; for a widget without a model
// the ghost keeps the rotation it had.
void InitWidgetGhost(WidgetGhost& ghost, Widget& widget, const Vector3& point, const std::uint16_t mask) {
    ghost.source.Set(GetAgentLink(&widget), 0);
    ghost.modelPosition = point;
    ghost.model.Reset();
    if (const ModelInstance* const model = widget.GetModel(); model != nullptr) {
        if (ModelCopy() != nullptr) ghost.model = ModelCopy()(*model);
        const Matrix4 orientation = model->GetOrientation();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) ghost.modelRotation[r][c] = orientation.m[4 * r + c];
        }
        if (ghost.model != nullptr) ghost.model->SetTimeScale(model->GetTimeScale());
    }
    PutModelPlacement(ghost);
    StandOnGhostLayer(ghost, point);

    ghost.typeCode = widget.typeRecord;
    // The ghost counts as alive whatever the widget's state: the dead bit is dropped and the alive
    // bit set.
    ghost.classification = (GetTargetClassBits(widget) & ~target_bits::kDead) | target_bits::kAlive;
    ghost.markState = -1;
    ghost.copiedSplat = -1;
    ghost.heightMark = -1;
    if (const auto* const unit = dynamic_cast<const Unit*>(&widget)) {
        ghost.kindValue = IsUnitStructure(*unit) ? WidgetGhost::kStructureKind : 0;
        ghost.interfaceBits = unit->interfaceBits;
        // Owner in the low byte, flags above it: a mine of player 3 gives 0x103.
        std::uint16_t flags = static_cast<std::uint16_t>(unit->OwnerPlayerIndex() & WidgetGhost::kOwnerMask);
        if ((unit->unitFlags & Unit::kFlagMine) != 0) flags |= WidgetGhost::kFlagMineUnit;
        if ((unit->unitFlags & kUnitFlag40000) != 0) flags |= WidgetGhost::kFlagUnit40000;
        ghost.ghostFlags = flags;
    } else {
        ghost.kindValue = 0;
        ghost.interfaceBits = 0;
        // Set as a whole with no owner put in, so OwnerIndex answers 0 for such a ghost, whoever
        // the widget belongs to.
        ghost.ghostFlags = WidgetGhost::kFlagNotUnit;
        if ((widget.Flags() & kAgentFlag100) != 0) ghost.ghostFlags |= WidgetGhost::kFlagAgent100;
    }
    ghost.playerMask = mask;
}

// Works from the ghost's own flags and type code, so the widget itself is not needed. The 1 goes
// to the ghost of whatever was not a unit.
Real GetGhostCollisionSize(const WidgetGhost& ghost) {
    if (ghost.IsDestructableGhost()) return 1.0f;
    return GetUnitTypeCollisionSize(ghost.typeCode);
}

bool GhostShownToLocal(const WidgetGhost& ghost, const std::uint16_t localMask) {
    return (ghost.playerMask & localMask & kPlayerBitsMask) != 0;
}

void StepWidgetGhosts(const PlayersSeeingPoint& seeing) {
    // Ghosts first: a ghost made below stands where its players cannot see, so it stays.
    for (WidgetGhost* const ghost : AgentsOnLayer<WidgetGhost>(kWidgetGhostCode, 1, 0)) {
        const Vector3 at = ghost->Point();
        // A ghost kept for players 1 and 2 has mask 0x6; when player 1 sees the point, 0x4 is left
        // and the ghost stays for player 2.
        ghost->playerMask &= static_cast<std::uint16_t>(~(seeing(at.x, at.y) & kPlayerBitsMask));
        if ((ghost->playerMask & kPlayerBitsMask) == 0) RemoveAgent(ghost);
    }
    for (Widget* const widget : AgentsOnLayer<Widget>(kWidgetCode, 0, 1)) {
        const MovingPointRef* const point = widget->PositionPoint();
        // A widget skipped here keeps both masks as they were.
        if (point == nullptr || !InWorld(*widget)) continue;
        const Vector3 at = point->GetPosition();
        const std::uint16_t now = seeing(at.x, at.y) & kPlayerBitsMask;
        // Visible to 0x7 before and 0x1 now means lost is 0x6.
        const std::uint16_t lost = widget->visibleMask & kPlayerBitsMask & static_cast<std::uint16_t>(~now);
        if (lost != 0) CreateGhostForWatchers(*widget, lost);
        // Must follow the ghost's creation, which reads the old mask. Bits outside the player
        // bits, the local view bit among them, are carried over.
        widget->visibleMask = static_cast<std::uint16_t>((widget->visibleMask & ~kPlayerBitsMask) | now);
        widget->seenMask |= now;
    }
}

void StepWidgetGhosts() {
    const Game* const game = GetGame();
    if (game == nullptr) return;
    StepWidgetGhosts([game](Real x, Real y) { return game->Vision().PlayersSeeingPoint(x, y); });
}

TESSERA_BIND_CLASS(WidgetGhost, "+wgh")

}  // namespace tessera
