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
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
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

  public:
    using KeyView = typename KeyKind::View;

    static constexpr uint32_t kInitialBuckets = 4;
    static constexpr uint32_t kMaxBuckets = 8192;
    // The walk counter above which an insertion doubles the bucket count.
    static constexpr uint32_t kWalkLimit = 13;

    class Node : public ListHook<BucketTag>, public ListHook<OrderTag> {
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
        if (buckets_.IsEmpty()) return nullptr;
        for (Node* const node : buckets_[hash & mask_].chain) {
            if (node->hash_ == hash && KeyKind::Equal(node->key_, key)) return node;
        }
        return nullptr;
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
        void* const memory =
            Allocator::Alloc(sizeof(Node) + extra, tag_, platform::support::kMemLineTypeTag, 0);
        if (memory == nullptr) {
            Allocator::ReportFailure(tag_, sizeof(Node) + extra);
            return nullptr;
        }
        Node* const node = new (memory) Node(std::forward<Args>(args)...);
        node->hash_ = hash;
        KeyKind::Store(node->key_, key, static_cast<char*>(memory) + sizeof(Node), extra);
        Bucket& bucket = buckets_[hash & mask_];
        if (order_ == ChainOrder::kAppend) {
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
    }

    // Deletes every node; the buckets stay.
    void RemoveAll() {
        while (Node* const node = all_.First()) DeleteNode(node);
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
        // The chains in bucket order become one list, then each node goes to the back of its new
        // chain in that order: nodes that share a new chain keep their relative order.
        Chain spare;
        for (Bucket& bucket : buckets_) {
            spare.SpliceBack(bucket.chain);
            bucket.length = 0;
        }
        const uint32_t count = buckets_.Count();
        const bool resized = (bucketCount <= count || buckets_.Reserve(bucketCount - count, true)) &&
                             buckets_.Resize(bucketCount);
        if (resized) mask_ = bucketCount - 1;
        spare.TakeEach([this](Node* const node) {
            Bucket& bucket = buckets_[node->hash_ & mask_];
            bucket.chain.PushBack(node);
            ++bucket.length;
        });
        return resized;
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
    struct Bucket {
        Chain chain;
        uint32_t length = 0;
    };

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

    // Out of the table before the value goes, so its destructor never meets its own node.
    void Destroy(Node* const node) {
        Chain::Unlink(node);
        --buckets_[node->hash_ & mask_].length;
        LinkedList<Node, OrderTag>::Unlink(node);
        node->~Node();
        Allocator::Free(node, tag_, platform::support::kMemLineTypeTag);
    }

    const char* tag_;
    ChainOrder order_;
    LinkedList<Node, OrderTag> all_;
    uint32_t walk_ = 0;
    GrowableArray<Bucket, Allocator> buckets_;
    uint32_t mask_ = 0;
    uint32_t count_ = 0;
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
