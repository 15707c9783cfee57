/*
 * Keeps the sub-panel that suits the selection in view and sets up the selection area's frames
 * under the console. PreDraw drives it: it takes the selection from ShownSelection, compares its
 * handles with those of the last refresh, and calls Refresh on a change or when the countdown has
 * run out. Refresh fills a sub-panel and passes its index to ShowPanel, which swaps the visible
 * one. Frames are made by definition name, so AttachSelectionArea registers the creators before it
 * makes any.
 */
#include "ui/game/selection/queue_panel.h"

#include "base/message_log.h"
#include "game/selection.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/layered_object.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/buff_bar.h"
#include "ui/game/selection/build_queue_panel.h"
#include "ui/game/selection/cargo_hold.h"
#include "ui/game/selection/cargo_panel.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/group_panel.h"
#include "ui/game/selection/hero_bar.h"
#include "ui/game/selection/inventory_panel.h"
#include "ui/game/selection/object_info_card.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/stat_frames.h"
#include "ui/game/selection/time_of_day_indicator.h"
#include "ui/game/selection/unit_info_card.h"
#include "ui/game/selection/unit_info_tip.h"
#include "ui/game/selection/unit_portrait.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

// Answers null both for a missing definition and for one that makes another class. The pointer is
// borrowed: the local reference ends here and the frame stays on as a child of the panel.
template <typename T>
T* MakeSubPanel(QueuePanel& panel, const char* const name, const std::int32_t context) {
    const RefPtr<LayoutFrame> made = CreateFrameFromDefinition(name, &panel, 0, context);
    auto* const sub = dynamic_cast<T*>(made.Get());
    if (sub == nullptr) return nullptr;
    // Every sub-panel is pinned to the same point of the panel without an offset, so they share
    // one place and start hidden until ShowPanel picks one.
    SetFramePoint(*sub, 0, panel, 0, 0.0f, 0.0f, true);
    sub->Hide();
    return sub;
}

// Gives each class's Create the one signature that the table stores. The parent must really point
// to a Frame, because the cast from void* checks nothing.
template <typename T>
void* CreateOf(void* const parent, const std::int32_t identifier, const std::int32_t order) {
    return T::Create(static_cast<Frame*>(parent), identifier, order);
}

// Ties each definition name to the class made for it. One class may serve several names: the life
// and mana bars of the cargo slot, the unit card and the hero button are all UnitValueBar.
const CreatorRecord kCreators[] = {
    {names::kSelectionPanel, &CreateOf<QueuePanel>, 0},
    {names::kUnitInfoCard, &CreateOf<UnitInfoCard>, 0},
    {names::kGroupPanel, &CreateOf<GroupPanel>, 0},
    {names::kGroupCell, &CreateOf<GroupCell>, 0},
    {names::kBuildQueuePanel, &CreateOf<BuildQueuePanel>, 0},
    {names::kHeroBar, &CreateOf<HeroBar>, 0},
    {names::kHeroButton, &CreateOf<HeroButton>, 0},
    {names::kAttackStatFrame, &CreateOf<AttackStatFrame>, 0},
    {names::kArmorStatFrame, &CreateOf<ArmorStatFrame>, 0},
    {names::kLeveledTypeStatFrame, &CreateOf<LeveledTypeStatFrame>, 0},
    {names::kFoodStatFrame, &CreateOf<FoodStatFrame>, 0},
    {names::kGoldStatFrame, &CreateOf<GoldStatFrame>, 0},
    {names::kPlayerResourceFrame, &CreateOf<PlayerResourceFrame>, 0},
    {names::kHeroAttributeFrame, &CreateOf<HeroAttributeFrame>, 0},
    {names::kObjectInfoCard, &CreateOf<ObjectInfoCard>, 0},
    {names::kAbilityProgressBar, &CreateOf<AbilityProgressBar>, 0},
    {names::kHeroExperienceBar, &CreateOf<HeroExperienceBar>, 0},
    {names::kTimedLifeBar, &CreateOf<TimedLifeBar>, 0},
    {names::kBuffBar, &CreateOf<BuffBar>, 0},
    {names::kBuffCell, &CreateOf<HoverTipCell>, 0},
    {names::kUnitPortrait, &CreateOf<UnitPortrait>, 0},
    {names::kTimeOfDayIndicator, &CreateOf<TimeOfDayIndicator>, 0},
    {names::kTimeOfDayHover, &CreateOf<TimeOfDayHover>, 0},
    {names::kUnitInfoTip, &CreateOf<UnitInfoTip>, 0},
    {names::kInventoryPanel, &CreateOf<InventoryPanel>, 0},
    {names::kCargoInfoCard, &CreateOf<CargoInfoCard>, 0},
    {names::kCargoPanel, &CreateOf<CargoPanel>, 0},
    {names::kCargoSlot, &CreateOf<CargoSlot>, 0},
    {names::kCargoLife, &CreateOf<UnitValueBar>, 0},
    {names::kCargoMana, &CreateOf<UnitValueBar>, 0},
    {names::kCardLife, &CreateOf<UnitValueBar>, 0},
    {names::kCardMana, &CreateOf<UnitValueBar>, 0},
    {names::kHeroLife, &CreateOf<UnitValueBar>, 0},
    {names::kHeroMana, &CreateOf<UnitValueBar>, 0},
};

}  // namespace

