// The one keyed collection of the base: a chained hash table of nodes.
//
// Behaviour every user relies on:
// - Bucket counts are powers of two, four at creation, doubled by the growth rule (see
//   `Insert`) up to 8192 buckets.
// - `Insert` never looks for an existing key; a caller that wants one node per key calls `Find`
//   first. A chain keeps its newest node first (unless the table appends to chains), so `Find`
//   returns the newest node of a key; iteration yields every node in insertion order.
// - Text keys hash with `HashString` (letter case folded) and compare without regard to case,
//   except the case-significant key kinds. 64-bit keys hash as low word XOR high word; plain
//   32-bit keys are their own hash, and type codes (whose low bits say little: many share a last
//   letter) hash with `HashCode32`.
// - A failed node allocation is reported and the insertion returns null; the table is unchanged.
//
// How it is stored is not part of that behaviour: tables whose keys keep no bytes of their own
// (integers, borrowed texts) find their nodes through an open-addressed index instead of walking
// chains, and keep only each chain's length (see `kIndexed`).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "base/container_allocator.h"
#include "base/growable_array.h"
#include "base/linked_list.h"
#include "base/type_code.h"

namespace tessera {

// Key kinds. Each says how a key is viewed, stored (in bytes after the node, when it needs them),
// hashed and compared; a table of another key kind supplies a struct of the same shape.
namespace hash_keys {

uint32_t HashText(const char* text);
// Length plus terminator (1 for null).
std::size_t TextSize(const char* text);

inline unsigned char FoldCase(const unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
// Equality only, so bytes that already match need no folding. Null is the empty text.
inline bool TextEqualNoCase(const char* a, const char* b) {
    if (a == nullptr) a = "";
    if (b == nullptr) b = "";
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        if (ca == cb) {
            if (ca == '\0') return true;
        } else if (FoldCase(ca) != FoldCase(cb)) {
            return false;
        }
    }
}
inline bool TextEqual(const char* a, const char* b) {
    if (a == nullptr) a = "";
    if (b == nullptr) b = "";
    for (;; ++a, ++b) {
        if (*a != *b) return false;
        if (*a == '\0') return true;
    }
}
// The text into `size` bytes (its TextSize); null copies as the empty text.
inline void CopyText(char* destination, const char* text, const std::size_t size) {
    if (size > 1) std::memcpy(destination, text, size - 1);
    destination[size - 1] = '\0';
}

// The table's own copy of the text, kept in the node's own block.
template <bool kNoCase>
struct OwnedText {
    using View = const char*;
    using Stored = const char*;
    static uint32_t Hash(const View key) { return HashText(key); }
    static bool Equal(const Stored stored, const View key) {
        return kNoCase ? TextEqualNoCase(stored, key) : TextEqual(stored, key);
    }
    static View Get(const Stored stored) { return stored; }
    // Bytes the node needs after itself for the key.
    static constexpr bool kFixedSize = false;
    static std::size_t ExtraBytes(const View key) { return TextSize(key); }
    static void Store(Stored& stored, const View key, char* extra, const std::size_t extraBytes) {
        CopyText(extra, key, extraBytes);
        stored = extra;
    }
};

// The caller's text, held by address: it must outlive the node.
template <bool kNoCase>
struct BorrowedText {
    using View = const char*;
    using Stored = const char*;
    static uint32_t Hash(const View key) { return HashText(key); }
    static bool Equal(const Stored stored, const View key) {
        return kNoCase ? TextEqualNoCase(stored, key) : TextEqual(stored, key);
    }
    static View Get(const Stored stored) { return stored; }
    static constexpr bool kFixedSize = true;
    static std::size_t ExtraBytes(const View) { return 0; }
    static void Store(Stored& stored, const View key, char*, std::size_t) { stored = key; }
};

// Integer keys held by value. `Hash` is the 32-bit number itself, or low XOR high for 64 bits.
template <typename Int>
struct Integer {
    static_assert(sizeof(Int) == 4 || sizeof(Int) == 8);
    using View = Int;
    using Stored = Int;
    static uint32_t Hash(const View key) {
        const auto bits = static_cast<uint64_t>(key);
        return static_cast<uint32_t>(bits) ^ (sizeof(Int) == 8 ? static_cast<uint32_t>(bits >> 32) : 0);
    }
    static bool Equal(const Stored stored, const View key) { return stored == key; }
    static View Get(const Stored stored) { return stored; }
    static constexpr bool kFixedSize = true;
    static std::size_t ExtraBytes(const View) { return 0; }
    static void Store(Stored& stored, const View key, char*, std::size_t) { stored = key; }
};

// Type codes held by value, hashed with HashCode32 so that codes spread over the buckets.
struct Code : Integer<TypeCode> {
    static uint32_t Hash(const View key) { return HashCode32(key); }
};

}  // namespace hash_keys

using NoCaseTextKey = hash_keys::OwnedText<true>;
using CaseTextKey = hash_keys::OwnedText<false>;
using NoCaseTextRefKey = hash_keys::BorrowedText<true>;
using CaseTextRefKey = hash_keys::BorrowedText<false>;
using U32Key = hash_keys::Integer<uint32_t>;
using I32Key = hash_keys::Integer<int32_t>;
using U64Key = hash_keys::Integer<uint64_t>;
using TypeCodeKey = hash_keys::Code;

// Where `Insert` places a node in its chain.
enum class ChainOrder {
    kNewestFirst,  // the usual order: `Find` meets the newest node of a key first
    kAppend,       // at the back: `Find` meets the oldest first (table-file names)
};

// A value type for tables that only hold keys.
struct NoValue {};

template <typename KeyKind, typename Value, typename Allocator = TaggedAllocator>
class HashTable {
    struct BucketTag;
    struct OrderTag;

