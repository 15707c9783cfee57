/*
 * Keeps duplicates of what was copied and, on paste, either adds new triggers from them or moves
 * the originals. Which of the stores is filled tells the kind of content; there is no separate
 * tag, so each copy starts with Clear. After a cut the duplicates serve only to find the
 * originals, a category by its id and a trigger through FindTrigger. The clipboard is not told of
 * deletions, so Revalidate has to be called after them.
 */
#include "editor/app/trigger_editor/trigger_clipboard.h"

#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_set.h"

namespace tessera {

// Both are defined here because the header only declares the types its unique_ptr members delete.
TriggerClipboard::TriggerClipboard() = default;
TriggerClipboard::~TriggerClipboard() = default;

TriggerClipboard::Content TriggerClipboard::GetContentKind() const {
    // The id is tested as well as the name, so a category with an empty name still counts.
    if (!categoryName_.empty() || categoryId_ >= 0) return kCategory;
    if (trigger_ != nullptr) return kTrigger;
    return items_.empty() ? kEmpty : kItems;
}

void TriggerClipboard::Clear() {
    sourceSet_ = nullptr;
    cutMode_ = false;
    categoryName_.clear();
    // It must be -1: an id of 0 would read as a category.
    categoryId_ = -1;
    triggers_.clear();
    trigger_.reset();
    items_.clear();
}

// Null entries are skipped, and cutMode_ stays false, so items are never cut. The pointers must
// not come from Items(), as Clear frees those first.
void TriggerClipboard::CopyItems(TriggerSet& set, const std::vector<const TriggerItem*>& items) {
    Clear();
    sourceSet_ = &set;
    for (const TriggerItem* const item : items)
        if (item != nullptr) items_.push_back(item->Duplicate(true, nullptr));
}

// The category wins when both are given; with neither, the clipboard ends up empty.
void TriggerClipboard::Copy(TriggerSet& set, const TriggerCategory* const category,
                            const Trigger* const trigger) {
    Clear();
    sourceSet_ = &set;
    if (category != nullptr) {
        categoryName_ = category->Name();
        categoryId_ = category->Id();
        for (int i = 0; i < category->TriggerCount(); ++i)
            triggers_.push_back(category->TriggerAt(i)->Duplicate(true, &set));
    } else if (trigger != nullptr) {
        trigger_ = trigger->Duplicate(true, &set);
    }
}

void TriggerClipboard::Cut(TriggerSet& set, const TriggerCategory* const category,
                           const Trigger* const trigger) {
    Copy(set, category, trigger);
    // Cutting nothing is not a cut, so IsCut stays false for an empty clipboard.
    cutMode_ = GetContentKind() != kEmpty;
}

bool TriggerClipboard::CanPaste(const TriggerSet* const set, const TriggerCategory* const category,
                                const Trigger* const trigger) const {
    if (set == nullptr || (cutMode_ && set != sourceSet_)) return false;
    switch (GetContentKind()) {
        case kCategory:
            return true;
        case kTrigger:
            return category != nullptr || trigger != nullptr;
        case kItems:
            return trigger != nullptr && !trigger->IsCustomText();
        default:
            return false;
    }
}

TriggerCategory* TriggerClipboard::Paste(TriggerSet& set, TriggerCategory* const category,
                                         Trigger* const trigger) {
    // Items go into the shown trigger, where the window places them.
    if (GetContentKind() == kItems || !CanPaste(&set, category, trigger)) return nullptr;
    TriggerCategory* const reference = category != nullptr  ? category
                                       : trigger != nullptr ? trigger->Category()
                                                            : nullptr;
    TriggerCategory* pasted = nullptr;
    if (GetContentKind() == kCategory) {
        if (cutMode_) {
            // Looked up anew, since the category may have been deleted after the cut; then nothing
            // changes and the cut stays pending.
            pasted = set.FindCategory(categoryId_);
            if (pasted == nullptr) return nullptr;
        } else {
            // triggers_ is only read here, so the next paste can build another category from it.
            pasted = set.AddCategory();
            pasted->SetName(categoryName_, true);
            for (const auto& copy : triggers_)
                set.MoveTriggerToCategory(set.AddTrigger(copy.get()), pasted, true);
        }
        // A cut category pasted onto itself stays where it is. With no selection the category goes
        // to the front, unless it is there already.
        if (reference != nullptr && reference != pasted) {
            set.MoveCategory(pasted, reference, true);
        } else if (reference == nullptr && set.CategoryCount() > 0 && set.CategoryAt(0) != pasted) {
            set.MoveCategory(pasted, set.CategoryAt(0), false);
        }
    } else {
        Trigger* moved = nullptr;
        if (cutMode_) {
            const int index = set.FindTrigger(*trigger_);
            if (index < 0) return nullptr;
            moved = set.TriggerAt(index);
        } else {
            moved = set.AddTrigger(trigger_.get());
        }
        // A selected trigger sets the exact place; the category is used when there is none, or
        // when the trigger is the one being moved.
        if (trigger != nullptr && trigger != moved) {
            set.MoveTrigger(moved, trigger, true);
        } else if (category != nullptr) {
            set.MoveTriggerToCategory(moved, category, true);
        }
        // Read after the move, so it names the category where the trigger ended up.
        pasted = moved->Category();
    }
    set.SetModified(true);
    // The duplicates are kept, so pasting again after a cut adds copies, and another set is then
    // accepted too.
    cutMode_ = false;
    return pasted;
}

// Deletions in another set cannot affect the cut, and a copy needs no source.
void TriggerClipboard::Revalidate(const TriggerSet& set) {
    if (!cutMode_ || &set != sourceSet_) return;
    const bool gone = GetContentKind() == kCategory ? set.FindCategory(categoryId_) == nullptr
                      : trigger_ != nullptr         ? set.FindTrigger(*trigger_) < 0
                                                    : true;
    if (gone) Clear();
}

}  // namespace tessera
