// A new map's triggers: the default categories, triggers and variables of the game text, and the
// question whether a map's triggers are still those (a map that only has them may be a plain
// melee map).

#include "base/game_text.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"

namespace tessera {

namespace names = trigger_names;

void TriggerSet::Reset(const bool keep) {
    Clear(keep);
    if (const KeyValueStore* const text = StringTable::Get())
        ReadText(*text, names::kDefaultCategorySection, names::kDefaultTriggerSection);
    modified_ = true;
}

void TriggerSet::ResetToDefaults() {
    Reset(false);
    ClearModified();
}

bool TriggerSet::IsDefault() const {
    if (defaultSet_ == nullptr) {
        // The defaults as the game text held them when first asked; later changes do not count.
        defaultSet_ = std::make_unique<TriggerSet>();
        defaultSet_->ResetToDefaults();
    }
    return CompareTriggers(*this, *defaultSet_);
}

bool TriggerSet::CompareTriggers(const TriggerSet& a, const TriggerSet& b) {
    if (a.CategoryCount() != b.CategoryCount()) return false;
    for (int c = 0; c < a.CategoryCount(); ++c) {
        const TriggerCategory& left = *a.CategoryAt(c);
        const TriggerCategory& right = *b.CategoryAt(c);
        if (left.TriggerCount() != right.TriggerCount()) return false;
        for (int t = 0; t < left.TriggerCount(); ++t) {
            if (!left.TriggerAt(t)->Equals(*right.TriggerAt(t))) return false;
        }
    }
    return true;
}

}  // namespace tessera