    // Keys that keep no bytes of their own make nodes of one size. Those tables keep their nodes
    // in slabs of many and answer lookups from an open-addressed index of the node each key finds
    // (one slot, then the node); their buckets only count the nodes of each chain, for the growth
    // rule. Other tables walk real chains.
    static constexpr bool kIndexed = KeyKind::kFixedSize;

    // The nodes of one key form a ring in the order a chain walk meets them, so that deleting any
    // of them finds the next without a search.
    template <typename N>
    struct KeyRing {
        N* nextOfKey_ = nullptr;
        N* previousOfKey_ = nullptr;
    };

  public:
    using KeyView = typename KeyKind::View;

    static constexpr uint32_t kInitialBuckets = 4;
    static constexpr uint32_t kMaxBuckets = 8192;
    // The walk counter above which an insertion doubles the bucket count.
    static constexpr uint32_t kWalkLimit = 13;

    class Node;
    class Node : public std::conditional_t<kIndexed, KeyRing<Node>, ListHook<BucketTag>>,
                 public ListHook<OrderTag> {
      public:
        uint32_t Hash() const { return hash_; }
        KeyView Key() const { return KeyKind::Get(key_); }

        Value value;

      private:
        friend class HashTable;
        template <typename... Args>
        explicit Node(Args&&... args) : value(std::forward<Args>(args)...) {}
        ~Node() = default;

        uint32_t hash_ = 0;
        typename KeyKind::Stored key_{};
    };

    explicit HashTable(const char* tag = "HashTable", const ChainOrder order = ChainOrder::kNewestFirst)
        : tag_(tag), order_(order), buckets_(tag) {
        if (!buckets_.Resize(kInitialBuckets)) return;
        mask_ = kInitialBuckets - 1;
    }
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;
    ~HashTable() { RemoveAll(); }

