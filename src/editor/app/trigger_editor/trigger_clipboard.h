#pragma once
// The trigger editor's clipboard: a copy of one category with its triggers, of one trigger, or of
// items of a trigger.
// A cut leaves the source where it is until the paste moves it; a copy is pasted as new triggers
// under free names. Deleting what was cut empties it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

class Trigger;
class TriggerCategory;
class TriggerItem;
class TriggerSet;

class TriggerClipboard {
  public:
    enum Content : int { kEmpty = -1, kCategory = 0, kTrigger = 1, kItems = 2 };

    TriggerClipboard();
    ~TriggerClipboard();
    TriggerClipboard(const TriggerClipboard&) = delete;
    TriggerClipboard& operator=(const TriggerClipboard&) = delete;

    Content GetContentKind() const;
    bool IsCut() const { return cutMode_; }
    void Clear();
    // The selected category (with its triggers), else the selected trigger.
    void Copy(TriggerSet& set, const TriggerCategory* category, const Trigger* trigger);
    void Cut(TriggerSet& set, const TriggerCategory* category, const Trigger* trigger);
    // Copies of the items (their map strings kept, in no set), in the order given.
    void CopyItems(TriggerSet& set, const std::vector<const TriggerItem*>& items);
    const std::vector<std::unique_ptr<TriggerItem>>& Items() const { return items_; }
    // A cut pastes only into the set it came from; a trigger needs a place to go.
    bool CanPaste(const TriggerSet* set, const TriggerCategory* category, const Trigger* trigger) const;
    // A category or a trigger into the set, after the selection; answers the pasted (or moved) category or
    // trigger's category, null when nothing was pasted. A cut ends with its paste; a copy stays.
    TriggerCategory* Paste(TriggerSet& set, TriggerCategory* category, Trigger* trigger);
    // After a deletion: a cut whose source is gone is dropped.
    void Revalidate(const TriggerSet& set);

  private:
    TriggerSet* sourceSet_ = nullptr;
    bool cutMode_ = false;
    std::string categoryName_;
    std::int32_t categoryId_ = -1;
    std::vector<std::unique_ptr<Trigger>> triggers_;
    std::unique_ptr<Trigger> trigger_;
    std::vector<std::unique_ptr<TriggerItem>> items_;
};

}  // namespace tessera