// The order of the tests is the priority: a unit with both cargo and production gives kCargo, and
// hidden details give kUnit whatever the other two say.
QueuePanel::PanelIndex PanelForUnit(const bool seesDetails, const bool hasCargo, const bool hasProduction) {
    if (!seesDetails) return QueuePanel::kUnit;
    if (hasCargo) return QueuePanel::kCargo;
    return hasProduction ? QueuePanel::kQueue : QueuePanel::kUnit;
}

QueuePanel* QueuePanel::Create(Frame* const parent, const std::int32_t creationValue,
                               const std::int32_t orderValue) {
    return NewHeldFrame<QueuePanel>(parent, creationValue, orderValue);
}

QueuePanel::QueuePanel(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {
    AddStyle(kFrameStyleMouseTransparent);
}

bool QueuePanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    unitCard_ = MakeSubPanel<UnitInfoCard>(*this, names::kUnitInfoCard, context);
    queuePanel_ = MakeSubPanel<BuildQueuePanel>(*this, names::kBuildQueuePanel, context);
    groupPanel_ = MakeSubPanel<GroupPanel>(*this, names::kGroupPanel, context);
    cargoCard_ = MakeSubPanel<CargoInfoCard>(*this, names::kCargoInfoCard, context);
    itemCard_ = MakeSubPanel<ObjectInfoCard>(*this, names::kObjectInfoCard, context);
    // The buff bar and the inventory are neither hidden nor placed here, since they stand beside
    // the sub-panels and ShowPanel does not switch them.
    const RefPtr<LayoutFrame> buffs = CreateFrameFromDefinition(names::kBuffBar, this, 0, context);
    buffBar_ = dynamic_cast<BuffBar*>(buffs.Get());
    const RefPtr<LayoutFrame> items = CreateFrameFromDefinition(names::kInventoryPanel, this, 0, context);
    inventory_ = dynamic_cast<InventoryPanel*>(items.Get());
    // Refresh uses all seven without a null check, so one missing part fails the load. The
    // decoration may be null, and ShowPanel tests for it.
    if (unitCard_ == nullptr || queuePanel_ == nullptr || groupPanel_ == nullptr || buffBar_ == nullptr ||
        inventory_ == nullptr || cargoCard_ == nullptr || itemCard_ == nullptr)
        return false;
    decoration_ = FindDefinitionForObject(names::kDecoration, this, context);
    return true;
}

LayoutFrame* QueuePanel::GetPanel(const std::int32_t index) const {
    // While nothing is shown, kCurrent turns into kNone and falls through to null.
    switch (index == kCurrent ? current_ : index) {
        case kUnit:
            return unitCard_;
        case kQueue:
            return queuePanel_;
        case kCargo:
            return cargoCard_;
        case kGroup:
            return groupPanel_;
        case kItem:
            return itemCard_;
        default:
            return nullptr;
    }
}

void QueuePanel::ShowPanel(const std::int32_t index) {
    // kCurrent is not a panel of its own: stored in current_, it would hide the old panel and
    // bring up none. A repeated index returns early, so the regular refreshes do not hide and show
    // the same panel again.
    if (index == kCurrent || index == current_) return;
    // The old panel has to be looked up before current_ changes.
    if (LayoutFrame* const old = GetPanel(current_)) old->Hide();
    current_ = index;
    if (LayoutFrame* const now = GetPanel(current_)) now->Show();
    if (decoration_ != nullptr) {
        if (current_ == kNone) {
            decoration_->Show();
        } else {
            decoration_->Hide();
        }
    }
}

void QueuePanel::HideAll() {
    ShowPanel(kNone);
}

std::vector<ObjectHandle> QueuePanel::SelectionKey(const Selection& selection) const {
    std::vector<ObjectHandle> key;
    key.reserve(selection.Count() + 1);
    for (const Selection::Entry& entry : selection.Entries()) key.push_back(entry.unit);
    // The item's handle is added even when no item is selected, so two units give a key of three
    // handles, and a change of item alone is noticed. The order counts too: the same units in
    // another order make a different key.
    key.push_back(selection.SelectedItem());
    return key;
}