    // The node of `key` nearest the front of its chain, or null.
    Node* Find(const KeyView key) const { return FindHashed(KeyKind::Hash(key), key); }
    Node* FindHashed(const uint32_t hash, const KeyView key) const {
        if constexpr (kIndexed) {
            const Slot* const slot = FindSlot(hash, key);
            return slot != nullptr ? slot->node : nullptr;
        } else {
            if (buckets_.IsEmpty()) return nullptr;
            for (Node* const node : buckets_[hash & mask_].chain) {
                if (node->hash_ == hash && KeyKind::Equal(node->key_, key)) return node;
            }
            return nullptr;
        }
    }

    // Adds a node for `key` (never checking for an existing one), its value constructed from
    // `args`. Null when memory runs out (reported) or after `Clear`.
    template <typename... Args>
    Node* Insert(const KeyView key, Args&&... args) {
        return InsertHashed(KeyKind::Hash(key), key, std::forward<Args>(args)...);
    }
    template <typename... Args>
    Node* InsertHashed(const uint32_t hash, const KeyView key, Args&&... args) {
        if (buckets_.IsEmpty()) return nullptr;
        ApplyGrowthRule(hash);
        const std::size_t extra = KeyKind::ExtraBytes(key);
        if constexpr (kIndexed) {
            if (!ReserveSlot()) return nullptr;
        }
        void* const memory = AllocateNode(extra);
        if (memory == nullptr) return nullptr;
        Node* const node = new (memory) Node(std::forward<Args>(args)...);
        node->hash_ = hash;
        KeyKind::Store(node->key_, key, static_cast<char*>(memory) + sizeof(Node), extra);
        Bucket& bucket = buckets_[hash & mask_];
        if constexpr (kIndexed) {
            AddToIndex(node);
        } else if (order_ == ChainOrder::kAppend) {
            bucket.chain.PushBack(node);
        } else {
            bucket.chain.PushFront(node);
        }
        ++bucket.length;
        all_.PushBack(node);
        ++count_;
        return node;
    }

    // Releases the node's key and value and frees it.
    void DeleteNode(Node* const node) {
        if (node == nullptr) return;
        Destroy(node);
        --count_;
        if constexpr (kIndexed) {
            if (count_ == 0) ReleaseNodeStore();
        }
    }

    // Deletes every node; the buckets stay.
    void RemoveAll() {
        while (Node* const node = all_.First()) DeleteNode(node);
        if constexpr (kIndexed) ReleaseNodeStore();  // also an index left by a failed insertion
        walk_ = 0;
    }

    // Deletes every node and releases the buckets: the first step of destruction. The table takes
    // no insertions afterwards.
    void Clear() {
        RemoveAll();
        mask_ = 0;
        buckets_.SetCapacity(0);
    }

    // Moves every node into `bucketCount` chains (a power of two up to 8192), keeping the relative
    // order of the nodes of each chain. False when the count is not allowed or memory runs out;
    // the nodes are then in chains of the old count.
    bool Resize(const uint32_t bucketCount) {
        if (bucketCount == 0 || bucketCount > kMaxBuckets || (bucketCount & (bucketCount - 1)) != 0 ||
            buckets_.IsEmpty()) {
            return false;
        }
        if constexpr (kIndexed) {
            // Lookups go through the index: the chains are only counted again.
            const bool resized = ResizeBuckets(bucketCount);
            for (Bucket& bucket : buckets_) bucket.length = 0;
            for (const Node* const node : all_) ++buckets_[node->hash_ & mask_].length;
            return resized;
        } else {
            // The chains in bucket order become one list, then each node goes to the back of its
            // new chain in that order: nodes that share a new chain keep their relative order.
            Chain spare;
            for (Bucket& bucket : buckets_) {
                spare.SpliceBack(bucket.chain);
                bucket.length = 0;
            }
            const bool resized = ResizeBuckets(bucketCount);
            spare.TakeEach([this](Node* const node) {
                Bucket& bucket = buckets_[node->hash_ & mask_];
                bucket.chain.PushBack(node);
                ++bucket.length;
            });
            return resized;
        }
    }

