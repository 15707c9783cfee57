/*
 * Checks where a message buffer keeps its bytes as they grow, are handed over or are dropped. Live
 * block counts under the buffer's memory tag show when it allocates and frees, block sizes show
 * that growth is exact, and a computed byte pattern shows that the contents survive a move. The
 * direct message test installs a counting preparation in the port and takes it back before its
 * end, so that the default applies again.
 */
#include "object/message_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/support/memory.h"

namespace tessera {
namespace {

namespace support = platform::support;

// Tests compare this with a count taken beforehand, so blocks already live under the tag do not
// matter.
std::size_t LiveBufferBlocks() {
    return support::GetMemTagCounts(MessageBuffer::kMemoryTag).liveBlocks;
}

// Byte i is i * 13 + 1 modulo 256: 1, 14, 27 and so on. As 13 is odd, the values repeat after 256
// bytes and not sooner, so a shift by fewer bytes shows up in HoldsPattern.
void WritePattern(MessageBuffer& buffer, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i)
        ASSERT_TRUE(buffer.WriteUInt8(static_cast<std::uint8_t>(i * 13 + 1)));
}

bool HoldsPattern(const std::uint8_t* data, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        if (data[i] != static_cast<std::uint8_t>(i * 13 + 1)) return false;
    }
    return true;
}

TEST(MessageBuffer, StartsEmptyOnItsInlineStorage) {
    MessageBuffer buffer;
    EXPECT_TRUE(buffer.UsesInlineStorage());
    EXPECT_EQ(buffer.Length(), 0u);
    EXPECT_EQ(buffer.Capacity(), MessageBuffer::kInlineCapacity);
    EXPECT_EQ(buffer.Position(), 0u);
    EXPECT_EQ(buffer.Mark(), -1);
}

TEST(MessageBuffer, StaysInlineUpTo1460BytesThenGrowsExactly) {
    const std::size_t before = LiveBufferBlocks();
    {
        MessageBuffer buffer;
        WritePattern(buffer, MessageBuffer::kInlineCapacity);
        EXPECT_TRUE(buffer.UsesInlineStorage());
        EXPECT_EQ(LiveBufferBlocks(), before) << "a message that fits never allocates";

        // Byte 1460 continues the pattern, so HoldsPattern can check 1461 bytes in one go.
        ASSERT_TRUE(buffer.WriteUInt8(static_cast<std::uint8_t>(1460 * 13 + 1)));
        EXPECT_FALSE(buffer.UsesInlineStorage());
        EXPECT_EQ(buffer.Capacity(), 1461u);
        EXPECT_EQ(support::MemBlockSize(buffer.Data()), 1461u);
        EXPECT_EQ(LiveBufferBlocks(), before + 1);
        EXPECT_TRUE(HoldsPattern(buffer.Data(), 1461)) << "the earlier bytes moved along";

        // Later growth is exact too, not doubling.
        ASSERT_TRUE(buffer.WriteUInt32(0x11223344));
        EXPECT_EQ(buffer.Capacity(), 1465u);
        EXPECT_EQ(support::MemBlockSize(buffer.Data()), 1465u);
        EXPECT_TRUE(HoldsPattern(buffer.Data(), 1461));
        EXPECT_EQ(LiveBufferBlocks(), before + 1);

        // It reads back like any stream.
        EXPECT_EQ(buffer.ReadUInt8(), 1);
    }
    EXPECT_EQ(LiveBufferBlocks(), before) << "the heap block is the buffer's to free";
}

