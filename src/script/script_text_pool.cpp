#include "script/script_text_pool.h"

#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

constexpr std::uint32_t kPoolVersion = 1;

}  // namespace

ScriptTextPool::ScriptTextPool(const std::vector<std::string>& literals) {
    texts_.reserve(literals.size() + 1);
    texts_.emplace_back();
    for (const std::string& literal : literals) {
        texts_.push_back(literal);
        totalBytes_ += literal.size();
    }
    live_.assign(texts_.size(), 1);
    marks_.assign(texts_.size(), 0);
    pinned_ = texts_.size();
}

bool ScriptTextPool::IsLive(const std::uint32_t id) const {
    if (id == kEmpty) return true;
    if ((id & ~kIndexMask) != kTag) return false;
    const std::uint32_t index = id & kIndexMask;
    return index < texts_.size() && live_[index] != 0;
}

std::string_view ScriptTextPool::Get(const std::uint32_t id) const {
    if (!IsLive(id) || id == kEmpty) return {};
    return texts_[id & kIndexMask];
}

std::uint32_t ScriptTextPool::Make(const std::string_view text) {
    if (text.empty()) return kEmpty;
    if (text.size() > kMaxTextLength || totalBytes_ + text.size() > kMaxTotalBytes) return kInvalid;
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        texts_[index].assign(text);
        live_[index] = 1;
    } else {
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
    std::string joined;
    joined.reserve(a.size() + b.size());
    joined.append(a);
    joined.append(b);
    return Make(joined);
}

void ScriptTextPool::BeginMarking() {
    std::fill(marks_.begin(), marks_.end(), 0);
}

void ScriptTextPool::Mark(const std::uint32_t word) {
    if ((word & ~kIndexMask) != kTag) return;
    const std::uint32_t index = word & kIndexMask;
    if (index < marks_.size()) marks_[index] = 1;
}

void ScriptTextPool::Sweep() {
    for (std::size_t index = pinned_; index < texts_.size(); ++index) {
        if (live_[index] == 0 || marks_[index] != 0) continue;
        totalBytes_ -= texts_[index].size();
        std::string().swap(texts_[index]);
        live_[index] = 0;
        free_.push_back(static_cast<std::uint32_t>(index));
        --unpinnedLive_;
    }
    nextCollection_ = std::max<std::size_t>(1024, unpinnedLive_ * 2);
}

void ScriptTextPool::Save(platform::objects::MemoryStream& stream) const {
    stream.WriteUInt32(kPoolVersion);
    stream.WriteUInt32(static_cast<std::uint32_t>(texts_.size()));
    for (std::size_t index = 0; index < texts_.size(); ++index) {
        stream.WriteUInt8(live_[index]);
        if (live_[index] == 0) continue;
        stream.WriteUInt32(static_cast<std::uint32_t>(texts_[index].size()));
        stream.WriteBytes(texts_[index].data(), static_cast<std::uint32_t>(texts_[index].size()));
    }
    stream.WriteUInt32(static_cast<std::uint32_t>(free_.size()));
    for (const std::uint32_t index : free_) stream.WriteUInt32(index);
    stream.WriteUInt32(static_cast<std::uint32_t>(nextCollection_));
}

bool ScriptTextPool::Load(platform::objects::MemoryStream& stream) {
    if (stream.ReadUInt32() != kPoolVersion) return false;
    const std::uint32_t count = stream.ReadUInt32();
    // Every entry takes at least its live byte.
    if (stream.Failed() || count < pinned_ || count > kMaxTexts || count > stream.Remaining()) return false;
    std::vector<std::string> texts(count);
    std::vector<std::uint8_t> live(count, 0);
    std::size_t totalBytes = 0;
    std::size_t unpinnedLive = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint8_t isLive = stream.ReadUInt8();
        if (stream.Failed() || isLive > 1 || (index < pinned_ && isLive == 0)) return false;
        live[index] = isLive;
        if (isLive == 0) continue;
        const std::uint32_t length = stream.ReadUInt32();
        if (stream.Failed() || length > kMaxTextLength || length > stream.Remaining()) return false;
        texts[index].resize(length);
        if (length != 0 && !stream.ReadBytes(texts[index].data(), length)) return false;
        totalBytes += length;
        if (totalBytes > kMaxTotalBytes) return false;
        if (index < pinned_) {
            if (texts[index] != texts_[index]) return false;
        } else {
            ++unpinnedLive;
        }
    }
    const std::uint32_t freeCount = stream.ReadUInt32();
    if (stream.Failed() || freeCount > count || freeCount > stream.Remaining() / 4) return false;
    std::vector<std::uint32_t> freeList(freeCount);
    std::vector<std::uint8_t> listed(count, 0);
    for (std::uint32_t& index : freeList) {
        index = stream.ReadUInt32();
        if (stream.Failed() || index < pinned_ || index >= count || live[index] != 0 || listed[index] != 0) {
            return false;
        }
        listed[index] = 1;
    }
    // Every dead entry is free, or a later text would never reuse it.
    for (std::uint32_t index = static_cast<std::uint32_t>(pinned_); index < count; ++index) {
        if (live[index] == 0 && listed[index] == 0) return false;
    }
    const std::uint32_t nextCollection = stream.ReadUInt32();
    if (stream.Failed()) return false;
    texts_ = std::move(texts);
    live_ = std::move(live);
    marks_.assign(count, 0);
    free_ = std::move(freeList);
    totalBytes_ = totalBytes;
    unpinnedLive_ = unpinnedLive;
    nextCollection_ = std::max<std::uint32_t>(1024, nextCollection);
    return true;
}

}  // namespace tessera
