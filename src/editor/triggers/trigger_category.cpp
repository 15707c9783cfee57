/*
 * Keeps a category's name and its list of plain trigger pointers; adding, removing and moving
 * change only that list, not the triggers or the modified mark, which SetName alone raises here.
 */
#include "editor/triggers/trigger_category.h"

#include <algorithm>

#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_text.h"

namespace tessera {

void TriggerCategory::SetName(const std::string_view name, const bool mark) {
    const std::string stored = FieldText(name, trigger_names::kNameSize);
    if (stored == name_) return;
    name_ = stored;
    if (mark) modified_ = true;
}

void TriggerCategory::AddTrigger(Trigger* const trigger) {
    triggers_.push_back(trigger);
}

void TriggerCategory::RemoveTrigger(const Trigger* const trigger) {
    std::erase(triggers_, trigger);
}

void TriggerCategory::MoveTrigger(Trigger* const trigger, const Trigger* const neighbour, const bool after) {
    if (trigger == neighbour) return;
    const auto found = std::find(triggers_.begin(), triggers_.end(), trigger);
    if (found == triggers_.end() ||
        std::find(triggers_.begin(), triggers_.end(), neighbour) == triggers_.end())
        return;
    triggers_.erase(found);
    // The erase made the earlier iterators unusable, so the neighbour is searched again. In A B C,
    // moving A after B gives B A C.
    auto place = std::find(triggers_.begin(), triggers_.end(), neighbour);
    if (after) ++place;
    triggers_.insert(place, trigger);
}

int TriggerCategory::IndexOfTrigger(const Trigger& trigger) const {
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        // Compares content, not identity, so an exact copy can find its original.
        if (triggers_[i]->Equals(trigger)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tessera
