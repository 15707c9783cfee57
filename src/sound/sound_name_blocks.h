#pragma once
// Names and file paths of sound definitions, packed into 8 KB blocks: one allocation per block,
// none per name; a stored text never moves and lives until the store is cleared.

#include <cstddef>
#include <memory>
#include <vector>

namespace tessera {

class SoundNameBlocks {
  public:
    static constexpr std::size_t kBlockSize = 8192;
    // The first four bytes of a block once held its link; texts start after them.
    static constexpr std::size_t kFirstOffset = 4;
    // The longest text that fits a fresh block: 4 + n + 1 must not exceed 8191.
    static constexpr std::size_t kMaxTextLength = kBlockSize - 1 - kFirstOffset - 1;

    // The stored copy, or null when the text is longer than kMaxTextLength.
    const char* Store(const char* text);
    void Clear();
    std::size_t BlockCount() const { return blocks_.size(); }
    std::size_t TextCount() const { return texts_; }
    std::size_t UsedInLastBlock() const { return used_; }

  private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t texts_ = 0;
};

}  // namespace tessera
