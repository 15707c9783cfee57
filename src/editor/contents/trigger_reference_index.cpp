/*
 * Walks a trigger set once per Build and files, for each trigger and wanted kind, the keys of what
 * it uses; lookups then read these lists without touching the triggers. CollectTriggerRefs goes
 * through a trigger's items, WalkParameter follows their parameters into indices and nested calls,
 * and ResolveVariableRef turns a variable name into a kind and index. Positions are those of the
 * last Build, so the index must be built again after triggers are added, moved or removed. The set
 * and document are borrowed and must outlive calls to ResolveVariableRef.
 */
#include "editor/contents/trigger_reference_index.h"

#include <algorithm>
#include <string>

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/document/object_variable_names.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_parameter.h"
#include "editor/triggers/trigger_set.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "world/placed/placed_object.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace doc = document_names;

// Keeps the keys unique and in the order they are first met; the search is linear.
void AddKey(std::vector<std::int32_t>& list, const std::int32_t key) {
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
}

// Whether a parameter of the type can name an object of the kind.
bool TypeMatches(const int kind, const std::string& type) {
    switch (kind) {
        case kReferenceUnits:
            return type == doc::kUnitVariableWord;
        case kReferenceItems:
            return type == doc::kItemVariableWord;
        case kReferenceDestructables:
            return type == "destructable";
        case kReferenceRegions:
            return type == doc::kRegionVariableType;
        case kReferenceCameras:
            return type == doc::kCameraVariableType;
        case kReferenceTriggers:
            return type == trigger_names::kTriggerTypeName;
        case kReferenceVariables:
            // User variables can have any type, so the type rules nothing out here and the kind
            // found by ResolveVariableRef decides.
            return true;
        case kReferenceSounds:
            return type == doc::kSoundVariableType || type == doc::kMusicVariableType;
        // Covers kReferenceFunctions as well: functions are found by their calls, never by a
        // parameter's type.
        default:
            return false;
    }
}

// Adds the key of the function an item calls. Entry 5 of category 3 gives 3 << 24 | 5 = 50331653,
// so equal entry numbers in different categories stay apart. A name the table doesn't know adds
// nothing.
void AddFunctionKey(const TriggerItem& item, std::vector<std::int32_t>& list) {
    const TriggerDataTable* const table = GetTriggerDataTable();
    int entry = -1;
    const int category = static_cast<int>(item.GetKind());
    if (table != nullptr && table->FindEntry(category, item.GetName().c_str(), entry))
        AddKey(list, FunctionReferenceKey(category, entry));
}

// Keys returns a reference, so the empty answer has to be an object that outlives the call.
const std::vector<std::int32_t>& NoKeys() {
    static const std::vector<std::int32_t> none;
    return none;
}

}  // namespace

void TriggerReferenceIndex::Build(const TriggerSet* const set, MapDocument* const document,
                                  const std::uint32_t mask) {
    // Both pointers must be set before the walk, because ResolveVariableRef reads them for each
    // variable met.
    set_ = set;
    document_ = document;
    if (set == nullptr) {
        categories_.clear();
        return;
    }
    // Resizing instead of clearing keeps the storage of the inner lists, which also means they
    // still hold the keys of the previous build until they are cleared below.
    categories_.resize(static_cast<std::size_t>(set->CategoryCount()));
    for (int c = 0; c < set->CategoryCount(); ++c) {
        const TriggerCategory& category = *set->CategoryAt(c);
        std::vector<KeyLists>& triggers = categories_[static_cast<std::size_t>(c)];
        triggers.resize(static_cast<std::size_t>(category.TriggerCount()));
        for (int t = 0; t < category.TriggerCount(); ++t) {
            KeyLists& lists = triggers[static_cast<std::size_t>(t)];
            lists.resize(kReferenceKindCount);
            for (int kind = 0; kind < kReferenceKindCount; ++kind) {
                std::vector<std::int32_t>& list = lists[static_cast<std::size_t>(kind)];
                // Cleared before the mask is tested, so a kind left out this time doesn't show
                // keys from an earlier build.
                list.clear();
                if ((mask & (1u << kind)) != 0) CollectTriggerRefs(*category.TriggerAt(t), kind, list);
            }
        }
    }
}

// Categories without a match are left out. If triggers 0 and 2 of category 1 use the key, the
// result is the single match {1, {0, 2}}.
std::vector<TriggerReferenceMatch> TriggerReferenceIndex::FindReferences(const int kind,
                                                                         const std::int32_t key) const {
    std::vector<TriggerReferenceMatch> result;
    if (kind < 0 || kind >= kReferenceKindCount) return result;
    for (int c = 0; c < CategoryCount(); ++c) {
        TriggerReferenceMatch match{c, {}};
        for (int t = 0; t < TriggerCount(c); ++t) {
            const std::vector<std::int32_t>& list = Keys(c, t, kind);
            if (std::find(list.begin(), list.end(), key) != list.end()) match.triggers.push_back(t);
        }
        if (!match.triggers.empty()) result.push_back(std::move(match));
    }
    return result;
}

