#pragma once
// Widget ghosts ("+wgh"): the image a player keeps of a widget he had seen and no longer sees,
// standing where the widget stood with its type, owner and model. A ghost's body is on the ghost
// layer, so ordinary searches do not find it (the widget search's ghost-layer option does).
//
// Ghosts are simulation objects: they take handles and are saved with the game. So they are made
// and removed only by the simulation step (StepWidgetGhosts), from the synchronized sight of every
// player, never by one participant's world view: the view only sets the local view bit of a
// widget's visible mask (SetWidgetVisibleMask) and shows the ghosts whose mask has the local
// player. Two participants with different views thus keep the same handles.
//
// What a ghost shows (its model copy, decal, ground image, splat and the colour of its model) is
// this machine's and goes through the ground mark and ghost view services; none of it takes a
// handle or a random draw, and the saved form keeps only what every participant has alike.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/moving_point_ref.h"
#include "object/object_handle.h"
#include "platform/objects/ref_object.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

class ModelInstance;
class UnitFogAnswers;

inline constexpr TypeCode kWidgetGhostCode = CodeFromString("+wgh");

class WidgetGhost : public AgentClass<WidgetGhost, Agent> {
  public:
    static constexpr TypeCode kTypeCode = kWidgetGhostCode;
    static constexpr const char* kClassName = "+wgh";

    // ghostFlags: the low byte is the widget's owner index.
    static constexpr std::uint16_t kOwnerMask = 0xFF;
    // The unit was a mine (its flag 0x20000) / a passive one (0x40000: a structure given to the
    // neutral passive player), which the minimap marks with an icon.
    static constexpr std::uint16_t kFlagMineUnit = 0x100;
    static constexpr std::uint16_t kFlagPassiveUnit = 0x200;
    // The widget is no unit; and that widget showed its alternative texture (agent flag 0x100).
    static constexpr std::uint16_t kFlagNotUnit = 0x400;
    static constexpr std::uint16_t kFlagAltTexture = 0x800;
    // kindValue of a structure's ghost.
    static constexpr std::int32_t kStructureKind = 10;

    WidgetGhost();
    ~WidgetGhost() override;

    // Field block: the widget the ghost stands for.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
    }

    // Agent's state, the model instance (through the model layer's save), ghostFlags, playerMask,
    // typeCode, kindValue, markState, classification, interfaceBits, the model's position and its
    // rotation (rows of three). The load puts position and rotation on a loaded model.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;
    // The position's body travels with the engine's objects of the saved game.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;
    // The ghost's body leaves the grid with it.
    void OnBeforeRemoval() override;

    bool IsDestructableGhost() const { return (ghostFlags & kFlagNotUnit) != 0; }
    std::int32_t OwnerIndex() const { return ghostFlags & kOwnerMask; }
    Vector3 Point() const { return position.GetPosition(); }

    AgentHandleField source;
    platform::objects::RefPtr<ModelInstance> model;
    MovingPointRef position;
    // Ground mark: >= 0 a decal, -1 none, -2 the type's ground image is laid, -3 taken away.
    std::int32_t markState = -1;
    std::int32_t copiedSplat = -1;
    std::uint16_t ghostFlags = 0;
    std::uint16_t playerMask = 0;
    TypeCode typeCode = 0;
    std::int32_t kindValue = 0;
    std::uint32_t classification = 0;
    std::uint32_t interfaceBits = 0;
    std::int32_t heightMark = -1;
    Vector3 modelPosition{};
    std::array<std::array<float, 3>, 3> modelRotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

// What ghosts and the effects' view passes ask of the model layer, the destructable classes and
// the in-game interface; all of it is this machine's view, part of the units' view port
// (unit_view_port.h). Until it is installed, the defaults copy no model (a ghost keeps
// its model's place and rotation but shows none), play and attach nothing, lay no destructable
// ground mark and tell nobody.
class GhostViewServices {
  public:
    virtual ~GhostViewServices() = default;