void QueuePanel::Refresh(const Selection& selection) {
    // Stored before the first return below, so that whichever branch is taken PreDraw does not see
    // the same selection as changed again.
    shownKey_ = SelectionKey(selection);
    std::vector<Unit*> units;
    for (const Selection::Entry& entry : selection.Entries()) {
        // An entry without a live unit is left out here while its handle stays in the key. A unit
        // lost without a change of the selection is therefore noticed by the timed refresh, not by
        // the key.
        if (Unit* const unit = LiveUnitOf(entry.unit)) units.push_back(unit);
    }
    // Only a single unit's buffs are shown.
    buffBar_->Refresh(units.size() == 1 ? units.front() : nullptr);
    if (units.empty()) {
        inventory_->Clear();
        // A selected item on its own shows its card.
        const Agent* const item = ResolveHandle(selection.SelectedItem());
        if (item == nullptr) {
            HideAll();
            return;
        }
        itemCard_->SetObject(item, true);
        // SetObject with refresh has already shown or hidden the card, so its visibility tells
        // whether the object is a live item. Anything else ends with kNone and the decoration.
        ShowPanel(itemCard_->IsVisible() ? kItem : kNone);
        return;
    }
    // A group shows the items of its active unit.
    Unit* const active = units.size() == 1 ? units.front() : SelectionActiveUnit(selection);
    // When the group has no active unit the first live one stands in; the list cannot be empty
    // here.
    inventory_->SetUnit(active != nullptr ? active : units.front());
    if (units.size() > 1) {
        groupPanel_->Refresh(selection);
        ShowPanel(kGroup);
        return;
    }
    Unit& unit = *units.front();
    // Whoever watches a replay sees every unit's details.
    const bool seesDetails = NetIsReplayRecordActive() || LocalViewerSeesUnitDetails(unit);
    const PanelIndex index = PanelForUnit(seesDetails, UnitHasCargo(unit), UnitHasProduction(unit));
    // The sub-panel gets its unit before ShowPanel makes it visible, so it does not come up still
    // set to an earlier one.
    if (index == kQueue) {
        queuePanel_->SetUnit(&unit, true);
    } else if (index == kCargo) {
        cargoCard_->SetUnit(&unit, true);
    } else {
        unitCard_->SetUnit(&unit, true);
    }
    ShowPanel(index);
}

bool QueuePanel::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    countdown_ -= elapsedSeconds;
    Selection observed;
    const Selection* const selection = ShownSelection(observed);
    if (selection != nullptr) {
        // The countdown starts at zero, so the first draw with a selection refreshes at once. It
        // restarts from the full interval and drops any overshoot: with 0.1 s frames it runs 0.15,
        // 0.05, -0.05, and refreshes come every 0.3 s. A changed selection does not wait, and
        // restarts it as well.
        if (countdown_ <= 0.0f || SelectionKey(*selection) != shownKey_) {
            countdown_ = kRefreshInterval;
            Refresh(*selection);
        }
    }
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

// In a replay the result points to the caller's own object, so it must not be kept longer than
// that object, which should be passed in empty because the widget is added to it. Without a game
// interface the result is an empty selection, not null, and Refresh then clears the area.
const Selection* ShownSelection(Selection& observed) {
    // A replay selects nothing: the widget the interface observes stands in for the selection.
    if (!NetIsReplayRecordActive()) return LocalSelection();
    if (const GameUI* const root = GetGameUI()) observed.Add(root->view().GetObservedWidget(), 0);
    return &observed;
}

void RegisterSelectionCreators() {
    RegisterFrameCreators(kCreators, static_cast<int>(std::size(kCreators)));
}

void AttachSelectionArea(GameUI& root, Frame& console) {
    RegisterSelectionCreators();
    const RefPtr<LayoutFrame> panel = CreateFrameFromDefinition(names::kSelectionPanel, &console, 0, 0);
    // The cast gives null for a missing frame and for one of another class, so both end in the log
    // line.
    if (auto* const area = dynamic_cast<QueuePanel*>(panel.Get())) {
        area->inventory()->SetRoot(&root);
        area->cargoCard()->SetRoot(&root);
    } else {
        LogMessageF(2, "in-game interface: no frame definition %s; no selection area",
                    names::kSelectionPanel);
    }
    // These two are given no root, so it is enough to know that they were made.
    for (const char* const name : {names::kUnitPortrait, names::kTimeOfDayIndicator}) {
        if (CreateFrameFromDefinition(name, &console, 0, 0) == nullptr) {
            LogMessageF(2, "in-game interface: no frame definition %s; the console goes without it", name);
        }
    }
    const RefPtr<LayoutFrame> tip = CreateFrameFromDefinition(names::kUnitInfoTip, &console, 0, 0);
    if (auto* const unitTip = dynamic_cast<UnitInfoTip*>(tip.Get())) {
        unitTip->SetRoot(&root);
    } else {
        LogMessageF(2, "in-game interface: no frame definition %s; no unit tips", names::kUnitInfoTip);
    }
    const RefPtr<LayoutFrame> heroes = CreateFrameFromDefinition(names::kHeroBar, &console, 0, 0);
    if (auto* const bar = dynamic_cast<HeroBar*>(heroes.Get())) {
        bar->SetRoot(&root);
    } else {
        LogMessageF(2, "in-game interface: no frame definition %s; no hero bar", names::kHeroBar);
    }
}

}  // namespace tessera
