/*
 * Keeps two process-wide tables of plain frame pointers, one by key code and one by context number
 * and lower-cased name. Registering overwrites what was there, so the latest frame wins in both.
 * The key capture lives in the shared frame roles, and Find looks there before it looks in the key
 * table. Entries must be removed before their frame is destroyed, or a later lookup returns a
 * dangling pointer.
 */
#include "ui/frames/frame_registry.h"

#include <cctype>
#include <string>
#include <unordered_map>

#include "base/message_log.h"
#include "base/step_trace.h"
#include "ui/frames/frame.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/named_layouts.h"

namespace tessera {
namespace {

constexpr int kDuplicateNameLevel = 3;

std::unordered_map<std::uint32_t, Frame*>& Keys() {
    static std::unordered_map<std::uint32_t, Frame*> keys;
    return keys;
}

// Names compare without regard to case: each is kept folded to lower case.
using NameTable = std::unordered_map<std::string, Frame*>;
std::unordered_map<std::int32_t, NameTable>& Contexts() {
    static std::unordered_map<std::int32_t, NameTable> contexts;
    return contexts;
}

// Both storing and looking up go through here, so "Main" and "MAIN" reach the same entry. The cast
// to unsigned char is needed because tolower is undefined for negative char values.
std::string Folded(const char* const name) {
    std::string folded(name);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

}  // namespace

namespace FrameRegistry {

void Register(Frame* const frame, const std::uint32_t key) {
    if (frame == nullptr) return;
    Keys()[key] = frame;
}

void Unregister(Frame* const frame) {
    FrameRoles& roles = GetFrameRoles();
    if (roles.keyCapture == frame) roles.keyCapture = nullptr;
    // The search is by frame, not by key, because one frame may be bound to several keys; it walks
    // the whole table.
    std::erase_if(Keys(), [frame](const auto& entry) { return entry.second == frame; });
}

Frame* Find(const std::uint32_t key) {
    if (Frame* const capture = GetFrameRoles().keyCapture) return capture;
    const auto found = Keys().find(key);
    return found != Keys().end() ? found->second : nullptr;
}

void Clear() {
    Keys().clear();
}

}  // namespace FrameRegistry

int RegisterFrameName(const char* const name, Frame* const frame, const std::int32_t context) {
    if (name == nullptr) return 1;
    // try_emplace leaves an existing entry as it is, so the old frame stays in place until the
    // assignment below replaces it.
    const auto [entry, added] = Contexts()[context].try_emplace(Folded(name), frame);
    if (!added) {
        LogMessageF(kDuplicateNameLevel, "Frame name \"%s\" is already in use in context %d; the newer frame takes it",
                    name, static_cast<int>(context));
        entry->second = frame;
    }
    return 1;
}

Frame* GetFrameByName(const char* const name, const std::int32_t context) {
    if (name == nullptr) return nullptr;
    const auto table = Contexts().find(context);
    if (table == Contexts().end()) return nullptr;
    const auto found = table->second.find(Folded(name));
    return found != table->second.end() ? found->second : nullptr;
}

void UnregisterFrameName(const char* const name, const std::int32_t context) {
    if (name == nullptr || name[0] == '\0') return;
    const auto table = Contexts().find(context);
    if (table == Contexts().end()) return;
    // A context whose last name goes keeps its empty table, which adds nothing to NamedFrameCount.
    table->second.erase(Folded(name));
}

std::size_t NamedFrameCount() {
    std::size_t count = 0;
    for (const auto& [context, table] : Contexts()) count += table.size();
    return count;
}

// Drops the names of every context together with the named layout objects. Key bindings stay;
// FrameRegistry::Clear empties those.
void ClearNamedFrames() {
    TraceStep("ClearNamedFrames");
    Contexts().clear();
    NamedLayoutObjects::ClearAll();
}

}  // namespace tessera
