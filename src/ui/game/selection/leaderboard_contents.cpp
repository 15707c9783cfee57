/*
 * Turns scoreboard rows into a compact byte block and back. Saving appends to the caller's buffer:
 * it holds a place for the size, writes the count and the rows, then fills the size in. Loading
 * checks the size against the input and reads the rows through a bounded reader into a separate
 * list. They are handed over only when the block is used up exactly, so a failure leaves the
 * caller's rows alone.
 */
#include "ui/game/selection/leaderboard_contents.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tessera {
namespace {

template <typename T>
void Put(std::vector<std::uint8_t>& out, const T value) {
    // Lowest byte first, whatever the machine's own order: 0x1234 as a two-byte value goes out as
    // 34, 12.
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PatchU32(std::vector<std::uint8_t>& out, const std::size_t at, const std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads little-endian numbers and texts, never past its end.
class Reader {
  public:
    explicit Reader(const std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& value) {
        // The position never passes the end, so this subtraction cannot wrap below zero.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::uint64_t read = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            read |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        value = static_cast<T>(read);
        at_ += sizeof(T);
        return true;
    }
    bool GetText(std::string& text, const std::size_t most) {
        const auto* const start = bytes_.data() + at_;
        const auto* const end = bytes_.data() + bytes_.size();
        const auto* const zero = std::find(start, end, std::uint8_t{0});
        if (zero == end) return false;
        const auto length = static_cast<std::size_t>(zero - start);
        text.assign(reinterpret_cast<const char*>(start), std::min(length, most));
        // The position moves past the full text and its zero even when the copy was cut, so the
        // next field is read from the right place.
        at_ += length + 1;
        return true;
    }
    std::size_t at() const { return at_; }
    std::size_t left() const { return bytes_.size() - at_; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Label terminator, value, three flags, player and two colours.
constexpr std::size_t kSmallestRow = 1 + 4 + 3 + 2 + 8;

}  // namespace

void SaveLeaderboard(const std::vector<LeaderboardItem>& items, std::vector<std::uint8_t>& out) {
    // An offset and not a pointer, as the appends below may move the buffer. It need not be 0: the
    // buffer may already hold other data.
    const std::size_t sizeAt = out.size();
    Put<std::uint32_t>(out, 0);
    const std::size_t count = std::min<std::size_t>(items.size(), std::numeric_limits<std::uint16_t>::max());
    Put<std::uint16_t>(out, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const LeaderboardItem& item = items[i];
        // A label holds no zero byte of its own: the form ends it at its first.
        const std::size_t length =
            std::min(std::strlen(item.label.c_str()), LeaderboardItem::kMaxLabelLength);
        out.insert(out.end(), item.label.begin(), item.label.begin() + static_cast<std::ptrdiff_t>(length));
        out.push_back(0);
        Put<std::uint32_t>(out, static_cast<std::uint32_t>(item.value));
        out.push_back(item.labelShown ? 1 : 0);
        out.push_back(item.valueShown ? 1 : 0);
        out.push_back(item.iconShown ? 1 : 0);
        Put<std::uint16_t>(out, item.player);
        Put<std::uint32_t>(out, item.labelColour);
        Put<std::uint32_t>(out, item.valueColour);
    }
    // The size leaves out its own 4 bytes: an empty board appends 6 and stores 2.
    PatchU32(out, sizeAt, static_cast<std::uint32_t>(out.size() - sizeAt - 4));
}

std::size_t LoadLeaderboard(const std::span<const std::uint8_t> bytes, std::vector<LeaderboardItem>& items) {
    Reader head(bytes);
    std::uint32_t size = 0;
    // A block of at least 2 bytes has room for the count, which is why reading the count below
    // needs no test.
    if (!head.Get(size) || size < 2 || size > head.left()) return 0;
    Reader block(bytes.subspan(4, size));
    std::uint16_t count = 0;
    block.Get(count);
    // A row takes at least 18 bytes, so a count of 3 needs 54. This turns down an impossible count
    // before reserve asks for memory to match it.
    if (static_cast<std::size_t>(count) * kSmallestRow > block.left()) return 0;
    std::vector<LeaderboardItem> read;
    read.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        LeaderboardItem item;
        std::uint32_t value = 0;
        std::uint8_t shown[3] = {};
        if (!block.GetText(item.label, LeaderboardItem::kMaxLabelLength) || !block.Get(value) ||
            !block.Get(shown[0]) || !block.Get(shown[1]) || !block.Get(shown[2]) || !block.Get(item.player) ||
            !block.Get(item.labelColour) || !block.Get(item.valueColour)) {
            return 0;
        }
        item.value = static_cast<std::int32_t>(value);
        item.labelShown = shown[0] != 0;
        item.valueShown = shown[1] != 0;
        item.iconShown = shown[2] != 0;
        read.push_back(std::move(item));
    }
    if (block.left() != 0) return 0;
    items.insert(items.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return 4 + static_cast<std::size_t>(size);
}

}  // namespace tessera
