/*
 * Keeps a list of unit handles and drives a button that shows how many of them are idle. PreDraw
 * calls Refresh, which recounts the slots, and OnEvent turns a click into PickNext, which searches
 * them in a circle. Both judge a slot through IdleUnitAt, so the count and the picks follow the
 * same rule.
 */
#include "ui/game/panels/unit_list_panel.h"

#include <algorithm>

#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/game_ui.h"

namespace tessera {

UnitListPanel::UnitListPanel(Frame* const parent) : LayeredObject(parent, 0, 0, Mouse::kTaken) {}

UnitListPanel::~UnitListPanel() {
    // The button's handler names this panel as listener; without this the table could still refer
    // to it once it is destroyed.
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool UnitListPanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    button_ = dynamic_cast<ControlFrame*>(GetFrameByName(unit_list_names::kButton, context));
    count_ = dynamic_cast<TextFrame*>(GetFrameByName(unit_list_names::kCount, context));
    if (button_ == nullptr || count_ == nullptr) return false;
    button_->SetHandler(kControlClickEvent, this, 0, true);
    button_->SetEnabled(true);
    button_->Hide();
    return true;
}

bool UnitListPanel::IsIdle(const Unit& unit) {
    return unit.taskTop.index == -1 && unit.RefusesOrders() == 0;
}

void UnitListPanel::UpdateUnit(const Unit& unit, const bool remove) {
    // A dead unit, or one its handle no longer resolves to, is ignored even when it is to be
    // removed; RemoveUnit takes the bare handle for that case.
    if (unit.IsDead() || ResolveHandle(unit.Handle()) != &unit) return;
    const ObjectHandle handle = unit.Handle();
    if (remove) {
        RemoveUnit(handle);
        return;
    }
    if (std::find(slots_.begin(), slots_.end(), handle) != slots_.end()) return;
    const auto free = std::find(slots_.begin(), slots_.end(), kNoHandle);
    // With slots A, none, C a new unit D gives A, D, C; the list grows only when no slot is free.
    if (free != slots_.end()) {
        *free = handle;
    } else {
        slots_.push_back(handle);
    }
}

void UnitListPanel::RemoveUnit(const ObjectHandle handle) {
    const auto held = std::find(slots_.begin(), slots_.end(), handle);
    // The slot is emptied, not erased: lastPicked_ is an index, and moving later units down would
    // make PickNext pass one over.
    if (held != slots_.end()) *held = kNoHandle;
}

void UnitListPanel::Clear() {
    slots_.clear();
    // shownCount_ is kept, so the next Refresh sees the count change and hides the button.
    lastPicked_ = -1;
}

Unit* UnitListPanel::IdleUnitAt(const std::size_t slot) const {
    Unit* const unit = AsUnit(ResolveHandle(slots_[slot]));
    return unit != nullptr && !unit->IsDead() && IsIdle(*unit) ? unit : nullptr;
}

void UnitListPanel::Refresh() {
    int idle = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) idle += IdleUnitAt(i) != nullptr ? 1 : 0;
    // shownCount_ starts at -1, which no count equals, so the first Refresh with a button sets its
    // state even for 0.
    if (idle == shownCount_ || button_ == nullptr) return;
    shownCount_ = idle;
    if (idle == 0) {
        button_->Hide();
        return;
    }
    count_->SetTextFromInt(idle);
    button_->Show();
}

bool UnitListPanel::PickNext(const float now) {
    if (slots_.empty()) return false;
    const std::size_t size = slots_.size();
    // A pause since the last pick starts over at the first slot.
    const bool goOn = lastPicked_ >= 0 && now < lastPickTime_ + kRepickSeconds;
    // May equal the size after the last slot; the modulo below wraps it. Of 3 slots with slot 2
    // picked last, the search visits 0, 1 and then 2 again, so a sole idle unit is picked on every
    // click.
    const std::size_t first = goOn ? static_cast<std::size_t>(lastPicked_) + 1 : 0;
    Unit* unit = nullptr;
    std::size_t slot = 0;
    for (std::size_t step = 0; step < size && unit == nullptr; ++step) {
        slot = (first + step) % size;
        unit = IdleUnitAt(slot);
    }
    if (unit == nullptr) return false;
    // Recorded only on success, so a click that finds nobody leaves the round where it was.
    lastPickTime_ = now;
    lastPicked_ = static_cast<int>(slot);
    GameUI* const root = GetGameUI();
    if (root == nullptr) return true;
    if (root->IsStandardModeCurrent()) root->input().selectionController().ClickSelect(*unit, false, true);
    // A camera locked onto a unit stays with it.
    if (root->view().camera().TargetUnit() == kNoHandle) {
        const Vector3 point = GetUnitViewPosition(*unit).point;
        root->view().camera().JumpTo(point.x, point.y);
    }
    return true;
}

int UnitListPanel::OnEvent(std::int32_t /*value*/, platform::objects::Event* const event) {
    if (event == nullptr || event->code != kControlClickEvent) return 0;
    GameUI* const root = GetGameUI();
    if (root == nullptr || !root->inputEnabled()) return 0;
    PickNext(root->Now());
    return 1;
}

bool UnitListPanel::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // Done before the base call, so the button's count and visibility are current for this frame.
    Refresh();
    return LayeredObject::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
