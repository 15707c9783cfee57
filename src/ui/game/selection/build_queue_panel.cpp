/*
 * Shows a unit's current work and its queue, and turns clicks on the icons into queue events.
 * SetUnit stores the unit as a handle; Refresh looks it up, resets the panel, then draws the
 * running job through ShowWork and the entries behind the front one through ShowQueueItem. Both
 * set the shared status, and the order matters: ShowQueueItem changes it only when it is still 0.
 * Clicks take the other way, from OnMouseUp through EntryAt to the interface root.
 * LoadFromDefinition must have succeeded first, because the refresh uses the parts without null
 * tests.
 */
#include "ui/game/selection/build_queue_panel.h"

#include <string>

#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

void SetIcon(FileFrame* const icon, const TypeCode item, const std::int32_t level = 0) {
    if (icon == nullptr) return;
    icon->SetFileName(AbilityUI::GetIconPath(item, level));
    icon->Show();
}

}  // namespace

Agent* RunningJobOf(const Unit& unit) {
    Agent* found = nullptr;
    ForEachAbility(unit, [&found](UnitOwnedAgent& ability, AbilityOperations&) {
        const auto* const job = dynamic_cast<const AbilityABbs*>(&ability);
        if (job == nullptr) return true;
        // A job with no total, or with no more than the epsilon left, does not count as running
        // and the search moves on to the next.
        if (job->progressTotal.Value() > 0.0f && job->progressLeft.GetValue() > AbilityABbs::kLeftEpsilon) {
            found = &ability;
            // Ends the walk, so the first match in list order wins.
            return false;
        }
        return true;
    });
    return found;
}

bool UnitHasProduction(const Unit& unit) {
    // These flags are enough by themselves, even when no timed job is found on the unit.
    if ((unit.unitFlags & (kUnitFlagUnderConstruction | kUnitFlagUpgrading)) != 0) return true;
    // A training queue shows while it holds entries, also while its front one waits for food.
    const auto* const training = dynamic_cast<const AbilityATrn*>(FindAbility(unit, AbilityATrn::kTypeCode));
    if (training != nullptr && training->IsSlotOccupied(0)) return true;
    return RunningJobOf(unit) != nullptr;
}

BuildQueuePanel* BuildQueuePanel::Create(Frame* const parent, const std::int32_t creationValue,
                                         const std::int32_t orderValue) {
    return NewHeldFrame<BuildQueuePanel>(parent, creationValue, orderValue);
}

BuildQueuePanel::BuildQueuePanel(Frame* const parent, const std::int32_t creationValue,
                                 const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool BuildQueuePanel::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    nameText_ = FindPart<TextFrame>(*this, names::kQueueName);
    descriptionText_ = FindPart<TextFrame>(*this, names::kQueueDescription);
    statusText_ = FindPart<TextFrame>(*this, names::kQueueStatus);
    progressBar_ = FindPart<AbilityProgressBar>(*this, names::kAbilityProgressBar);
    mainIcon_ = FindPart<FileFrame>(*this, names::kQueueIcon);
    if (nameText_ == nullptr || descriptionText_ == nullptr || statusText_ == nullptr ||
        progressBar_ == nullptr || mainIcon_ == nullptr) {
        return false;
    }
    mainIcon_->Hide();
    progressBar_->Hide();
    // The panel takes the clicks on its icons and finds the entry itself.
    mainIcon_->AddStyle(kFrameStyleMouseTransparent);
    for (int i = 0; i < kQueueIcons; ++i) {
        auto* const icon = FileFrame::Create(this, 0, 0);
        icon->AddStyle(kFrameStyleMouseTransparent);
        icon->SetMode(kFileFrameImage);
        SetFrameWidth(*icon, kQueueIconSize);
        SetFrameHeight(*icon, kQueueIconSize);
        // Each icon is shifted by its index times the icon size, so the third one (i = 2) starts
        // at 0.044.
        SetFramePoint(*icon, 6, *this, 6, static_cast<float>(i) * kQueueIconSize, 0.0f, true);
        icon->Hide();
        queueIcons_[static_cast<std::size_t>(i)] = icon;
        // Comes after the last setup call, since queueIcons_ keeps a plain pointer and holds no
        // reference.
        icon->Release();
    }
    return true;
}

std::int32_t BuildQueuePanel::EntryAt(const float x, const float y) const {
    // The main icon is tested first and wins where icons overlap. Hidden icons are passed over, so
    // an empty slot cannot be hit.
    if (mainIcon_ != nullptr && mainIcon_->IsVisible() && mainIcon_->ContainsPoint(x, y)) return 0;
    for (int i = 0; i < kQueueIcons; ++i) {
        const FileFrame* const icon = queueIcons_[static_cast<std::size_t>(i)];
        // Same numbering as the training slots: Refresh draws slot 3 in queueIcons_[2], and a
        // click there gives 3 again.
        if (icon != nullptr && icon->IsVisible() && icon->ContainsPoint(x, y)) return i + 1;
    }
    return -1;
}

void BuildQueuePanel::OnMouseUp(FrameMouseEvent& event) {
    const std::int32_t slot = EntryAt(event.x, event.y);
    GameUI* const root = GetGameUI();
    // A click beside the icons, or one after the unit is gone, sends no event but still reaches
    // the base class below.
    if (slot >= 0 && root != nullptr && unit() != nullptr) {
        QueueEntryEvent click;
        click.unit = unit_;
        click.slot = slot;
        // An event without a button mask is passed on as button 1.
        click.button = event.buttonMask != 0 ? event.buttonMask : 1;
        root->OnEvent(0, &click);
    }
    LayoutFrame::OnMouseUp(event);
}

