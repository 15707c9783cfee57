/*
 * Replays trigger edits backwards and forwards on a TriggerSet, from values and duplicates
 * recorded around the edit. Triggers are found again by name or through a recorded copy, and
 * categories by id, because undoing a deletion creates a new object and a kept pointer would
 * dangle. A stored name therefore matches only while actions are undone and redone in stack order.
 * Moves, property edits and item edits are recorded in two steps, the constructor before the edit
 * and RecordAfter once it is done; the other actions take what they need in the constructor. Undo
 * and Redo return true even when the target is no longer found.
 */
#include "editor/triggers/trigger_undo_actions.h"

#include "editor/triggers/trigger_set.h"

namespace tessera {

namespace {

// The category's trigger before which a trigger goes to stand at index: null for the end.
Trigger* TriggerAtOrNull(const TriggerCategory& category, const int index) {
    return index >= 0 && index < category.TriggerCount() ? category.TriggerAt(index) : nullptr;
}

// The trigger, put into the category at the index (at the front below 1).
void PlaceAt(TriggerSet& set, Trigger& trigger, TriggerCategory& category, const int index) {
    // An empty category has no neighbour to stand behind, so it takes the trigger directly,
    // whatever the index.
    if (index < 1 || category.TriggerCount() == 0) {
        set.MoveTriggerToCategory(&trigger, &category, false);
        return;
    }
    // The trigger goes behind the one at index - 1: index 2 means behind the trigger now at 1.
    // With three triggers, index 3 still finds the last one, while index 4 finds none and the
    // trigger is put at the end.
    Trigger* const previous = TriggerAtOrNull(category, index - 1);
    if (previous != nullptr) {
        set.MoveTrigger(&trigger, previous, true);
    } else {
        set.MoveTriggerToCategory(&trigger, &category, true);
    }
}

}  // namespace

// --- triggers ---

TriggerMoveUndoAction::Place TriggerMoveUndoAction::Capture(const Trigger& trigger) {
    const TriggerCategory* const category = trigger.Category();
    if (category == nullptr) return {};
    return {category->Id(), category->IndexOfTrigger(trigger)};
}

// Make this before the move, since the old place is read here.
TriggerMoveUndoAction::TriggerMoveUndoAction(TriggerSet& set, const Trigger& trigger)
    : set_(&set), name_(trigger.Name()), before_(Capture(trigger)) {}

void TriggerMoveUndoAction::RecordAfter(const Trigger& trigger) {
    after_ = Capture(trigger);
}

void TriggerMoveUndoAction::MoveTo(const Place& place) {
    const int found = set_->FindTriggerByName(name_);
    TriggerCategory* const category = set_->FindCategory(place.category);
    if (found < 0 || category == nullptr) return;
    Trigger& trigger = *set_->TriggerAt(found);
    // Standing before the place in the same category, the trigger itself shifts the index.
    const int current = trigger.Category() == category ? category->IndexOfTrigger(trigger) : -1;
    // The neighbour is the trigger to stand behind once the moved one has left its slot. In [T, B,
    // C] with T going to index 2, the one at 2 is taken, because C drops to 1 when T leaves: [B,
    // C, T]. With T going from there to index 1, nothing before the place shifts, so the one at 1
    // - 1 = 0 is taken: [B, T, C].
    Trigger* const neighbour = current >= 0 && current < place.index ? TriggerAtOrNull(*category, place.index)
                               : place.index >= 1 ? TriggerAtOrNull(*category, place.index - 1)
                                                  : nullptr;
    if (neighbour != nullptr && neighbour != &trigger) {
        set_->MoveTrigger(&trigger, neighbour, true);
    } else if (neighbour == nullptr) {
        // Without a neighbour the index is either below 1, which means the front, or past the end,
        // which means last.
        set_->MoveTriggerToCategory(&trigger, category, place.index >= 1);
    }
    set_->SetModified(true);
}

// Make this before converting: the duplicate is what Undo restores the items from.
TriggerConversionUndoAction::TriggerConversionUndoAction(TriggerSet& set, const Trigger& before)
    : set_(&set), before_(before.Duplicate(true, nullptr)) {}

bool TriggerConversionUndoAction::Undo() {
    const int index = set_->FindTriggerByName(before_->Name());
    if (index >= 0) {
        set_->TriggerAt(index)->RevertToItems(*before_);
        set_->SetModified(true);
    }
    return true;
}

bool TriggerConversionUndoAction::Redo() {
    const int index = set_->FindTriggerByName(before_->Name());
    // The converted text is not recorded; Redo makes it again from the items that Undo put back.
    if (index >= 0) set_->TriggerAt(index)->ConvertToCustomText(false);
    return true;
}

std::size_t TriggerConversionUndoAction::MemorySize() const {
    return sizeof(TriggerConversionUndoAction) + before_->GetMemorySize();
}

bool TriggerMoveUndoAction::Undo() {
    MoveTo(before_);
    return true;
}

bool TriggerMoveUndoAction::Redo() {
    MoveTo(after_);
    return true;
}

// A null trigger leaves the copy null, which is how Kind recognises an addition or a deletion.
// Category and index are read from the live trigger and kept beside the copy for Reinsert.
TriggerUndoAction::Placed TriggerUndoAction::Capture(const Trigger* const trigger) {
    Placed placed;
    if (trigger == nullptr) return placed;
    placed.copy = trigger->Duplicate(true, nullptr);
    if (const TriggerCategory* const category = trigger->Category()) {
        placed.category = category->Id();
        placed.index = category->IndexOfTrigger(*trigger);
    }
    return placed;
}

// For a deletion, make this while the trigger still stands in its category, or its place is lost.
// For a change, before and after must be two objects holding the two states, since both are
// duplicated at the same moment.
TriggerUndoAction::TriggerUndoAction(TriggerSet& set, const Trigger* const before, const Trigger* const after)
    : set_(&set), before_(Capture(before)), after_(Capture(after)) {}

std::int32_t TriggerUndoAction::Kind() const {
    if (before_.copy == nullptr && after_.copy != nullptr) return kUndoTriggerAdded;
    if (before_.copy != nullptr && after_.copy == nullptr) return kUndoTriggerDeleted;
    // The copy in after_ cannot be null here, as the test above has already returned for that. The
    // recorded category and index are not compared, so two equal copies give kNoUndoKind wherever
    // they stood.
    if (before_.copy != nullptr && !before_.copy->Equals(*after_.copy)) return kUndoTriggerChanged;
    return kNoUndoKind;
}

void TriggerUndoAction::Reinsert(const Placed& placed) {
    // Looking the category up before adding anything means that a missing category leaves the set
    // unchanged.
    TriggerCategory* const category = set_->FindCategory(placed.category);
    if (category == nullptr || placed.copy == nullptr) return;
    // A copy takes its name and variable back when they are free.
    Trigger* const trigger = set_->AddTrigger(placed.copy.get());
    PlaceAt(*set_, *trigger, *category, placed.index);
}

void TriggerUndoAction::Delete(const Placed& placed) {
    if (placed.copy == nullptr) return;
    // The trigger in the set may be a new object made by Reinsert, so it is searched for through
    // the copy; without a match nothing is deleted.
    const int index = set_->FindTrigger(*placed.copy);
    if (index >= 0) set_->DeleteTrigger(set_->TriggerAt(index), false, nullptr);
}

bool TriggerUndoAction::Undo() {
    switch (Kind()) {
        case kUndoTriggerAdded:
            Delete(after_);
            break;
        case kUndoTriggerDeleted:
            Reinsert(before_);
            break;
        case kUndoTriggerChanged:
            // The first argument is the state now standing in the set, the second the one to take
            // its place. Redo passes them the other way round.
            set_->ReplaceTrigger(*after_.copy, *before_.copy);
            break;
        default:
            break;
    }
    return true;
}

bool TriggerUndoAction::Redo() {
    switch (Kind()) {
        case kUndoTriggerAdded:
            Reinsert(after_);
            break;
        case kUndoTriggerDeleted:
            Delete(before_);
            break;
        case kUndoTriggerChanged:
            set_->ReplaceTrigger(*before_.copy, *after_.copy);
            break;
        default:
            break;
    }
    return true;
}

std::size_t TriggerUndoAction::MemorySize() const {
    std::size_t size = sizeof(TriggerUndoAction);
    for (const Placed* const placed : {&before_, &after_}) {
        if (placed->copy != nullptr) size += placed->copy->GetMemorySize();
    }
    return size;
}

// --- categories ---

TriggerCategoryUndoAction::State TriggerCategoryUndoAction::Capture(
    const TriggerCategory* const category) const {
    State state;
    // The default state stands for "no category": Kind and Recreate recognise it by its negative
    // id.
    if (category == nullptr) return state;
    state.id = category->Id();
    state.index = set_->IndexOfCategory(category);
    state.name = category->Name();
    // The duplicates keep the category's order, which Recreate relies on.
    for (int i = 0; i < category->TriggerCount(); ++i)
        state.triggers.push_back(category->TriggerAt(i)->Duplicate(true, nullptr));
    return state;
}

// Capture reads set_ while before_ and after_ are being initialised, so set_ has to be declared
// ahead of them in the class.
TriggerCategoryUndoAction::TriggerCategoryUndoAction(TriggerSet& set, const TriggerCategory* const before,
                                                     const TriggerCategory* const after)
    : set_(&set), before_(Capture(before)), after_(Capture(after)) {}

std::int32_t TriggerCategoryUndoAction::Kind() const {
    if (before_.id < 0 && after_.id >= 0) return kUndoCategoryAdded;
    if (before_.id >= 0 && after_.id < 0) return kUndoCategoryDeleted;
    // The id in after_ is at least 0 here, the test above having caught the rest. Just the names
    // are compared: differing triggers inside the category give no kind of their own.
    if (before_.id >= 0 && before_.name != after_.name) return kUndoCategoryRenamed;
    return kNoUndoKind;
}

void TriggerCategoryUndoAction::Recreate(const State& state) {
    if (state.id < 0) return;
    // The predecessor is fetched before AddCategory, because a new category shifts the positions.
    // For index 2 it is the category at 1 among those already there.
    TriggerCategory* const previous = state.index >= 1 && state.index - 1 < set_->CategoryCount()
                                          ? set_->CategoryAt(state.index - 1)
                                          : nullptr;
    TriggerCategory* const category = set_->AddCategory();
    if (previous != nullptr) set_->MoveCategory(category, previous, true);
    // The old id is put back because other actions, such as TriggerMoveUndoAction, hold just the
    // id and could not find the category under a new one.
    category->SetId(state.id);
    category->SetName(state.name, false);
    // Each trigger is appended at the end, so a recorded [A, B] comes back as [A, B].
    for (const auto& copy : state.triggers)
        set_->MoveTriggerToCategory(set_->AddTrigger(copy.get()), category, true);
}

void TriggerCategoryUndoAction::Delete(const State& state) {
    if (TriggerCategory* const category = set_->FindCategory(state.id))
        set_->DeleteCategory(category, nullptr);
}

bool TriggerCategoryUndoAction::Undo() {
    switch (Kind()) {
        case kUndoCategoryAdded:
            Delete(after_);
            break;
        case kUndoCategoryDeleted:
            Recreate(before_);
            break;
        case kUndoCategoryRenamed:
            // The category is found by id, as the name is the very thing that differs between the
            // two states.
            if (TriggerCategory* const category = set_->FindCategory(after_.id))
                category->SetName(before_.name, true);
            break;
        default:
            break;
    }
    return true;
}

bool TriggerCategoryUndoAction::Redo() {
    switch (Kind()) {
        case kUndoCategoryAdded:
            Recreate(after_);
            break;
        case kUndoCategoryDeleted:
            Delete(before_);
            break;
        case kUndoCategoryRenamed:
            if (TriggerCategory* const category = set_->FindCategory(before_.id))
                category->SetName(after_.name, true);
            break;
        default:
            break;
    }
    return true;
}

std::size_t TriggerCategoryUndoAction::MemorySize() const {
    std::size_t size = sizeof(TriggerCategoryUndoAction);
    for (const State* const state : {&before_, &after_}) {
        for (const auto& copy : state->triggers) size += copy->GetMemorySize();
    }
    return size;
}

// --- properties ---

TriggerPropertiesUndoAction::State TriggerPropertiesUndoAction::Capture(const Trigger& trigger) {
    State state;
    state.name = trigger.Name();
    state.description = trigger.Description();
    state.enabled = trigger.IsEnabled();
    state.initiallyOff = trigger.IsInitiallyOff();
    state.runOnMapInit = trigger.IsRunOnMapInit();
    // The stored length counts the closing zero, so an empty custom text is captured as one byte
    // and stays distinct from having no text, which leaves the string empty.
    if (trigger.GetCustomText() != nullptr)
        state.customText.assign(trigger.GetCustomText(), trigger.GetCustomTextLength());
    return state;
}

// Until RecordAfter is called, after_ equals before_, so Undo looks for the old name and writes
// the old values.
TriggerPropertiesUndoAction::TriggerPropertiesUndoAction(TriggerSet& set, const Trigger& before)
    : set_(&set), before_(Capture(before)), after_(before_) {}

void TriggerPropertiesUndoAction::RecordAfter(const Trigger& after) {
    after_ = Capture(after);
}

// The name to search for is the one the trigger bears before this step, so it comes from the
// opposite state. With A renamed to B, Undo looks for B and sets A, and Redo looks for A and sets
// B.
void TriggerPropertiesUndoAction::Apply(const State& state, const std::string& current) {
    const int index = set_->FindTriggerByName(current);
    if (index < 0) return;
    Trigger& trigger = *set_->TriggerAt(index);
    trigger.SetName(state.name);
    trigger.SetDescription(state.description);
    trigger.SetEnabledFlag(state.enabled);
    trigger.SetInitiallyOff(state.initiallyOff);
    trigger.SetRunOnMapInit(state.runOnMapInit);
    // The stored length, its zero left out, gives the text back exactly.
    if (!state.customText.empty())
        trigger.SetCustomText(state.customText.data(), state.customText.size() - 1);
}

bool TriggerPropertiesUndoAction::Undo() {
    Apply(before_, after_.name);
    return true;
}

bool TriggerPropertiesUndoAction::Redo() {
    Apply(after_, before_.name);
    return true;
}

// --- items ---

TriggerItemUndoAction::TriggerItemUndoAction(TriggerSet& set, const Trigger& trigger,
                                             const TriggerItem& before)
    : set_(&set),
      trigger_(trigger.Name()),
      before_(before.Duplicate(true, nullptr)),
      beforePosition_(trigger.PositionInKind(&before)) {}

// Before this call after_ is null and the action counts as empty. The position is counted within
// the item's own kind, as GetItemOfKind expects it in Replace.
void TriggerItemUndoAction::RecordAfter(const Trigger& trigger, const TriggerItem& after) {
    after_ = after.Duplicate(true, nullptr);
    afterPosition_ = trigger.PositionInKind(&after);
}

bool TriggerItemUndoAction::IsEmpty() const {
    // The null test has to come first, since the comparison dereferences after_.
    return after_ == nullptr || (before_->Equals(*after_) && beforePosition_ == afterPosition_);
}

// The position says where the item to be replaced stands now, and the source also supplies the
// kind in which that position is counted. If the trigger or the item is not found, nothing
// changes.
void TriggerItemUndoAction::Replace(const int position, const TriggerItem& source) {
    const int index = set_->FindTriggerByName(trigger_);
    if (index < 0) return;
    Trigger& trigger = *set_->TriggerAt(index);
    if (const TriggerItem* const item = trigger.GetItemOfKind(source.GetKind(), position))
        trigger.ReplaceItem(item, source);
}

bool TriggerItemUndoAction::Undo() {
    // The edited item is the one in the trigger at this point, so its position goes with the old
    // content; Redo pairs the old position with the new content.
    if (!IsEmpty()) Replace(afterPosition_, *before_);
    return true;
}

bool TriggerItemUndoAction::Redo() {
    if (!IsEmpty()) Replace(beforePosition_, *after_);
    return true;
}

std::size_t TriggerItemUndoAction::MemorySize() const {
    std::size_t size = sizeof(TriggerItemUndoAction) + before_->GetMemorySize();
    // An action measured before RecordAfter has no second copy to count.
    if (after_ != nullptr) size += after_->GetMemorySize();
    return size;
}

}  // namespace tessera
