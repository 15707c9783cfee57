#pragma once
// What a selected unit is working on, in place of its card: its name and description, a status
// line, a large icon of the work in progress with its progress bar, and up to six queued items
// as small icons. The panel reads no queue itself: its refresh asks the unit's timed jobs, and
// the queue reports arrive through ShowQueueItem, ShowWork and EndWork. A click on an icon
// cancels the entry it shows.

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "object/object_handle.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class Agent;
class AbilityProgressBar;
class Unit;

class BuildQueuePanel final : public LayoutFrame {
  public:
    static constexpr int kQueueIcons = 6;
    static constexpr float kQueueIconSize = 0.022f;

    static BuildQueuePanel* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    BuildQueuePanel(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Name, description, status, main icon and progress bar are required.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // A click on a shown icon goes to the interface root as the entry it stands for, which the
    // input mode cancels.
    void OnMouseUp(FrameMouseEvent& event) override;
    // The entry whose shown icon holds the point: 0 the main icon, 1 to 6 the queue icons; -1
    // for none.
    std::int32_t EntryAt(float x, float y) const;

    void SetUnit(Agent* object, bool refresh);
    // A live unit that takes orders is shown afresh; otherwise the unit is let go and the panel
    // hides.
    void Refresh();
    // 0 hides the status line; 1 to 5 show its text.
    void SetStatus(std::int32_t status);
    // Index 0 is the work in progress, 1 to 6 the queued items; a finished report for index 0
    // stops the progress bar and leaves the icons alone.
    void ShowQueueItem(TypeCode item, std::int32_t index, bool finished);
    // Work of status 2 to 5 by an ability: the item in the main icon and the ability's progress.
    void ShowWork(std::int32_t status, TypeCode item, Agent* ability);
    void EndWork();
    void StartProgress(Agent* ability);
    void StopProgress();

    std::int32_t status() const { return status_; }
    AbilityProgressBar* progressBar() const { return progressBar_; }
    FileFrame* mainIcon() const { return mainIcon_; }
    FileFrame* queueIcon(int index) const { return queueIcons_[static_cast<std::size_t>(index)]; }
    TextFrame* nameText() const { return nameText_; }
    TextFrame* statusText() const { return statusText_; }
    Unit* unit() const;

  private:
    ~BuildQueuePanel() override = default;

    ObjectHandle unit_;
    TextFrame* nameText_ = nullptr;
    TextFrame* descriptionText_ = nullptr;
    TextFrame* statusText_ = nullptr;
    AbilityProgressBar* progressBar_ = nullptr;
    FileFrame* mainIcon_ = nullptr;
    std::array<FileFrame*, kQueueIcons> queueIcons_{};
    std::int32_t status_ = 0;
};

// The unit's running timed job, or null: the first "ABbs" ability in list order with work left.
Agent* RunningJobOf(const Unit& unit);
// A unit working on something: under construction, with a timed job running, or with units queued.
bool UnitHasProduction(const Unit& unit);

}  // namespace tessera