    uint32_t BucketCount() const { return buckets_.Count(); }
    uint32_t WalkCounter() const { return walk_; }
    uint32_t Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    const char* Tag() const { return tag_; }

    // Every node in insertion order. The current node may be deleted during the walk.
    auto begin() const { return all_.begin(); }
    auto end() const { return all_.end(); }
    Node* First() const { return all_.First(); }
    Node* Next(const Node* node) const { return all_.Next(node); }

  private:
    using Chain = LinkedList<Node, BucketTag>;
    // The chain's length is kept beside it, so that the growth rule counts an insertion's walk
    // without visiting the nodes.
    struct ChainedBucket {
        Chain chain;
        uint32_t length = 0;
    };
    struct CountedBucket {
        uint32_t length = 0;
    };
    using Bucket = std::conditional_t<kIndexed, CountedBucket, ChainedBucket>;

    // Counts the nodes an insertion walks: a table whose insertions keep meeting more than three
    // nodes on average, or one that meets more than 13 at once, doubles its buckets.
    void ApplyGrowthRule(const uint32_t hash) {
        if (buckets_.Count() >= kMaxBuckets) return;
        walk_ = walk_ > 3 ? walk_ - 3 : 0;
        walk_ += buckets_[hash & mask_].length;
        if (walk_ > kWalkLimit) {
            walk_ = 0;
            Resize(2 * (mask_ + 1));
        }
    }

    bool ResizeBuckets(const uint32_t bucketCount) {
        const uint32_t count = buckets_.Count();
        const bool resized = (bucketCount <= count || buckets_.Reserve(bucketCount - count, true)) &&
                             buckets_.Resize(bucketCount);
        if (resized) mask_ = bucketCount - 1;
        return resized;
    }

    // Out of the table before the value goes, so its destructor never meets its own node.
    void Destroy(Node* const node) {
        if constexpr (kIndexed) {
            RemoveFromIndex(node);
        } else {
            Chain::Unlink(node);
        }
        --buckets_[node->hash_ & mask_].length;
        LinkedList<Node, OrderTag>::Unlink(node);
        node->~Node();
        if constexpr (kIndexed) {
            auto* const free = reinterpret_cast<FreeSlot*>(node);
            free->next = freeNodes_;
            freeNodes_ = free;
        } else {
            Allocator::Free(node, tag_, platform::support::kMemLineTypeTag);
        }
    }

    void* AllocateNode(const std::size_t extra) {
        if constexpr (kIndexed) {
            if (FreeSlot* const free = freeNodes_) {
                freeNodes_ = free->next;
                return free;
            }
            if (slabLeft_ == 0 && !AddSlab()) return nullptr;
            --slabLeft_;
            void* const memory = slabNext_;
            slabNext_ += kNodeBytes;
            return memory;
        } else {
            void* const memory =
                Allocator::Alloc(sizeof(Node) + extra, tag_, platform::support::kMemLineTypeTag, 0);
            if (memory == nullptr) Allocator::ReportFailure(tag_, sizeof(Node) + extra);
            return memory;
        }
    }

    // --- Node slabs (indexed tables) ---
    // A deleted node's room serves the next insertion; the slabs go when the table is empty.
    static constexpr std::size_t kNodeBytes =
        (sizeof(Node) + alignof(Node) - 1) / alignof(Node) * alignof(Node);
    static constexpr uint32_t kFirstSlabNodes = 4;
    static constexpr uint32_t kMaxSlabNodes =
        kNodeBytes >= 4096 ? 1 : static_cast<uint32_t>(16384 / kNodeBytes);
    struct FreeSlot {
        FreeSlot* next;
    };
    struct alignas(alignof(Node) > 16 ? alignof(Node) : 16) Slab {
        Slab* next;
    };

