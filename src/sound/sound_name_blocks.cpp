/*
 * Copies texts one after another into the last block and opens a new block when the next text does
 * not fit.
 */
#include "sound/sound_name_blocks.h"

#include <cstring>

namespace tessera {

const char* SoundNameBlocks::Store(const char* text) {
    if (text == nullptr) text = "";
    const std::size_t length = std::strlen(text);
    if (length > kMaxTextLength) return nullptr;
    // The terminator counts too, and the block's last byte stays unused. The rest of a full block
    // is not revisited.
    if (blocks_.empty() || used_ + length + 1 > kBlockSize - 1) {
        blocks_.push_back(std::make_unique<char[]>(kBlockSize));
        used_ = kFirstOffset;
    }
    char* const place = blocks_.back().get() + used_;
    std::memcpy(place, text, length + 1);
    used_ += length + 1;
    ++texts_;
    return place;
}

void SoundNameBlocks::Clear() {
    blocks_.clear();
    used_ = 0;
    texts_ = 0;
}

}  // namespace tessera
