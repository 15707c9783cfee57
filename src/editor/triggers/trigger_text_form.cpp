// The text form of a map's triggers: the same categories, variables and triggers as the trigger
// file, as keys of a key/value text in two sections (categories; variables and triggers). The
// game text holds a new map's default triggers in this form, and a trigger file may be given in
// it. It carries neither initially-off nor map-start flags, custom texts or category ids.

#include <cstdio>
#include <string>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_text.h"

namespace tessera {

namespace names = trigger_names;

namespace {

constexpr const char* kCategoryCountKey = "CategoryCount";
constexpr const char* kCategoryKeyFormat = "Category%d";
constexpr const char* kVariableCountKey = "VariableCount";
constexpr const char* kVariableKeyFormat = "Variable%d";
constexpr const char* kTriggerCountKey = "TriggerCount";
constexpr const char* kTriggerNameFormat = "Trigger%dName";
constexpr const char* kTriggerDescriptionFormat = "Trigger%dDescription";
constexpr const char* kTriggerEnabledFormat = "Trigger%dEnabled";
constexpr const char* kTriggerCustomFormat = "Trigger%dCustomText";
constexpr const char* kTriggerCategoryFormat = "Trigger%dCategory";
constexpr const char* kItemCountFormat = "Trigger%d%sCount";
constexpr const char* kItemKeyFormat = "Trigger%d%s%d";
// The key of the item that a function-valued parameter holds: the owner's key and the place.
constexpr const char* kParameterItemKeyFormat = "%s_%d";
constexpr const char* kKindWords[3] = {"Event", "Condition", "Action"};
// A variable written without an initial value.
constexpr const char* kNoInitialValueText = "(none)";
// A missing item key (formatted with the key).
constexpr const char* kMissingItemKey = "TRIGGER_TEXT_ITEM_MISSING";
// More of anything than a hand-written text holds is damage; made whole it would not end.
constexpr std::int32_t kMaxTextCount = 4096;
// Function-valued parameters name keys that may name keys again; a loop among them ends here,
// and a text of more items than this is refused.
constexpr int kMaxTextNesting = 32;
constexpr int kMaxTextItems = 65536;
constexpr std::size_t kKeySize = 300;

std::string Key(const char* format, const int n) {
    char key[kKeySize];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

std::string Key(const char* format, const int n, const char* word) {
    char key[kKeySize];
    std::snprintf(key, sizeof key, format, n, word);
    return key;
}

std::string ItemKey(const int n, const int kind, const int i) {
    char key[kKeySize];
    std::snprintf(key, sizeof key, kItemKeyFormat, n, kKindWords[kind], i);
    return key;
}

std::string Value(const KeyValueStore& store, const char* section, const std::string& key, const int index) {
    const char* const value = store.FindValue(section, key.c_str(), index);
    return value != nullptr ? value : "";
}

// A count key: 0 when missing, -1 when more than a text may hold.
std::int32_t Count(const KeyValueStore& store, const char* section, const char* key) {
    std::int32_t count = 0;
    store.GetInt(section, key, count);
    if (count < 0) return 0;
    return count > kMaxTextCount ? -1 : count;
}

// Names and descriptions may name a text of the game text instead.
std::string Resolved(const std::string& text, const std::size_t size) {
    std::string buffer(size, '\0');
    ResolveStringReference(text.c_str(), buffer.data(), buffer.size());
    return buffer.c_str();
}

bool IsFunctionClass(const std::int32_t typeClass) {
    return typeClass >= names::kTypeConditionFunction && typeClass <= names::kTypeActionFunction;
}

TriggerItemKind FunctionItemKind(const std::int32_t typeClass) {
    return typeClass == names::kTypeActionFunction ? kTriggerAction : kTriggerCondition;
}

void ReadParameterText(TriggerItem& owner, TriggerParameter& parameter, const KeyValueStore& store,
                       const char* section, const std::string& key, int& next, int depth, int& budget);

}  // namespace

// --- items ---

void TriggerItem::ReadText(const KeyValueStore& store, const char* const section, const std::string& key,
                           const int firstIndex, int& nextIndex, const int depth, int& budget) {
    nextIndex = firstIndex;
    SetName("");
    // Keys that name keys again could make any number of items of a few lines.
    if (--budget < 0 || depth > kMaxTextNesting) return;
    if (store.FindValue(section, key.c_str(), firstIndex) == nullptr) {
        ShowTriggerMessage(kMissingItemKey, {key});
        return;
    }
    SetName(Value(store, section, key, nextIndex++));
    for (int i = 0; i < ParameterCount() && budget >= 0; ++i) {
        ReadParameterText(*this, *Parameter(i), store, section, key, nextIndex, depth, budget);
        RefreshOperandTypes(true);
    }
}

void TriggerItem::WriteText(KeyValueStore& store, const char* const section, const std::string& key) const {
    WriteTextValues(store, section, key, key);
}

void TriggerItem::WriteTextValues(KeyValueStore& store, const char* const section, const std::string& key,
                                  const std::string& prefix) const {
    store.AddText(section, key.c_str(), name_.c_str());
    for (int i = 0; i < ParameterCount(); ++i) {
        const TriggerParameter& parameter = *Parameter(i);
        char inner[kKeySize];
        std::snprintf(inner, sizeof inner, kParameterItemKeyFormat, prefix.c_str(), i + 1);
        if (!IsFunctionClass(parameter.TypeClass())) {
            parameter.WriteText(store, section, key, inner);
            continue;
        }
        // The function lives under a key of its own, named here.
        const TriggerItem* const function = parameter.Call();
        store.AddText(section, key.c_str(), function != nullptr ? inner : "");
        if (function != nullptr) function->WriteTextValues(store, section, inner, inner);
    }
}

void TriggerParameter::WriteText(KeyValueStore& store, const char* const section, const std::string& key,
                                 const std::string& prefix) const {
    if (valueKind_ == kValueCall && call_ != nullptr) {
        // The call's values follow inline, its function name standing for the value.
        call_->WriteTextValues(store, section, key, prefix);
    } else {
        store.AddText(section, key.c_str(), value_.c_str());
    }
    if (index_ != nullptr) index_->WriteText(store, section, key, prefix + "_0");
}

namespace {

void ReadParameterText(TriggerItem& owner, TriggerParameter& parameter, const KeyValueStore& store,
                       const char* const section, const std::string& key, int& next, const int depth,
                       int& budget) {
    const std::string text = Value(store, section, key, next++);
    TriggerSet* const set = owner.Set();
    // An empty value is an unset one, as an empty default is.
    if (text.empty()) return;
    if (IsFunctionClass(parameter.TypeClass())) {
        auto function = std::make_unique<TriggerItem>(FunctionItemKind(parameter.TypeClass()), set);
        int unused = 0;
        function->ReadText(store, section, text, 0, unused, depth + 1, budget);
        parameter.SetValue(kValueCall, function->GetName());
        parameter.TakeCall(std::move(function));
        return;
    }
    parameter.SetText(text, true);
    if (parameter.ValueKind() == kValueCall) {
        // The call's values start with its function name, the value just read.
        auto call = std::make_unique<TriggerItem>(kTriggerCall, set);
        call->ReadText(store, section, key, next - 1, next, depth + 1, budget);
        parameter.TakeCall(std::move(call));
    }
    if (parameter.Index() != nullptr)
        ReadParameterText(owner, *parameter.Index(), store, section, key, next, depth + 1, budget);
}

}  // namespace

// --- variables ---

bool TriggerVariableList::ReadText(const KeyValueStore& store, const char* const section) {
    const std::int32_t count = Count(store, section, kVariableCountKey);
    if (count < 0) return false;
    for (int n = 1; n <= count; ++n) {
        const std::string key = Key(kVariableKeyFormat, n);
        // The fields of the trigger file: what it cannot hold is not read either.
        const std::string name = FieldText(Value(store, section, key, 1), names::kVariableNameSize);
        if (name.empty() || !IsSaved(name)) continue;
        std::int32_t userDefined = 0;
        std::int32_t isArray = 0;
        store.GetInt(section, key.c_str(), userDefined, 3);
        store.GetInt(section, key.c_str(), isArray, 4);
        const int index = Add(name, FieldText(Value(store, section, key, 0), names::kVariableTypeSize),
                              userDefined != 0, true);
        if (index < 0) continue;
        const std::string initial = Value(store, section, key, 2);
        if (initial != kNoInitialValueText) SetInitialValue(index, initial.c_str());
        SetArray(index, isArray != 0);
    }
    modified_ = false;
    return true;
}

void TriggerVariableList::WriteText(KeyValueStore& store, const char* const section) const {
    int n = 0;
    for (const TriggerVariable& record : records_) {
        if (!IsSaved(record.name)) continue;
        const std::string key = Key(kVariableKeyFormat, ++n);
        store.AddText(section, key.c_str(), record.type.c_str());
        store.AddText(section, key.c_str(), record.name.c_str());
        store.AddText(section, key.c_str(),
                      record.hasInitialValue ? record.initialValue.c_str() : kNoInitialValueText);
        store.AddInt(section, key.c_str(), record.userDefined ? 1 : 0);
        store.AddInt(section, key.c_str(), record.isArray ? 1 : 0);
    }
    store.SetInt(section, kVariableCountKey, n);
}

// --- triggers ---

void Trigger::ReadText(const KeyValueStore& store, const char* const section, const int n, int& budget) {
    const std::string nameKey = Key(kTriggerNameFormat, n);
    if (store.FindValue(section, nameKey.c_str()) != nullptr)
        SetName(Resolved(Value(store, section, nameKey, 0), names::kNameSize));
    const std::string descriptionKey = Key(kTriggerDescriptionFormat, n);
    if (store.FindValue(section, descriptionKey.c_str()) != nullptr)
        SetDescription(Resolved(Value(store, section, descriptionKey, 0), names::kDescriptionReadSize));
    std::int32_t flag = 1;
    if (!store.GetInt(section, Key(kTriggerEnabledFormat, n).c_str(), flag)) flag = 1;
    enabled_ = flag != 0;
    flag = 0;
    store.GetInt(section, Key(kTriggerCustomFormat, n).c_str(), flag);
    isCustomText_ = flag != 0;
    if (isCustomText_) return;
    for (int kind = kTriggerEvent; kind <= kTriggerAction; ++kind) {
        const std::int32_t count = Count(store, section, Key(kItemCountFormat, n, kKindWords[kind]).c_str());
        for (int i = 1; i <= count && budget >= 0; ++i) {
            auto item = std::make_unique<TriggerItem>(static_cast<TriggerItemKind>(kind), set_);
            int next = 0;
            item->ReadText(store, section, ItemKey(n, kind, i), 0, next, 0, budget);
            items_.push_back(std::move(item));
        }
    }
}

void Trigger::WriteText(KeyValueStore& store, const char* const section, const int n,
                        const int category) const {
    store.SetText(section, Key(kTriggerNameFormat, n).c_str(), name_.c_str());
    if (!description_.empty())
        store.SetText(section, Key(kTriggerDescriptionFormat, n).c_str(), description_.c_str());
    store.SetInt(section, Key(kTriggerEnabledFormat, n).c_str(), enabled_ ? 1 : 0);
    store.SetInt(section, Key(kTriggerCustomFormat, n).c_str(), isCustomText_ ? 1 : 0);
    if (!isCustomText_) {
        for (int kind = kTriggerEvent; kind <= kTriggerAction; ++kind) {
            int i = 0;
            for (const auto& item : items_) {
                if (item->GetKind() == kind) item->WriteText(store, section, ItemKey(n, kind, ++i));
            }
            store.SetInt(section, Key(kItemCountFormat, n, kKindWords[kind]).c_str(), i);
        }
    }
    if (category > 0) store.SetInt(section, Key(kTriggerCategoryFormat, n).c_str(), category);
}

// --- the set ---

bool TriggerSet::ReadText(const KeyValueStore& store, const char* const categorySection,
                          const char* const triggerSection) {
    const std::int32_t categories = Count(store, categorySection, kCategoryCountKey);
    const std::int32_t triggers = Count(store, triggerSection, kTriggerCountKey);
    if (categories < 0 || triggers < 0) return false;
    const std::size_t firstCategory = categories_.size();
    for (int n = 1; n <= categories; ++n) {
        auto category = std::make_unique<TriggerCategory>();
        category->SetId(LowestUnusedCategoryId());
        const std::string key = Key(kCategoryKeyFormat, n);
        if (store.FindValue(categorySection, key.c_str()) != nullptr)
            category->SetName(Resolved(Value(store, categorySection, key, 0), names::kNameSize), false);
        categories_.push_back(std::move(category));
    }
    if (!variables_.ReadText(store, triggerSection)) return false;
    int budget = kMaxTextItems;
    for (int n = 1; n <= triggers && budget >= 0; ++n) {
        // A named trigger takes its name at once: the numbered name it would have had first is
        // given up again, and the search for a free one costs the set's size every time.
        const bool named = store.FindValue(triggerSection, Key(kTriggerNameFormat, n).c_str()) != nullptr;
        Trigger* const trigger = AppendTrigger(std::make_unique<Trigger>(*this, !named));
        trigger->ReadText(store, triggerSection, n, budget);
        std::int32_t position = 0;
        store.GetInt(triggerSection, Key(kTriggerCategoryFormat, n).c_str(), position);
        // Every trigger is in a category: one the text does not name goes with the unsorted ones.
        TriggerCategory* const category =
            position >= 1 && position <= categories
                ? categories_[firstCategory + static_cast<std::size_t>(position - 1)].get()
                : CategoryForUnsorted();
        trigger->SetCategory(category);
        trigger->SetModified(false);
    }
    return budget >= 0;
}

void TriggerSet::WriteText(KeyValueStore& store, const char* const categorySection,
                           const char* const triggerSection) const {
    store.SetInt(categorySection, kCategoryCountKey, CategoryCount());
    for (int c = 0; c < CategoryCount(); ++c)
        store.SetText(categorySection, Key(kCategoryKeyFormat, c + 1).c_str(), CategoryAt(c)->Name().c_str());
    variables_.WriteText(store, triggerSection);
    const std::vector<Trigger*> ordered = TriggersInFileOrder();
    store.SetInt(triggerSection, kTriggerCountKey, static_cast<std::int32_t>(ordered.size()));
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const int category = IndexOfCategory(ordered[i]->Category()) + 1;
        ordered[i]->WriteText(store, triggerSection, static_cast<int>(i) + 1, category);
    }
}

}  // namespace tessera