TEST(MessageBuffer, OneLargeWriteMovesToABlockOfExactlyItsSize) {
    std::vector<std::uint8_t> bytes(1500, 0x77);
    MessageBuffer buffer;
    WritePattern(buffer, 10);
    ASSERT_TRUE(buffer.WriteBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    // 10 pattern bytes plus 1500, so the last one sits at index 1509.
    EXPECT_EQ(buffer.Capacity(), 1510u);
    EXPECT_TRUE(HoldsPattern(buffer.Data(), 10));
    EXPECT_EQ(buffer.Data()[1509], 0x77);
}

TEST(MessageBuffer, TakeDataAlwaysHandsOverABlockTheCallerOwns) {
    struct Case {
        const char* name;
        std::uint32_t written;
    };
    // 40 bytes stay inline and must be copied; 1600 exceed 1460 and already sit in a heap block.
    for (const Case c : {Case{"inline", 40}, Case{"heap", 1600}}) {
        SCOPED_TRACE(c.name);
        MessageBuffer buffer;
        WritePattern(buffer, c.written);
        // Noted before the hand-over, to tell a copied block from the same one passed on.
        const std::uint8_t* const held = buffer.Data();
        std::uint8_t* data = nullptr;
        std::uint32_t length = 0;
        buffer.TakeData(&data, &length, true);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(length, c.written);
        EXPECT_TRUE(HoldsPattern(data, c.written));
        EXPECT_EQ(support::MemBlockSize(data), c.written);
        if (c.written <= MessageBuffer::kInlineCapacity) {
            EXPECT_NE(data, held) << "never the inline storage";
        } else {
            EXPECT_EQ(data, held) << "a heap block is handed over, not copied";
        }
        // The buffer is empty on its inline storage again and can be used once more.
        EXPECT_EQ(buffer.Length(), 0u);
        EXPECT_TRUE(buffer.UsesInlineStorage());
        EXPECT_TRUE(buffer.WriteUInt8(9));
        support::MemFree(data);
    }
}

TEST(MessageBuffer, TakeDataOfAnEmptyBufferGivesNullAndAllocatesNothing) {
    const std::size_t before = LiveBufferBlocks();
    MessageBuffer buffer;
    // Both outputs start with values the call must overwrite: a non-null pointer and 99.
    std::uint8_t* data = reinterpret_cast<std::uint8_t*>(&buffer);
    std::uint32_t length = 99;
    buffer.TakeData(&data, &length, true);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(LiveBufferBlocks(), before);
    // Null outputs are allowed.
    buffer.TakeData(nullptr, nullptr, true);
}

TEST(MessageBuffer, TakeDataWithoutOwnershipIsAView) {
    MessageBuffer buffer;
    WritePattern(buffer, 5);
    std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    buffer.TakeData(&data, &length, false);
    EXPECT_EQ(data, buffer.Data());
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(buffer.Length(), 5u);
}

// Counts its calls and writes one byte, so the buffer's length shows whether a preparation landed
// in an empty buffer.
struct CountingPreparation final : DirectMessagePreparation {
    void Prepare(MessageBuffer& buffer) override {
        ++prepared;
        // The session's preparation may write its own header.
        buffer.WriteUInt8(0xD1);
    }
    int prepared = 0;
};

TEST(DirectMessageBuffer, IsPreparedWhenMadeAndOnEachReset) {
    CountingPreparation preparation;
    DirectMessagePreparationPort::Install(preparation);
    const std::size_t before = LiveBufferBlocks();
    {
        DirectMessageBuffer buffer;
        EXPECT_EQ(preparation.prepared, 1);
        EXPECT_EQ(buffer.Length(), 1u);
        // With the prepared byte this makes 2001 bytes, past the inline 1460, so there is a heap
        // block for Reset to free.
        WritePattern(buffer, 2000);
        // Moves the read position off 0, so that the position check after Reset has something to
        // show.
        buffer.ReadUInt8();
        EXPECT_EQ(LiveBufferBlocks(), before + 1);
        buffer.Reset();
        EXPECT_EQ(preparation.prepared, 2);
        EXPECT_EQ(LiveBufferBlocks(), before) << "reset gives the block back";
        EXPECT_TRUE(buffer.UsesInlineStorage());
        EXPECT_EQ(buffer.Length(), 1u) << "only the new preparation's byte";
        EXPECT_EQ(buffer.Position(), 0u);
        EXPECT_EQ(buffer.Mark(), -1);
    }
    // Taken back before preparation goes out of scope; the buffer made next gets the default,
    // which writes nothing.
    DirectMessagePreparationPort::TakeBack();
    DirectMessageBuffer plain;
    EXPECT_EQ(plain.Length(), 0u);
}

}  // namespace
}  // namespace tessera
