#pragma once
// A group of triggers as the trigger editor shows them. The category lists its triggers in display
// order but owns none: the set owns every trigger. The trigger file names categories by id.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

class Trigger;

class TriggerCategory {
  public:
    std::int32_t Id() const { return id_; }
    void SetId(const std::int32_t id) { id_ = id; }
    const std::string& Name() const { return name_; }
    // Cut to its field; a different text marks the category when mark is set.
    void SetName(std::string_view name, bool mark);
    bool IsModified() const { return modified_; }
    void SetModified(const bool on) { modified_ = on; }

    int TriggerCount() const { return static_cast<int>(triggers_.size()); }
    Trigger* TriggerAt(const int i) const { return triggers_[static_cast<std::size_t>(i)]; }
    void AddTrigger(Trigger* trigger);
    // By identity.
    void RemoveTrigger(const Trigger* trigger);
    // Next to the neighbour (after it with after); nothing when either is not listed.
    void MoveTrigger(Trigger* trigger, const Trigger* neighbour, bool after);
    // The first listed trigger equal to the given one, -1 when none.
    int IndexOfTrigger(const Trigger& trigger) const;

  private:
    std::int32_t id_ = -1;
    std::string name_;
    bool modified_ = false;
    std::vector<Trigger*> triggers_;
};

}  // namespace tessera