const std::vector<std::int32_t>& TriggerReferenceIndex::Keys(const int category, const int position,
                                                             const int kind) const {
    // The category is tested before TriggerCount and the lists are used, so an outdated position
    // gives an empty list. The reference returned is good until the next Build.
    if (category < 0 || category >= CategoryCount() || position < 0 || position >= TriggerCount(category) ||
        kind < 0 || kind >= kReferenceKindCount)
        return NoKeys();
    const KeyLists& lists =
        categories_[static_cast<std::size_t>(category)][static_cast<std::size_t>(position)];
    return static_cast<std::size_t>(kind) < lists.size() ? lists[static_cast<std::size_t>(kind)] : NoKeys();
}

int TriggerReferenceIndex::TriggerCount(const int category) const {
    if (category < 0 || category >= CategoryCount()) return 0;
    return static_cast<int>(categories_[static_cast<std::size_t>(category)].size());
}

void TriggerReferenceIndex::CollectTriggerRefs(const Trigger& trigger, const int kind,
                                               std::vector<std::int32_t>& list) const {
    for (int i = 0; i < trigger.ItemCount(); ++i) {
        const TriggerItem& item = *trigger.GetItem(i);
        // The item's own function is added here because the item is no parameter; calls nested in
        // its parameters are added by WalkParameter.
        if (kind == kReferenceFunctions) AddFunctionKey(item, list);
        for (int p = 0; p < item.ParameterCount(); ++p) WalkParameter(*item.Parameter(p), kind, list);
    }
}

// The loop follows the chain of indices and the recursion enters the arguments of calls. For an
// array variable indexed by Counter, the array is met first and Counter second.
void TriggerReferenceIndex::WalkParameter(const TriggerParameter& parameter, const int kind,
                                          std::vector<std::int32_t>& list) const {
    // The parameter, then the index chained to it.
    for (const TriggerParameter* p = &parameter; p != nullptr; p = p->Index()) {
        if (p->ValueKind() == kValueVariable && TypeMatches(kind, p->TypeName())) {
            int found = -1;
            std::int32_t index = -1;
            // The type alone is not enough: a user variable of type unit passes TypeMatches for
            // units but resolves to kReferenceVariables, so it is not listed as a placed unit.
            if (ResolveVariableRef(p->Value(), &found, &index) && found == kind) AddKey(list, index);
        } else if (p->ValueKind() == kValueCall && p->Call() != nullptr) {
            const TriggerItem& call = *p->Call();
            if (kind == kReferenceFunctions) AddFunctionKey(call, list);
            for (int i = 0; i < call.ParameterCount(); ++i) WalkParameter(*call.Parameter(i), kind, list);
        }
    }
}

// Asks the set's variable list first and the document second. On false, kind and index are left
// untouched.
bool TriggerReferenceIndex::ResolveVariableRef(const std::string_view name, int* const kind,
                                               std::int32_t* const index) const {
    if (set_ == nullptr) return false;
    const TriggerVariableList& variables = set_->Variables();
    const int found = variables.Find(name);
    if (found < 0) return false;
    // User variables are settled before the document is needed, so they resolve without one; their
    // key is the position in the variable list.
    if (variables.IsUserDefined(found)) {
        *kind = kReferenceVariables;
        *index = found;
        return true;
    }
    if (document_ == nullptr) return false;
    std::int32_t objectKind = kVariableOfNothing;
    std::int32_t objectIndex = -1;
    if (!document_->FindObjectByVariableName(std::string(name), &objectKind, &objectIndex)) return false;
    switch (objectKind) {
        case kVariableOfUnit: {
            const PlacedObjectLayer& units = document_->Units();
            // Units and items share one layer, and the flag tells them apart. The bound is tested
            // first, so At is not called with an index past the end.
            const bool item = objectIndex < units.Count() && (units.At(objectIndex).flags & kPlacedItem) != 0;
            *kind = item ? kReferenceItems : kReferenceUnits;
            break;
        }
        case kVariableOfDoodad:
            *kind = kReferenceDestructables;
            break;
        case kVariableOfRegion:
            *kind = kReferenceRegions;
            break;
        case kVariableOfCamera:
            *kind = kReferenceCameras;
            break;
        case kVariableOfSound:
            *kind = kReferenceSounds;
            break;
        case kVariableOfTrigger:
            *kind = kReferenceTriggers;
            break;
        default:
            // An object kind that has no reference list counts as not found.
            return false;
    }
    *index = objectIndex;
    return true;
}

}  // namespace tessera
