#pragma once
// Turns left presses, drag boxes, double clicks and control-group keys into changes of the local
// player's selection. The selection is the simulation's: the controller works out the selection
// a gesture makes, from the one the simulation holds, and sends it as a selection command; it
// changes nothing itself. While a replay is watched nothing is selected: a clicked unit becomes
// the observed widget.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/vector3.h"
#include "game/selection.h"
#include "object/object_handle.h"
#include "ui/game/input/selection_rules.h"

namespace tessera {

class Agent;
class PointerHold;
class Unit;
class WorldFrame;

// What the controller needs of the interface root.
class SelectionHost {
  public:
    virtual WorldFrame* SelectionView() const = 0;
    // The frame system's last cursor position.
    virtual void CursorPosition(float& x, float& y) const = 0;
    virtual void ObserveWidget(const ObjectHandle& widget) = 0;
    virtual void SelectionChanged() = 0;
    // The interface's pointer hold, raised while a box is dragged.
    virtual PointerHold& pointerHold() = 0;

  protected:
    ~SelectionHost() = default;
};

class SelectionController {
  public:
    static constexpr std::uint32_t kDoubleClickMs = 500;
    // Presses this near in both axes (interface units) may make a double click.
    static constexpr float kDoubleClickDistance = 0.01f;
    static constexpr float kTypeSelectRadius = 2000.0f;
    // The game keeps ten control groups (0 to 9, the digit keys' groups; the saved game holds
    // ten): a group number above 9 is refused.
    static constexpr std::uint32_t kLastGroup = Selection::kControlGroupCount - 1;

    explicit SelectionController(SelectionHost& host) : host_(host) {}
    virtual ~SelectionController() = default;

    // A press at the screen point over the world point at the time (milliseconds).
    bool BeginDrag(float screenX, float screenY, const Vector3& world, std::uint32_t timeMs);
    // Recomputes the units the box or click holds.
    virtual void Update();
    // The box's two outlines over the world view, while a box (not a click) is live.
    virtual void Draw();
    bool EndDrag(bool select);
    bool pressed() const { return pressed_; }
    bool boxLive() const { return boxLive_; }
    // The box in the view's normalised coordinates (-1 to +1): low x, low y, high x, high y.
    const float* boxRect() const { return boxRect_; }
    const std::vector<ObjectHandle>& boxUnits() const { return boxUnits_; }

    void ClickSelect(Unit& unit, bool doubleClick, bool noTypeSelection);
    void ClickSelectItem(Agent& item);
    void SelectUnits(std::vector<Unit*> units, bool clickedWasSelected, bool ignoreShift);
    // Control group n: false when it gives nobody (or during a replay, or beyond group 10).
    bool SelectGroup(std::uint32_t group);
    // The selection again through the rules.
    void Reselect();
    void RemoveUnit(const ObjectHandle& unit);

    // Whether the local player may pick the agent at all.
    static bool QualifiesForPicking(const Agent* agent);

  private:
    // The units whose position lies inside the box (screen corners), or the one under a click.
    std::vector<Unit*> UnitsUnderGesture(float lowX, float lowY, float highX, float highY, bool click);
    // Whether the drawn unit lies inside the box: its model tested against the box's planes (set
    // as the current frustum) when there are both, else its ground point's place on the screen.
    static bool InsideBox(const WorldFrame& view, const Unit& unit, bool boxPlanesSet, float lowX, float lowY,
                          float highX, float highY);
    ObjectHandle PickUnitAt(float x, float y) const;
    void SortByDistanceToPress(std::vector<Unit*>& units) const;
    // Every unit of the clicked one's type and owner near it (Shift adds them).
    void TypeSelect(Unit& clicked, bool ignoreShift);
    // Sends the edited selection.
    void Sync(const Selection& edited);

    SelectionHost& host_;
    ObjectHandle lastClicked_;
    std::uint32_t lastPressMs_ = 0;
    bool doubleClick_ = false;
    bool pressed_ = false;
    bool boxLive_ = false;
    float pressX_ = 0.0f;
    float pressY_ = 0.0f;
    Vector3 pressWorld_;
    float boxRect_[4] = {};
    std::vector<ObjectHandle> boxUnits_;
    // The last selection sent, and the simulation's when it was sent.
    std::vector<ObjectHandle> lastSent_;
    std::vector<ObjectHandle> lastBasis_;
    // The release of a press is selecting.
    bool releasing_ = false;
};

}  // namespace tessera
