#pragma once
// The button that keeps the local player's listed units (the workers): it shows how many of
// them are idle, hides itself while none is, and each click selects the next idle one and moves
// the camera to it. Units travel by handle: a unit that is gone is simply skipped.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "object/object_handle.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frames/layered_object.h"

namespace tessera {

class ControlFrame;
class TextFrame;
class Unit;

namespace unit_list_names {
inline constexpr const char* kButton = "UnitListButton";
inline constexpr const char* kCount = "UnitListButtonCount";
}  // namespace unit_list_names

class UnitListPanel final : public LayeredObject, private platform::objects::EventListener {
  public:
    // Clicks this far apart go on round the idle units; a later click starts at the first again.
    static constexpr float kRepickSeconds = 2.0f;

    explicit UnitListPanel(Frame* parent);

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // Adds (remove false) or drops a unit the lists show; a unit is kept once, in the lowest
    // free slot.
    void UpdateUnit(const Unit& unit, bool remove);
    // The slot of the unit, alive, dead or gone, is freed.
    void RemoveUnit(ObjectHandle handle);
    void Clear();
    // Counts the idle units and shows the button with the count, or hides it.
    void Refresh();
    int idleCount() const { return shownCount_; }
    const std::vector<ObjectHandle>& slots() const { return slots_; }
    // The click: the next idle unit is selected and looked at; false when there was none.
    bool PickNext(float now);
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // Idle: no task of its own and not refusing orders.
    static bool IsIdle(const Unit& unit);

  protected:
    ~UnitListPanel() override;

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    Unit* IdleUnitAt(std::size_t slot) const;

    ControlFrame* button_ = nullptr;
    TextFrame* count_ = nullptr;
    std::vector<ObjectHandle> slots_;
    int shownCount_ = -1;
    int lastPicked_ = -1;
    float lastPickTime_ = -1.0e9f;
};

}  // namespace tessera
