/*
 * Numbers objects through two structures that must stay in step: a vector that leads from number
 * to object, and a map that leads from an object's key to its number. Entries are only appended
 * here, so a number given out keeps its meaning.
 */
#include "game/script_handle_table.h"

#include "base/message_log.h"

namespace tessera {

std::uint32_t ScriptHandleTable::ObjectToScriptHandle(const ScriptObject& object) {
    if (object.IsNone() || (object.kind == ScriptObjectKind::kAgent && object.agent.IsNone())) return 0;
    // The key covers both handle and id, so the field the kind does not use is reset; otherwise a
    // stray id would give one agent two numbers.
    const ScriptObject kept = object.kind == ScriptObjectKind::kAgent
                                  ? ScriptObject::Agent(object.agent)
                                  : ScriptObject::Numbered(object.kind, object.id);
    const auto found = numbers_.find(KeyOf(kept));
    if (found != numbers_.end()) return found->second;
    if (entries_.size() >= kMaxEntries) {
        if (!fullReported_)
            LogMessage("map script: the script handle table is full; objects read as none", 4);
        fullReported_ = true;
        return 0;
    }
    entries_.push_back(kept);
    const auto number = static_cast<std::uint32_t>(entries_.size());
    numbers_.emplace(KeyOf(kept), number);
    return number;
}

ScriptObject ScriptHandleTable::ScriptHandleToObject(const std::uint32_t number) const {
    if (number == 0 || number > entries_.size()) return {};
    return entries_[number - 1];
}

ScriptObject ScriptHandleTable::ObjectOfKind(const std::uint32_t number, const ScriptObjectKind kind) const {
    const ScriptObject object = ScriptHandleToObject(number);
    return object.kind == kind ? object : ScriptObject{};
}

}  // namespace tessera
