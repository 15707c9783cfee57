/*
 * Keeps one GameContext reachable through a global slot and folds its singleton table into a
 * checksum. CreateGameContext stores the record in a function-local owner and publishes the raw
 * pointer in the slot. The entry helpers go back through the slot on each call, so they see
 * whatever context is there at that moment. The table holds borrowed pointers, so an owner must
 * set its entry to null before the object goes away.
 */
#include "base/game_context.h"

#include <bit>
#include <memory>

#include "platform/app/global_slots.h"

namespace tessera {
namespace {

static_assert(kGameContextSlot == platform::app::kGameContextSlot);

// The context made by CreateGameContext; slot 13 points at it while it exists.
std::unique_ptr<GameContext>& OwnedContext() {
    static std::unique_ptr<GameContext> context;
    return context;
}

}  // namespace

void ContextArray::SetCapacity(const std::uint32_t n) {
    if (n == count()) return;
    if (n == 0) {
        items_.clear();
        items_.shrink_to_fit();
        return;
    }
    items_.resize(n, nullptr);
    // Shrinking or growing reallocates, so no caller may keep a pointer into the storage across
    // this call.
    items_.shrink_to_fit();
}

void ContextArray::Clear() {
    for (ContextEntry*& item : items_) item = nullptr;
}

ContextEntry* ContextArray::Get(const std::uint32_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

bool ContextArray::Set(const std::uint32_t index, ContextEntry* const entry) {
    if (index >= items_.size()) return false;
    items_[index] = entry;
    return true;
}

std::uint32_t GameContext::Checksum(const GameContext& context) {
    std::uint32_t h = 0;
    // The test comes before the decrement, so 13 entries give i = 12 down to 0 and an empty table
    // gives no pass.
    for (std::uint32_t i = context.singletons.count(); i-- > 0;) {
        const ContextEntry* const entry = context.singletons.Get(i);
        if (entry == nullptr) continue;
        // The rotation makes the order count; XOR alone would give the same result for swapped
        // checksums.
        h = std::rotl(h ^ entry->Checksum(), 3);
    }
    return h;
}

GameContext* GetGameContext() {
    return static_cast<GameContext*>(platform::app::GetGlobalSlot(kGameContextSlot));
}

GameContext* CreateGameContext() {
    if (GameContext* const existing = GetGameContext()) return existing;
    auto context = std::make_unique<GameContext>();
    context->singletons.SetCapacity(kContextEntryCount);
    context->singletons.Clear();
    OwnedContext() = std::move(context);
    platform::app::SetGlobalSlot(kGameContextSlot, OwnedContext().get());
    return OwnedContext().get();
}

void DestroyGameContext() {
    std::unique_ptr<GameContext>& owned = OwnedContext();
    if (owned) owned->singletons.SetCapacity(0);
    // Only the context made here is freed; the slot is emptied either way.
    owned.reset();
    platform::app::SetGlobalSlot(kGameContextSlot, nullptr);
}

ContextEntry* GetContextEntry(const std::uint32_t index) {
    const GameContext* const context = GetGameContext();
    return context != nullptr ? context->singletons.Get(index) : nullptr;
}

bool SetContextEntry(const std::uint32_t index, ContextEntry* const entry) {
    GameContext* const context = GetGameContext();
    return context != nullptr && context->singletons.Set(index, entry);
}

}  // namespace tessera