    // A copy of the widget's model instance for its ghost; null when none is made. The ghost then
    // puts the widget model's place, rotation and time scale on it.
    virtual platform::objects::RefPtr<ModelInstance> CopyModel(const ModelInstance& model);
    // The ghost's copy plays the animation kind of its destructable, or stops playing.
    virtual void PlayAnimationKind(ModelInstance& model, std::int32_t kind);
    virtual void StopAnimation(ModelInstance& model);
    // Hangs the child model on the parent's attachment point named by the tags.
    virtual void AttachModelToPoint(ModelInstance& parent, const std::uint32_t* names, std::int32_t count,
                                    ModelInstance& child);
    // Lays (on) or lifts the ground mark of a destructable class at the point.
    virtual void SetDestructableGroundMark(TypeCode type, std::int32_t classValue, const Vector3& point,
                                           bool on);
    // The in-game interface takes a new ghost, and hears that one has gone (its marks are back).
    virtual void GhostAdded(WidgetGhost& ghost);
    virtual void GhostRemoved(WidgetGhost& ghost);
};

// The installed view port's ghost services, or the defaults.
GhostViewServices& GetGhostViewServices();

// The view's update of a widget's visible mask: only the local view bit is the view's (set when
// the players of mask that see it include one of localMask); the player bits are the simulation
// step's. Answers 1 when the view bit changed.
int SetWidgetVisibleMask(Widget& widget, std::uint16_t mask, std::uint16_t localMask);

// Makes a ghost of the widget for the players in watchers that have seen it and saw it until now,
// its owner left out; those players' seen bits are cleared, so a second call makes none. Nothing
// for a widget out of the world or with agent flag 0x10 or 0x20. Answers the ghost, or null.
WidgetGhost* CreateGhostForWatchers(Widget& widget, std::uint16_t watchers);

// Fills a new ghost from the widget, standing at the point, for the players of mask, and lays
// its marks (CreateGhostMarks). A destructable's ghost borrows its height mark.
void InitWidgetGhost(WidgetGhost& ghost, Widget& widget, const Vector3& point, std::uint16_t mask);

// The ghost's own marks where it stands: the type's ground image again when its widget had it
// laid, else a decal of the type's shadow image (none without one); a new splat of the unit
// type's splat when the unit had one. Then UpdateGhostVisuals for the local view.
void CreateGhostMarks(WidgetGhost& ghost);
// Lays (on) or lifts the ghost's ground image: a unit type's ground image, or the destructable
// class's ground mark. Laying needs the lifted state (-3) unless forced; lifting the laid state
// (-2) leaves -3.
void SetGhostGroundMark(WidgetGhost& ghost, bool on, bool force);
// What the local view shows of the ghost: its decal or ground image when shown, and its model in
// the ground light where it stands.
void UpdateGhostVisuals(WidgetGhost& ghost, bool shown);
// The ghost's clean-up: its model copy goes, and its marks go back to the widget when it still
// exists and waits for them (height mark, ground mark, the unit's type splat) or are removed;
// then the interface hears of it. Runs when the ghost is removed.
void RemoveWidgetGhost(WidgetGhost& ghost);

// A destructable's ghost whose destructable plays an animation plays it too and is listed (on);
// off stops it and takes it off the list, the later ghosts moving down. Nothing for unit ghosts.
void UpdateAnimatedGhostList(WidgetGhost& ghost, bool on);
// The listed ghosts, by handle, in the order they were listed; a new game starts with none.
const std::vector<ObjectHandle>& AnimatedGhosts();

// 1 for a destructable's ghost, else the collision size of the ghost's unit type.
Real GetGhostCollisionSize(const WidgetGhost& ghost);

// Whether the local view shows the ghost (its mask has one of the local players).
bool GhostShownToLocal(const WidgetGhost& ghost, std::uint16_t localMask);

// The players that see a point now (bits 0 to 11), from the game's synchronized sight.
using PlayersSeeingPoint = std::function<std::uint16_t(Real x, Real y)>;

// The simulation step's ghost pass, the same on every participant: every widget standing on the
// grid that players lose sight of leaves them a ghost and takes the new sight into its visible
// mask; every ghost forgets the players that see its point again and goes when none is left.
// Ghosts are made and removed in the grid's order (by first cell, rows from the lowest).
void StepWidgetGhosts(const PlayersSeeingPoint& seeing);
// The same with the running game's sight; nothing without a game. With answers, what the fog
// answered at each unit's point is recorded there for the seen masks (UpdateUnitSeenMasks).
void StepWidgetGhosts(UnitFogAnswers* answers = nullptr);

}  // namespace tessera
