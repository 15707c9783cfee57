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

#include <array>
#include <cstdint>
#include <functional>

#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/moving_point_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/units/widget.h"

namespace tessera {

class ModelInstance;

inline constexpr TypeCode kWidgetGhostCode = CodeFromString("+wgh");

class WidgetGhost : public AgentClass<WidgetGhost, Agent> {
  public:
    static constexpr TypeCode kTypeCode = kWidgetGhostCode;
    static constexpr const char* kClassName = "+wgh";

    // ghostFlags: the low byte is the widget's owner index.
    static constexpr std::uint16_t kOwnerMask = 0xFF;
    // The unit had flag 0x20000 (a mine) / 0x40000.
    static constexpr std::uint16_t kFlagMineUnit = 0x100;
    static constexpr std::uint16_t kFlagUnit40000 = 0x200;
    // The widget is no unit; and that widget had agent flag 0x100.
    static constexpr std::uint16_t kFlagNotUnit = 0x400;
    static constexpr std::uint16_t kFlagAgent100 = 0x800;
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

// The model layer's copy of a widget's model instance for its ghost; without one a ghost has no
// model (its position and rotation are kept all the same). Null removes it.
using GhostModelCopyFunction = platform::objects::RefPtr<ModelInstance> (*)(const ModelInstance& model);
void SetGhostModelCopyFunction(GhostModelCopyFunction function);

// The view's update of a widget's visible mask: only the local view bit is the view's (set when
// the players of mask that see it include one of localMask); the player bits are the simulation
// step's. Answers 1 when the view bit changed.
int SetWidgetVisibleMask(Widget& widget, std::uint16_t mask, std::uint16_t localMask);

// Makes a ghost of the widget for the players in watchers that have seen it and saw it until now,
// its owner left out; those players' seen bits are cleared, so a second call makes none. Nothing
// for a widget out of the world or with agent flag 0x10 or 0x20. Answers the ghost, or null.
WidgetGhost* CreateGhostForWatchers(Widget& widget, std::uint16_t watchers);

// Fills a new ghost from the widget, standing at the point, for the players of mask.
void InitWidgetGhost(WidgetGhost& ghost, Widget& widget, const Vector3& point, std::uint16_t mask);

// 1 for a destructable's ghost, else the collision size of the ghost's unit type.
Real GetGhostCollisionSize(const WidgetGhost& ghost);

// Whether the local view shows the ghost (its mask has one of the local players).
bool GhostShownToLocal(const WidgetGhost& ghost, std::uint16_t localMask);

// The players that see a point now (bits 0 to 11), from the game's synchronized sight.
using PlayersSeeingPoint = std::function<std::uint16_t(Real x, Real y)>;

// The simulation step's ghost pass, the same on every participant: every widget (in handle order)
// that players lose sight of leaves them a ghost and takes the new sight into its visible mask;
// every ghost forgets the players that see its point again and goes when none is left.
void StepWidgetGhosts(const PlayersSeeingPoint& seeing);
// The same with the running game's sight; nothing without a game.
void StepWidgetGhosts();

}  // namespace tessera
