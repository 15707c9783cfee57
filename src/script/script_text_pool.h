#pragma once
// The texts of one context. A text value is an id word: 0 is the empty text; the program's literals
// come next and stay for the context's life; texts made while running are collected once nothing
// holds them. The collector is told the precise roots (text globals and arrays) and scans every
// thread's stack words conservatively: a word that equals a live id keeps its text. Ids carry a tag
// in their top byte so that ordinary integers rarely look like one.
//
// A text holds at most kMaxTextLength bytes and all texts of a context together kMaxTotalBytes;
// beyond that Make answers kInvalid and the run that asked fails.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class ScriptTextPool {
  public:
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kInvalid = 0xFFFFFFFFu;
    static constexpr std::uint32_t kTag = 0x5E000000u;
    static constexpr std::uint32_t kIndexMask = 0x00FFFFFFu;
    static constexpr std::size_t kMaxTextLength = 65535;
    static constexpr std::size_t kMaxTotalBytes = 16u << 20;
    static constexpr std::size_t kMaxTexts = kIndexMask;

    static constexpr std::uint32_t LiteralId(const std::uint32_t literal) { return kTag | (literal + 1); }

    // Pins the program's literals.
    explicit ScriptTextPool(const std::vector<std::string>& literals);

    // The text of an id; any word that is no live id reads as the empty text.
    std::string_view Get(std::uint32_t id) const;
    bool IsLive(std::uint32_t id) const;
    // A new text's id, or kInvalid beyond the limits.
    std::uint32_t Make(std::string_view text);
    std::uint32_t Concatenate(std::uint32_t left, std::uint32_t right);

    // Collection, driven by the context: true when enough texts were made since the last one.
    bool WantsCollection() const { return unpinnedLive_ >= nextCollection_; }
    void BeginMarking();
    void Mark(std::uint32_t word);
    void Sweep();

    std::size_t LiveCount() const { return pinned_ + unpinnedLive_; }

    // Every live text with its id, so that loaded stacks keep their ids.
    void Save(platform::objects::MemoryStream& stream) const;
    // False (pool unchanged) when the stream's texts do not fit the limits or the literals differ.
    bool Load(platform::objects::MemoryStream& stream);

  private:
    std::vector<std::string> texts_;
    std::vector<std::uint8_t> live_;
    std::vector<std::uint8_t> marks_;
    std::vector<std::uint32_t> free_;
    std::size_t pinned_ = 0;
    std::size_t unpinnedLive_ = 0;
    std::size_t totalBytes_ = 0;
    std::size_t nextCollection_ = 1024;
};

}  // namespace tessera
