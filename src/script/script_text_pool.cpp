/*
 * Keeps a context's texts in numbered slots and hands out ids made of a tag and the slot index.
 * New texts take a freed slot first and a new one otherwise; a collection clears the marks, marks
 * the words still held and then sweeps, in that order. The text, live and mark vectors are
 * parallel and grow together. Saving and loading go through one transfer template, and loading
 * checks everything it read before it replaces the pool's state.
 */
#include "script/script_text_pool.h"

#include "platform/objects/memory_stream.h"
#include "platform/objects/state_transfer.h"

namespace tessera {

namespace {

constexpr std::uint32_t kPoolVersion = 1;

}  // namespace

// Slot 0 holds a blank text so that literal n lands in slot n + 1, as LiteralId expects: literal 0
// has the id 0x5E000001.
ScriptTextPool::ScriptTextPool(const std::vector<std::string>& literals) {
    texts_.reserve(literals.size() + 1);
    texts_.emplace_back();
    for (const std::string& literal : literals) {
        texts_.push_back(literal);
        totalBytes_ += literal.size();
    }
    live_.assign(texts_.size(), 1);
    marks_.assign(texts_.size(), 0);
    // With three literals this is 4: Sweep starts there, and the first text made at run time takes
    // slot 4.
    pinned_ = texts_.size();
}

bool ScriptTextPool::IsLive(const std::uint32_t id) const {
    if (id == kEmpty) return true;
    if ((id & ~kIndexMask) != kTag) return false;
    const std::uint32_t index = id & kIndexMask;
    return index < texts_.size() && live_[index] != 0;
}

// The view points into the pool's own string, so it must not be used after a Make, which may move
// the strings, or a Sweep.
std::string_view ScriptTextPool::Get(const std::uint32_t id) const {
    if (!IsLive(id) || id == kEmpty) return {};
    return texts_[id & kIndexMask];
}

std::uint32_t ScriptTextPool::Make(const std::string_view text) {
    if (text.empty()) return kEmpty;
    // Refusals come before any slot is taken, so they leave the pool unchanged.
    if (text.size() > kMaxTextLength || totalBytes_ + text.size() > kMaxTotalBytes) return kInvalid;
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        texts_[index].assign(text);
        live_[index] = 1;
    } else {
        // The largest index handed out is 0xFFFFFE, which fits the 24 bits below the tag.
        if (texts_.size() >= kMaxTexts) return kInvalid;
        index = static_cast<std::uint32_t>(texts_.size());
        texts_.emplace_back(text);
        live_.push_back(1);
        marks_.push_back(0);
    }
    totalBytes_ += text.size();
    ++unpinnedLive_;
    return kTag | index;
}

std::uint32_t ScriptTextPool::Concatenate(const std::uint32_t left, const std::uint32_t right) {
    const std::string_view a = Get(left);
    const std::string_view b = Get(right);
    if (a.empty()) return IsLive(right) ? right : kEmpty;
    if (b.empty()) return left;
    if (a.size() + b.size() > kMaxTextLength) return kInvalid;
    // Joined in a separate string, because a and b view slots that Make may move while it adds
    // one.
    std::string joined;
    joined.reserve(a.size() + b.size());
    joined.append(a);
    joined.append(b);
    return Make(joined);
}

// Sweep leaves marks set, so without this reset a text held last time would survive again.
void ScriptTextPool::BeginMarking() {
    std::fill(marks_.begin(), marks_.end(), 0);
}

// Takes any word: an untagged or too large one is ignored, and a mark on a dead slot does nothing
// since Sweep passes over it.
void ScriptTextPool::Mark(const std::uint32_t word) {
    if ((word & ~kIndexMask) != kTag) return;
    const std::uint32_t index = word & kIndexMask;
    if (index < marks_.size()) marks_[index] = 1;
}