    bool AddSlab() {
        const std::size_t bytes = sizeof(Slab) + std::size_t{slabNodes_} * kNodeBytes;
        void* const memory = Allocator::Alloc(bytes, tag_, platform::support::kMemLineTypeTag, 0);
        if (memory == nullptr) {
            Allocator::ReportFailure(tag_, bytes);
            return false;
        }
        Slab* const slab = new (memory) Slab{slabs_};
        slabs_ = slab;
        slabNext_ = reinterpret_cast<char*>(slab + 1);
        slabLeft_ = slabNodes_;
        slabNodes_ = std::min(2 * slabNodes_, kMaxSlabNodes);
        return true;
    }

    void ReleaseNodeStore() {
        while (Slab* const slab = slabs_) {
            slabs_ = slab->next;
            Allocator::Free(slab, tag_, platform::support::kMemLineTypeTag);
        }
        freeNodes_ = nullptr;
        slabNext_ = nullptr;
        slabLeft_ = 0;
        slabNodes_ = kFirstSlabNodes;
        if (slots_ != nullptr) Allocator::Free(slots_, tag_, platform::support::kMemLineTypeTag);
        slots_ = nullptr;
        slotMask_ = 0;
        slotShift_ = 32;
        slotsUsed_ = 0;
    }

    // --- The index (indexed tables) ---
    // One slot per distinct hash and key, holding the node a chain walk would meet first (the
    // newest, or in an appending table the oldest). Linear probing from a home slot picked by the
    // top bits of a multiplication, at most three quarters full.
    // Keys of up to eight bytes (integers, a borrowed text's address) are copied into their slot,
    // so that a probe never reads another node: a text compares straight from the slot's address.
    static constexpr bool kKeyInSlot = sizeof(typename KeyKind::Stored) <= 8;
    using SlotKey = std::conditional_t<kKeyInSlot, typename KeyKind::Stored, uint32_t>;
    struct Slot {
        Node* node;
        uint32_t hash;
        SlotKey key;
    };
    static constexpr uint32_t kFirstSlots = 8;

    uint32_t Home(const uint32_t hash) const { return (hash * 0x9E3779B1u) >> slotShift_; }

    const Slot* FindSlot(const uint32_t hash, const KeyView key) const {
        if (slots_ == nullptr) return nullptr;
        for (uint32_t i = Home(hash);; i = (i + 1) & slotMask_) {
            const Slot& slot = slots_[i];
            if (slot.node == nullptr) return nullptr;
            if (slot.hash != hash) continue;
            if constexpr (kKeyInSlot) {
                if (KeyKind::Equal(slot.key, key)) return &slot;
            } else if (KeyKind::Equal(slot.node->key_, key)) {
                return &slot;
            }
        }
    }
    Slot* FindSlot(const uint32_t hash, const KeyView key) {
        return const_cast<Slot*>(static_cast<const HashTable*>(this)->FindSlot(hash, key));
    }

    // Room for one more key; false (reported) when the index cannot grow.
    bool ReserveSlot() {
        const uint32_t capacity = slots_ != nullptr ? slotMask_ + 1 : 0;
        if (4 * (uint64_t{slotsUsed_} + 1) <= 3 * uint64_t{capacity}) return true;
        const uint32_t grown = capacity == 0 ? kFirstSlots : 2 * capacity;
        const std::size_t bytes = std::size_t{grown} * sizeof(Slot);
        auto* const slots = static_cast<Slot*>(Allocator::Alloc(
            bytes, tag_, platform::support::kMemLineTypeTag, platform::support::kMemZeroFill));
        if (slots == nullptr) {
            Allocator::ReportFailure(tag_, bytes);
            return false;
        }
        Slot* const old = slots_;
        slots_ = slots;
        slotMask_ = grown - 1;
        slotShift_ = 32 - std::countr_zero(grown);
        if (old != nullptr) {
            for (uint32_t i = 0; i < capacity; ++i) {
                if (old[i].node == nullptr) continue;
                uint32_t j = Home(old[i].hash);
                while (slots_[j].node != nullptr) j = (j + 1) & slotMask_;
                slots_[j] = old[i];
            }
            Allocator::Free(old, tag_, platform::support::kMemLineTypeTag);
        }
        return true;
    }