Unit* BuildQueuePanel::unit() const {
    // The handle is looked up anew at each call, so callers have to test for null each time.
    return LiveUnitOf(unit_);
}

void BuildQueuePanel::SetUnit(Agent* const object, const bool refresh) {
    const Unit* const unit = AsUnit(object);
    // Null, or an object that is not a unit, clears the handle; a refresh then hides the panel.
    unit_ = unit != nullptr ? unit->Handle() : kNoHandle;
    if (refresh) Refresh();
}

void BuildQueuePanel::Refresh() {
    Unit* const shown = unit();
    if (shown == nullptr || shown->RefusesOrders() != 0) {
        // With the handle dropped, later refreshes keep the panel hidden until SetUnit names a
        // unit again, even if the old one takes orders once more.
        unit_ = kNoHandle;
        Hide();
        return;
    }
    if (!IsVisible()) Show();
    // Everything is cleared before it is filled, because the steps below only show icons; one from
    // the previous unit would otherwise stay.
    StopProgress();
    mainIcon_->Hide();
    for (FileFrame* const icon : queueIcons_) icon->Hide();
    const TypeCode code = shown->typeRecord;
    SetPartText(nameText_, AbilityUI::GetName(code, 0));
    SetPartText(descriptionText_, AbilityUI::GetTooltipText(code, 0));
    // Must come before the queue is drawn, or a status left from the last refresh would keep
    // ShowQueueItem from setting 1.
    SetStatus(0);
    // The unit's jobs report their work: construction shows the unit's own type, research the
    // upgrade it works on, training the unit in front and the entries behind it.
    if (Agent* const job = RunningJobOf(*shown)) {
        const auto* const research = dynamic_cast<const AbilityARes*>(job);
        const auto* const training = dynamic_cast<const AbilityATrn*>(job);
        // The construction flag decides before the kind of job does. A timed job that fits none of
        // the first three cases shows the unit's own type with status 2.
        if ((shown->unitFlags & kUnitFlagUnderConstruction) != 0) {
            ShowWork(3, code, job);
        } else if (research != nullptr && research->IsResearching()) {
            ShowWork(4, research->researchCode, job);
        } else if (training != nullptr && training->IsSlotOccupied(0)) {
            ShowWork(2, training->SlotType(0), job);
        } else {
            ShowWork(2, code, job);
        }
    }
    if (const auto* const training =
            dynamic_cast<const AbilityATrn*>(FindAbility(*shown, AbilityATrn::kTypeCode))) {
        // Slot 0 is left out because ShowWork draws it in the main icon. The loop does not depend
        // on a running job, so waiting entries show without one, and the status then becomes 1.
        for (std::int32_t slot = 1; slot <= kQueueIcons; ++slot) {
            if (training->IsSlotOccupied(slot)) ShowQueueItem(training->SlotType(slot), slot, false);
        }
    }
}

void BuildQueuePanel::SetStatus(const std::int32_t status) {
    if (status < 0 || status > 5) return;
    status_ = status;
    if (status == 0) {
        statusText_->Hide();
        return;
    }
    // Status 0 has no text, so the table is shifted by one: status 1 reads element 0 and status 5
    // element 4.
    SetPartText(statusText_, PanelString(names::kQueueStatusTexts[status - 1]));
    statusText_->Show();
}

void BuildQueuePanel::ShowQueueItem(const TypeCode item, const std::int32_t index, const bool finished) {
    // The upper bound is inclusive because index 0 is the main icon; index 6 reads queueIcons_[5],
    // the last one.
    if (index < 0 || index > kQueueIcons) return;
    if (finished) {
        if (index == 0) StopProgress();
        return;
    }
    // A status of 2 to 5 set by ShowWork stays in place when queued items are added.
    if (status_ == 0) SetStatus(1);
    SetIcon(index == 0 ? mainIcon_ : queueIcons_[static_cast<std::size_t>(index - 1)], item);
}

void BuildQueuePanel::ShowWork(const std::int32_t status, const TypeCode item, Agent* const ability) {
    if (status < 2 || status > 5) return;
    // Tested before anything changes: status 3 takes its icon from the unit and ignores the item
    // passed in.
    if (status == 3 && unit() == nullptr) return;
    SetStatus(status);
    if (status == 3) {
        SetIcon(mainIcon_, unit()->typeRecord);
    } else if (status == 4) {
        // The level being researched: the player's present level counts from 0.
        const Unit* const owner = unit();
        // An owner at level 1 gets the icon of level index 1, the second one; without a live unit
        // the first is used.
        SetIcon(mainIcon_, item, owner != nullptr ? GetPlayerUpgradeLevel(item, owner->ownerIndex) : 0);
    } else {
        SetIcon(mainIcon_, item);
    }
    StartProgress(ability);
}

void BuildQueuePanel::EndWork() {
    // The queue icons stay as they are. The status returns to 0, so the next queued item sets it
    // to 1.
    mainIcon_->Hide();
    StopProgress();
    SetStatus(0);
}

void BuildQueuePanel::StartProgress(Agent* const ability) {
    if (!progressBar_->IsVisible()) progressBar_->Show();
    progressBar_->SetSubject(ability);
}

void BuildQueuePanel::StopProgress() {
    if (progressBar_->IsVisible()) progressBar_->Hide();
    // Stands outside the test, so the bar lets go of its subject even when it is already hidden.
    progressBar_->Clear();
}

}  // namespace tessera