void ScriptTextPool::Sweep() {
    for (std::size_t index = pinned_; index < texts_.size(); ++index) {
        if (live_[index] == 0 || marks_[index] != 0) continue;
        totalBytes_ -= texts_[index].size();
        // Swapping with a fresh string releases the memory, which clear() would normally keep.
        std::string().swap(texts_[index]);
        live_[index] = 0;
        free_.push_back(static_cast<std::uint32_t>(index));
        --unpinnedLive_;
    }
    // 3000 surviving texts put the next collection at 6000; up to 512 leave it at 1024.
    nextCollection_ = std::max<std::size_t>(1024, unpinnedLive_ * 2);
}

namespace {

// The saved form of a pool: every entry (live or free), the free list in its order, and when the
// next collection comes, so that a loaded context makes the same ids as the saved one would have.
struct SavedTexts {
    std::vector<std::uint8_t> live;
    std::vector<std::string> texts;
    std::vector<std::uint32_t> free;
    std::uint32_t nextCollection = 0;
};

template <class Io, class Saved>
void TransferTexts(Io& io, Saved& saved) {
    std::uint32_t version = kPoolVersion;
    io.U32(version);
    io.Require(version == kPoolVersion);
    auto count = static_cast<std::uint32_t>(saved.texts.size());
    io.Count(count, ScriptTextPool::kMaxTexts, 1);
    if constexpr (Io::kLoading) {
        saved.texts.assign(count, {});
        saved.live.assign(count, 0);
    }
    for (std::uint32_t index = 0; index < count && !io.Failed(); ++index) {
        io.U8(saved.live[index]);
        io.Require(saved.live[index] <= 1);
        // A dead entry is saved as its flag alone.
        if (saved.live[index] != 0) io.Text(saved.texts[index], ScriptTextPool::kMaxTextLength);
    }
    auto freeCount = static_cast<std::uint32_t>(saved.free.size());
    io.Count(freeCount, count, 4);
    if constexpr (Io::kLoading) saved.free.assign(freeCount, 0);
    for (auto& index : saved.free) io.U32(index);
    io.U32(saved.nextCollection);
}

}  // namespace

void ScriptTextPool::Save(platform::objects::MemoryStream& stream) const {
    const SavedTexts saved{live_, texts_, free_, static_cast<std::uint32_t>(nextCollection_)};
    platform::objects::BasicStateWriter writer(stream);
    TransferTexts(writer, saved);
}

bool ScriptTextPool::Load(platform::objects::MemoryStream& stream) {
    SavedTexts saved;
    platform::objects::BasicStateReader reader(stream);
    TransferTexts(reader, saved);
    if (reader.Failed()) return false;
    const std::size_t count = saved.texts.size();
    if (count < pinned_) return false;
    std::size_t totalBytes = 0;
    std::size_t unpinnedLive = 0;
    for (std::size_t index = 0; index < count; ++index) {
        if (saved.live[index] == 0) {
            if (index < pinned_) return false;
            continue;
        }
        // Recomputed from the texts themselves, as the stream carries no total.
        totalBytes += saved.texts[index].size();
        if (index < pinned_ && saved.texts[index] != texts_[index]) return false;
        if (index >= pinned_) ++unpinnedLive;
    }
    if (totalBytes > kMaxTotalBytes) return false;
    // The free list names every dead entry once, or a later text would take a live one's id or
    // never reuse a dead one.
    std::vector<std::uint8_t> listed(count, 0);
    for (const std::uint32_t index : saved.free) {
        if (index < pinned_ || index >= count || saved.live[index] != 0 || listed[index] != 0) return false;
        listed[index] = 1;
    }
    for (std::size_t index = pinned_; index < count; ++index) {
        if (saved.live[index] == 0 && listed[index] == 0) return false;
    }
    texts_ = std::move(saved.texts);
    live_ = std::move(saved.live);
    marks_.assign(count, 0);
    free_ = std::move(saved.free);
    totalBytes_ = totalBytes;
    unpinnedLive_ = unpinnedLive;
    nextCollection_ = std::max<std::uint32_t>(1024, saved.nextCollection);
    return true;
}

}  // namespace tessera