    // The slot's copy of the key is its node's, which may own the key's bytes (a borrowed text
    // kept in the value): it changes with the node, so it never outlives them.
    static void PointSlotAt(Slot& slot, Node* const node) {
        slot.node = node;
        if constexpr (kKeyInSlot) slot.key = node->key_;
    }

    // After ReserveSlot. A new node goes into its key's ring before the first node, and becomes
    // the first unless the table appends.
    void AddToIndex(Node* const node) {
        if (Slot* const slot = FindSlot(node->hash_, KeyKind::Get(node->key_))) {
            Node* const first = slot->node;
            Node* const last = first->previousOfKey_;
            node->nextOfKey_ = first;
            node->previousOfKey_ = last;
            last->nextOfKey_ = node;
            first->previousOfKey_ = node;
            if (order_ != ChainOrder::kAppend) PointSlotAt(*slot, node);
            return;
        }
        node->nextOfKey_ = node;
        node->previousOfKey_ = node;
        uint32_t i = Home(node->hash_);
        while (slots_[i].node != nullptr) i = (i + 1) & slotMask_;
        slots_[i] = Slot{node, node->hash_, SlotKey{}};
        if constexpr (kKeyInSlot) slots_[i].key = node->key_;
        ++slotsUsed_;
    }

    void RemoveFromIndex(Node* const node) {
        Slot* const slot = FindSlot(node->hash_, KeyKind::Get(node->key_));
        if (slot == nullptr) return;
        if (node->nextOfKey_ != node) {
            node->previousOfKey_->nextOfKey_ = node->nextOfKey_;
            node->nextOfKey_->previousOfKey_ = node->previousOfKey_;
            if (slot->node == node) PointSlotAt(*slot, node->nextOfKey_);
            return;
        }
        // The key's last node. Backward shift: later slots of the probe run move into the hole
        // when their home allows.
        uint32_t hole = static_cast<uint32_t>(slot - slots_);
        for (uint32_t i = (hole + 1) & slotMask_; slots_[i].node != nullptr; i = (i + 1) & slotMask_) {
            const uint32_t home = Home(slots_[i].hash);
            if (((i - home) & slotMask_) >= ((i - hole) & slotMask_)) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = Slot{nullptr, 0, SlotKey{}};
        --slotsUsed_;
    }

    const char* tag_;
    ChainOrder order_;
    LinkedList<Node, OrderTag> all_;
    uint32_t walk_ = 0;
    GrowableArray<Bucket, Allocator> buckets_;
    uint32_t mask_ = 0;
    uint32_t count_ = 0;
    // Indexed tables only.
    Slot* slots_ = nullptr;
    uint32_t slotMask_ = 0;
    int slotShift_ = 32;
    uint32_t slotsUsed_ = 0;
    Slab* slabs_ = nullptr;
    FreeSlot* freeNodes_ = nullptr;
    char* slabNext_ = nullptr;
    uint32_t slabLeft_ = 0;
    uint32_t slabNodes_ = kFirstSlabNodes;
};

template <typename Value, typename Allocator = TaggedAllocator>
using TextHashTable = HashTable<NoCaseTextKey, Value, Allocator>;
template <typename Value, typename Allocator = TaggedAllocator>
using CaseTextHashTable = HashTable<CaseTextKey, Value, Allocator>;
template <typename Value, typename Allocator = TaggedAllocator>
using IntHashTable = HashTable<U32Key, Value, Allocator>;
template <typename Value, typename Allocator = TaggedAllocator>
using Int64HashTable = HashTable<U64Key, Value, Allocator>;
template <typename Value, typename Allocator = TaggedAllocator>
using TypeCodeHashTable = HashTable<TypeCodeKey, Value, Allocator>;

}  // namespace tessera
