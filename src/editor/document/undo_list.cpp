/*
 * Keeps the edits in one vector split by current_: actions up to and including it are done, those
 * after it wait for redo. Undo and Redo run an action first and move current_ only when it
 * succeeds, so a refused one stays next in line. Push and ApplySizeLimit do the trimming, and the
 * menu texts read the kind of the action that either command would run next.
 */
#include "editor/document/undo_list.h"

#include <algorithm>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "base/message_log.h"
#include "editor/document/document_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = document_names;

namespace {

constexpr std::int32_t kDefaultUndoLevels = 256;
constexpr int kInformationLevel = 3;

std::string GameString(const char* key) {
    char text[kGameTextSize] = {};
    StringTable::GetString(key, text, sizeof text);
    return text;
}

}  // namespace

std::string UndoKindText(const std::int32_t kind) {
    if (kind < 0 || kind >= names::kUndoKindCount) return {};
    char key[64];
    platform::support::StrPrintF(key, sizeof key, names::kUndoKindKeyFormat, static_cast<int>(kind));
    // Kinds without a text of their own name nothing.
    if (!StringTable::HasKey(names::kStringsSection, key)) return {};
    return GameString(key);
}

UndoList::UndoList() {
    ApplySizeLimit();
}

void UndoList::Clear() {
    actions_.clear();
    current_ = -1;
}

void UndoList::ApplySizeLimit() {
    const int levels = GetEditorPrefInt(kEditorPrefUndoLevels, false);
    // limit_ is never 0: a stored 0 becomes 256 and anything below -1 becomes -1, the single value
    // for no limit.
    limit_ = levels == 0 ? kDefaultUndoLevels : std::max(levels, -1);
    if (limit_ < 0) return;
    const auto count = static_cast<std::int32_t>(actions_.size());
    if (count <= limit_) return;
    // With ten actions, current_ 5 and limit 3, first is 3: the tail from index 6 goes, then the
    // first three, and current_ becomes 2. With current_ 1 the max holds first at 0 and actions 0
    // to 2 stay. The tail is erased before the head because its start is counted in the old
    // indexes.
    const std::int32_t first = std::max(current_ - limit_ + 1, 0);
    actions_.erase(actions_.begin() + first + limit_, actions_.end());
    actions_.erase(actions_.begin(), actions_.begin() + first);
    current_ = std::max(current_ - first, -1);
}

void UndoList::Push(std::unique_ptr<UndoAction> action) {
    if (action == nullptr || action->IsEmpty()) return;
    actions_.erase(actions_.begin() + (current_ + 1), actions_.end());
    // Redoable actions are gone by now, so the oldest is dropped only when done actions alone fill
    // the list. The decrement here and the increment below cancel out, leaving current_ on the
    // last slot.
    if (limit_ >= 0 && static_cast<std::int32_t>(actions_.size()) >= limit_ && !actions_.empty()) {
        actions_.erase(actions_.begin());
        --current_;
    }
    actions_.push_back(std::move(action));
    ++current_;
}

bool UndoList::CanUndo() const {
    return current_ >= 0 && current_ < static_cast<std::int32_t>(actions_.size());
}

bool UndoList::CanRedo() const {
    return current_ + 1 >= 0 && current_ + 1 < static_cast<std::int32_t>(actions_.size());
}

bool UndoList::Undo() {
    if (!CanUndo() || !actions_[static_cast<std::size_t>(current_)]->Undo()) return false;
    --current_;
    return true;
}

bool UndoList::Redo() {
    if (!CanRedo() || !actions_[static_cast<std::size_t>(current_ + 1)]->Redo()) return false;
    ++current_;
    return true;
}

std::string UndoList::MenuText(const char* const labelKey, const bool available,
                               const std::int32_t index) const {
    std::string text = GameString(labelKey);
    // Checked before indexing: with nothing to undo index is -1, and with nothing to redo it is
    // one past the end.
    if (!available) return text;
    const std::string kind = UndoKindText(actions_[static_cast<std::size_t>(index)]->Kind());
    if (!kind.empty()) text.append(names::kUndoKindSeparator).append(kind);
    return text;
}

std::string UndoList::GetUndoText() const {
    return MenuText(names::kUndoLabelKey, CanUndo(), current_);
}

std::string UndoList::GetRedoText() const {
    return MenuText(names::kRedoLabelKey, CanRedo(), current_ + 1);
}

std::size_t UndoList::GetMemorySize() const {
    // Capacity rather than size, since reserved but empty slots take memory too.
    std::size_t size = actions_.capacity() * sizeof(void*);
    for (const auto& action : actions_) size += action->MemorySize();
    return size;
}

void UndoList::DumpList() const {
    LogMessageF(kInformationLevel, "Undo list: %zu actions", actions_.size());
    LogMessage("--------", kInformationLevel);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        std::string kind = UndoKindText(actions_[i]->Kind());
        if (kind.empty()) kind = GameString(names::kUndoKindFallbackKey);
        LogMessageF(kInformationLevel, "%3zu %s%s", i, kind.c_str(),
                    static_cast<std::int32_t>(i) == current_ ? " <" : "");
    }
    LogMessage("--------", kInformationLevel);
}

}  // namespace tessera
