#pragma once
// Which triggers use which map objects: for every trigger of every category, one list of keys per
// reference kind (placed units, items, destructables, regions, cameras, triggers, trigger
// functions, user variables, sounds). A trigger uses an object when a parameter of one of its items,
// or of a call nested in them at any depth, names a variable standing for the object; it uses a
// trigger function when an item or a nested call calls it. Rebuilt for the kinds a listing shows.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessera {

class MapDocument;
class Trigger;
class TriggerParameter;
class TriggerSet;

enum ReferenceKind : int {
    kReferenceUnits = 0,
    kReferenceItems = 1,
    kReferenceDestructables = 2,
    kReferenceRegions = 3,
    kReferenceCameras = 4,
    kReferenceTriggers = 5,
    kReferenceFunctions = 6,
    kReferenceVariables = 7,
    kReferenceSounds = 8,
};
inline constexpr int kReferenceKindCount = 9;
// Every kind but the trigger functions: what the triggers listing shows below a trigger.
inline constexpr std::uint32_t kAllButFunctionsMask = 0x1FFu & ~(1u << kReferenceFunctions);

// The key of a trigger function: its kind (0 events to 3 calls) above its entry index.
constexpr std::int32_t FunctionReferenceKey(const int category, const int entry) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(category) << 24) |
                                     static_cast<std::uint32_t>(entry));
}

struct TriggerReferenceMatch {
    int category = 0;
    // Positions of the matching triggers within the category.
    std::vector<int> triggers;
};

class TriggerReferenceIndex {
  public:
    // The lists of the set's triggers, for the kinds whose bit (1 << kind) is in mask; the other
    // kinds' lists stay empty. Without a set the index is empty. The document resolves the
    // variables generated for placed objects; without one those name nothing.
    void Build(const TriggerSet* set, MapDocument* document, std::uint32_t mask);
    // The triggers whose list of the kind holds the key, by category in order.
    std::vector<TriggerReferenceMatch> FindReferences(int kind, std::int32_t key) const;
    // The keys trigger position of category uses, of the kind; empty outside the index.
    const std::vector<std::int32_t>& Keys(int category, int position, int kind) const;
    int CategoryCount() const { return static_cast<int>(categories_.size()); }
    int TriggerCount(int category) const;

    // What the variable name stands for: its reference kind and index; false when nothing.
    bool ResolveVariableRef(std::string_view name, int* kind, std::int32_t* index) const;

  private:
    using KeyLists = std::vector<std::vector<std::int32_t>>;
    void CollectTriggerRefs(const Trigger& trigger, int kind, std::vector<std::int32_t>& list) const;
    void WalkParameter(const TriggerParameter& parameter, int kind, std::vector<std::int32_t>& list) const;

    const TriggerSet* set_ = nullptr;
    MapDocument* document_ = nullptr;
    // Category, then trigger, then kind; the lists keep their storage between builds.
    std::vector<std::vector<KeyLists>> categories_;
};

}  // namespace tessera
