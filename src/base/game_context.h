#pragma once
// The one process-wide record through which game code reaches its long-lived data: the game
// constants and the table of subsystem singletons. It lives in global slot 13 of the application
// framework so that every subsystem finds it without a link to the life cycle's globals.

#include <cstdint>
#include <vector>

namespace tessera {

class KeyValueStore;

// A singleton kept in the context's table. The network session's synchronisation check reads
// each entry's checksum.
class ContextEntry {
  public:
    virtual ~ContextEntry() = default;
    virtual std::uint32_t Checksum() const = 0;
};

// Entry numbers of the singleton table. Each entry is created by its owner on first use and
// released by its owner's stop step, never by the context.
enum ContextEntryIndex : std::uint32_t {
    kContextGameFlagWord = 0,      // the game's flag word object (in-game interface)
    kContextGameState = 1,         // read only by the synchronisation check (game state)
    kContextNetSession = 2,        // the network session
    kContextGameRandom = 3,        // the synchronised random generator
    kContextGameData4 = 4,         // a game-data object (units and orders)
    kContextAbilityData = 5,       // DataTableRef to the ability data table
    kContextFrontEndGameData = 6,  // game data made by interface, object-data and front-end code
    kContextItemAbilityData = 7,   // the item-ability data object
    kContextGameData8 = 8,         // a game-data object (units and orders)
    kContextUpgradeData = 9,       // DataTableRef to the game-side upgrade data table
    kContextDestructableTypes = 10,  // the game-side destructable type table (units)
    kContextUnused11 = 11,
    kContextMapObjectData = 12,  // the map object data record
    kContextEntryCount = 13,
};

// The singleton table: a sized array of non-owning entry pointers.
class ContextArray {
  public:
    std::uint32_t capacity() const { return static_cast<std::uint32_t>(items_.capacity()); }
    std::uint32_t count() const { return static_cast<std::uint32_t>(items_.size()); }

    // n equal to the count: nothing. n = 0: the storage is freed. Otherwise the table holds n
    // entries, the first min(n, old count) kept. Entries added by growth are null (a table read
    // by the checksum must never hold stray pointers).
    void SetCapacity(std::uint32_t n);
    // Sets every entry to null.
    void Clear();

    // Null for an index outside the table.
    ContextEntry* Get(std::uint32_t index) const;
    // False (nothing stored) for an index outside the table.
    bool Set(std::uint32_t index, ContextEntry* entry);

  private:
    std::vector<ContextEntry*> items_;
};

struct GameContext {
    // The game constants; null until LoadGameConstants, null again after ReleaseGameConstants.
    // Owned by the game constants' owner, which releases it.
    KeyValueStore* constants = nullptr;
    ContextArray singletons;

    // h = 0; for the entries from the last to the first, skipping null ones:
    // h = rotate-left-3(h XOR entry checksum).
    static std::uint32_t Checksum(const GameContext& context);
};

// The global slot of the application framework that holds the context.
inline constexpr int kGameContextSlot = 13;

// The context in slot 13, or null outside the start callback's lifetime.
GameContext* GetGameContext();
// When slot 13 is empty, a context with 13 null entries is created and stored there; a context
// that already exists is kept. Returns the context in the slot.
GameContext* CreateGameContext();
// Frees the context made by CreateGameContext (its table, then the record) and empties slot 13.
// Does not release the entries: each owner has done so in its own stop step.
void DestroyGameContext();

// Convenience for owners of an entry: null without a context or outside the table.
ContextEntry* GetContextEntry(std::uint32_t index);
// False without a context.
bool SetContextEntry(std::uint32_t index, ContextEntry* entry);

}  // namespace tessera
