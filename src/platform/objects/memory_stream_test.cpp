/*
 * Checks the byte layout, the overrun state and the storage handling of MemoryStream by writing
 * values, comparing the raw bytes and reading them back. Each test builds its own streams; what
 * tests share is the per-tag memory counters, which two of them compare after an inner scope has
 * destroyed their streams. StreamBytes copies from Data() up to Length(), so it shows the contents
 * whatever the read position is. A zero result alone does not prove a failed read, so the overrun
 * tests also look at Failed() and the position. InlineBuffer replaces the three storage operations
 * and sends ordinary writes through them.
 */
#include "platform/objects/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/objects/memory_stream_test_support.h"
#include "platform/support/memory.h"

namespace tessera::platform::objects {
namespace {

using testing::StreamBytes;

// The 23 expected bytes are spelled out, so a writer and a reader that agree on a wrong byte order
// still fail. -2 is 0xFFFE and is stored as FE FF; 1.5f has the bits 0x3FC00000 and is stored as
// 00 00 C0 3F. The text carries its terminator, the raw bytes after it do not.
TEST(MemoryStreamTest, WritesLittleEndianInOrderAndReadsBack) {
    MemoryStream s;
    s.WriteUInt8(0xAB);
    s.WriteUInt16(0x1234);
    s.WriteInt16(-2);
    s.WriteUInt32(0xDEADBEEF);
    s.WriteInt32(-5);
    s.WriteFloat(1.5f);
    s.WriteText("hi");
    s.WriteBytes("xyz", 3);
    const std::vector<std::uint8_t> expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD,
                                                0xDE, 0xFB, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0,
                                                0x3F, 'h',  'i',  0,    'x',  'y',  'z'};
    EXPECT_EQ(StreamBytes(s), expected);

    // Writing has not moved the read position, so reading starts at byte 0 without a rewind. The
    // reads must repeat the widths of the writes in order: one wrong width shifts the values after
    // it.
    EXPECT_EQ(s.ReadUInt8(), 0xAB);
    EXPECT_EQ(s.ReadUInt16(), 0x1234);
    EXPECT_EQ(s.ReadInt16(), -2);
    EXPECT_EQ(s.ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(StreamReadInt(s), -5);
    EXPECT_EQ(s.ReadFloat(), 1.5f);
    char text[8];
    EXPECT_TRUE(s.ReadText(text, sizeof text));
    EXPECT_STREQ(text, "hi");
    char raw[3];
    EXPECT_TRUE(s.ReadBytes(raw, 3));
    EXPECT_EQ(std::memcmp(raw, "xyz", 3), 0);
    EXPECT_TRUE(s.AtEnd());
    EXPECT_FALSE(s.Failed());
}

TEST(MemoryStreamTest, FloatKeepsItsExactBits) {
    MemoryStream s;
    // Values that a detour through text or arithmetic could change: a zero with its sign bit set,
    // the smallest denormal, the largest finite float and a fraction with no exact binary form.
    const float values[] = {-0.0f, 1e-45f, 3.4028235e38f, 0.1f};
    for (const float v : values) s.WriteFloat(v);
    for (const float v : values) {
        const float back = s.ReadFloat();
        // Compares bits, because == would accept +0.0f in place of -0.0f.
        EXPECT_EQ(std::memcmp(&back, &v, 4), 0);
    }
}

// Every reader, over every length that is one or more bytes short, must report the overrun, give a
// zero value, and put the read position one past the data.
struct Reader {
    const char* name;
    std::uint32_t size;
    // True when the short read gave its failure result: a zero value, or false from the readers
    // that return a bool.
    std::function<bool(MemoryStream&)> readGivesZero;
};

TEST(MemoryStreamTest, EveryShortReadOverrunsAndYieldsZero) {
    const std::vector<Reader> readers = {
        {"u8", 1, [](MemoryStream& s) { return s.ReadUInt8() == 0; }},
        {"u16", 2, [](MemoryStream& s) { return s.ReadUInt16() == 0; }},
        {"i16", 2, [](MemoryStream& s) { return s.ReadInt16() == 0; }},
        {"u32", 4, [](MemoryStream& s) { return s.ReadUInt32() == 0; }},
        {"i32", 4, [](MemoryStream& s) { return s.ReadInt32() == 0; }},
        {"float", 4, [](MemoryStream& s) { return s.ReadFloat() == 0.0f; }},
        {"bytes6", 6,
         [](MemoryStream& s) {
             std::uint8_t out[6];
             // The non-zero fill shows that ReadBytes itself cleared the buffer; without it,
             // leftover zeros on the stack could pass.
             std::memset(out, 0x55, sizeof out);
             const bool ok = s.ReadBytes(out, sizeof out);
             return !ok && std::all_of(out, out + 6, [](std::uint8_t b) { return b == 0; });
         }},
        // "abcde" and its terminator; any cut loses the terminator.
        {"text", 6,
         [](MemoryStream& s) {
             char out[16];
             return !s.ReadText(out, sizeof out);
         }},
    };
    // At most five of these bytes are used, since cut stays below the largest reader size of 6.
    // Those five are non-zero, so a reader that builds a value from a partial read does not come
    // out as zero.
    const std::uint8_t source[] = {'a', 'b', 'c', 'd', 'e', 0, 0xFF, 0xFF};
    for (const Reader& reader : readers) {
        // For u32 with prefix 2 and cut 3 the data is 11 11 'a' 'b' 'c': length 5, position 2,
        // three bytes left where four are needed, so the position must end at 6. Prefix 0 with cut
        // 0 covers the empty stream.
        for (std::uint32_t prefix = 0; prefix <= 3; ++prefix) {
            for (std::uint32_t cut = 0; cut < reader.size; ++cut) {
                SCOPED_TRACE(std::string(reader.name) + " prefix " + std::to_string(prefix) + " cut " +
                             std::to_string(cut));
                // prefix bytes already read, then cut of the reader's bytes left.
                std::vector<std::uint8_t> data(prefix, 0x11);
                data.insert(data.end(), source, source + cut);
                MemoryStream s(data.data(), static_cast<std::uint32_t>(data.size()));
                for (std::uint32_t i = 0; i < prefix; ++i) ASSERT_EQ(s.ReadUInt8(), 0x11);
                EXPECT_TRUE(reader.readGivesZero(s));
                EXPECT_TRUE(s.Failed());
                EXPECT_TRUE(s.Overrun());
                EXPECT_EQ(s.Position(), s.Length() + 1);
            }
        }
    }
}

TEST(MemoryStreamTest, AfterAnOverrunEveryReadFailsEvenWhenBytesWouldFit) {
    const std::uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8};
    MemoryStream s(data, 3);        // only 3 of them belong to the stream
    EXPECT_EQ(s.ReadUInt32(), 0u);  // would read data[3] if unchecked
    ASSERT_TRUE(s.Failed());
    // One past the length of 3, not the 4 bytes asked for added to the start; a failed read of
    // another size would land on the same position.
    EXPECT_EQ(s.Position(), 4u);
    EXPECT_EQ(s.ReadUInt8(), 0);
    EXPECT_EQ(s.ReadUInt16(), 0);
    char text[4] = "zz";
    EXPECT_FALSE(s.ReadText(text, sizeof text));
    EXPECT_STREQ(text, "");
    // The failed reads in between must not move the position, or it could drift away from the
    // overrun mark.
    EXPECT_EQ(s.Position(), 4u);
}

TEST(MemoryStreamTest, MarkFailedStopsLaterReads) {
    MemoryStream s;
    s.WriteUInt32(7);
    s.WriteUInt32(8);
    EXPECT_EQ(s.ReadUInt32(), 7u);
    s.MarkFailed();  // a loader refusing a count
    EXPECT_EQ(s.Position(), s.Length() + 1);
    // The 8 written above is still there in full, so this zero comes from the failed state and not
    // from a lack of data.
    EXPECT_EQ(s.ReadUInt32(), 0u);
    EXPECT_TRUE(s.Failed());
}

TEST(MemoryStreamTest, ExactReadToTheEndIsNoOverrun) {
    MemoryStream s;
    s.WriteUInt16(9);
    EXPECT_EQ(s.ReadUInt16(), 9);
    EXPECT_FALSE(s.Failed());
    // Position and length are both 2 here. Failure starts when the position is greater than the
    // length, so standing exactly at the end is still a good state.
    EXPECT_TRUE(s.ReadBytes(nullptr, 0));  // nothing asked, nothing wrong
    EXPECT_FALSE(s.Failed());
    EXPECT_EQ(s.ReadUInt8(), 0);
    EXPECT_TRUE(s.Failed());
}

TEST(MemoryStreamTest, ZeroRunsAreWrittenAndSkippedAsSingleWords) {
    MemoryStream stream;
    stream.WriteUInt32(7);
    // 40 zero words, which the two skips below must divide as 17 + 23.
    stream.WriteZeroBytes(4 * 40);
    stream.WriteUInt32(9);
    stream.WriteZeroBytes(0);
    stream.WriteZeroBytes(6);  // one zero word and two bytes
    ASSERT_EQ(stream.Length(), 4u + 160u + 4u + 6u);
    MemoryStream in(stream.Data(), stream.Length());
    EXPECT_EQ(in.SkipZeroWords(10), 0u);  // the first word is not zero
    EXPECT_EQ(in.ReadUInt32(), 7u);
    EXPECT_EQ(in.SkipZeroWords(17), 17u);   // at most as many as asked
    EXPECT_EQ(in.SkipZeroWords(100), 23u);  // up to the next other word
    EXPECT_EQ(in.Position(), 4u + 160u);
    EXPECT_EQ(in.ReadUInt32(), 9u);
    EXPECT_EQ(in.SkipZeroWords(100), 1u);  // the two bytes left are no word
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 2u);
    // The two bytes left are zeros too, so the value says nothing by itself; the Failed() check
    // after it shows that the short word was refused.
    EXPECT_EQ(in.ReadUInt32(), 0u);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.SkipZeroWords(100), 0u);  // nothing once failed
}

// Follows the way a saver handles counts: remember Length(), write a placeholder, write the items,
// then patch. Here outer is 0 and inner is 5, so the 16-bit patch also lands on an odd offset. The
// values between and after the two counts must come back unchanged.
TEST(MemoryStreamTest, PatchOverwritesCountsWrittenEarlierIncludingNestedOnes) {
    MemoryStream s;
    const std::uint32_t outer = s.Length();
    s.WriteUInt32(0);
    s.WriteUInt8(0xEE);
    const std::uint32_t inner = s.Length();
    s.WriteUInt16(0);
    s.WriteUInt32(0x01020304);
    EXPECT_TRUE(s.PatchUInt16(inner, 0xBEEF));
    EXPECT_TRUE(StreamPatchUInt32(s, outer, 2));
    EXPECT_EQ(s.ReadUInt32(), 2u);
    EXPECT_EQ(s.ReadUInt8(), 0xEE);
    EXPECT_EQ(s.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(s.ReadUInt32(), 0x01020304u);
}

// The stream holds 5 bytes, so a 4-byte patch fits at offsets 0 and 1 and a 2-byte patch up to
// offset 3.
TEST(MemoryStreamTest, PatchOutsideTheWrittenBytesIsRefused) {
    MemoryStream s;
    s.WriteUInt32(0x11111111);
    s.WriteUInt8(0x22);
    const std::vector<std::uint8_t> before = StreamBytes(s);
    EXPECT_FALSE(s.PatchUInt32(2, 0));           // straddles the end
    // In 32 bits 0xFFFFFFFE + 4 is 2, which a plain "end <= length" test would take for a place
    // inside the 5 bytes.
    EXPECT_FALSE(s.PatchUInt32(0xFFFFFFFE, 0));  // offset + 4 wraps around
    EXPECT_FALSE(s.PatchUInt16(4, 0));
    EXPECT_TRUE(s.PatchUInt32(1, 0xAABBCCDD));  // the last 4 bytes exactly
    EXPECT_EQ(StreamBytes(s), (std::vector<std::uint8_t>{0x11, 0xDD, 0xCC, 0xBB, 0xAA}));
    EXPECT_NE(StreamBytes(s), before);
}

TEST(MemoryStreamTest, TextReaderStoresAtMostTheBufferAndConsumesTheWholeText) {
    struct Case {
        std::uint32_t bufferSize;
        const char* stored;
    };
    // "abcde" takes 6 bytes with its terminator. Size 6 is the exact fit, 5 must drop the 'e' to
    // keep room for the terminator, and 1 has room for the terminator alone.
    const Case cases[] = {{1, ""}, {2, "a"}, {5, "abcd"}, {6, "abcde"}, {7, "abcde"}, {64, "abcde"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bufferSize);
        MemoryStream s;
        s.WriteText("abcde");
        s.WriteUInt32(0xCAFEF00D);
        std::vector<char> buffer(c.bufferSize + 4, '#');  // guard bytes after the stated size
        EXPECT_TRUE(s.ReadText(buffer.data(), c.bufferSize));
        EXPECT_STREQ(buffer.data(), c.stored);
        for (std::uint32_t i = c.bufferSize; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '#') << "wrote past the buffer";
        // A reader that stopped after the stored characters would leave the rest of the text to be
        // read as part of this word.
        EXPECT_EQ(s.ReadUInt32(), 0xCAFEF00Du) << "the next value must stay aligned";
    }
}

TEST(MemoryStreamTest, TextReaderWithNoBufferRoomWritesNothing) {
    MemoryStream s;
    s.WriteText("abc");
    s.WriteUInt8(9);
    char guard = '#';
    // With size 0 not even a terminator may be stored, yet the 4 bytes of the text are still
    // consumed, as the 9 read below shows.
    EXPECT_TRUE(s.ReadText(&guard, 0));
    EXPECT_EQ(guard, '#');
    EXPECT_EQ(s.ReadUInt8(), 9);
}

// Unlike a short fixed-size read, which yields zeros, this one leaves the characters it found in
// the buffer, terminated. The return value is therefore what tells a cut text from a whole one.
TEST(MemoryStreamTest, TextWithoutTerminatorFailsAndKeepsTheCutText) {
    const char data[] = {'a', 'b', 'c'};
    MemoryStream s(data, sizeof data);
    char out[8];
    EXPECT_FALSE(s.ReadText(out, sizeof out));
    EXPECT_STREQ(out, "abc");
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.Position(), 4u);
}

TEST(MemoryStreamTest, BorrowedBufferIsReadInPlaceAndCopiedOnFirstWrite) {
    const std::uint8_t file[] = {4, 0, 0, 0, 9};
    MemoryStream s(file, sizeof file);
    EXPECT_EQ(s.Data(), file);
    EXPECT_EQ(s.Capacity(), MemoryStream::kNoStorage);
    EXPECT_EQ(s.ReadUInt32(), 4u);
    // Offset 0 lies well inside the 5 bytes; the refusal comes from the storage being borrowed.
    // The write that follows gives the stream a block of its own.
    EXPECT_FALSE(s.PatchUInt32(0, 1)) << "borrowed bytes are never written";
    EXPECT_TRUE(s.WriteUInt8(7));
    EXPECT_NE(s.Data(), file);
    EXPECT_EQ(StreamBytes(s), (std::vector<std::uint8_t>{4, 0, 0, 0, 9, 7}));
    EXPECT_EQ(file[0], 4);
    EXPECT_EQ(s.Position(), 4u) << "the read state survives the copy";
    EXPECT_EQ(s.ReadUInt8(), 9);
}

// Append passes the stream's own data pointer as the source. With the block full, making room for
// 64 more bytes can move it, and a copy that went on reading through the old pointer would read
// released memory.
TEST(MemoryStreamTest, AppendOfItselfCopiesWhatWasThereBeforeGrowing) {
    MemoryStream s;
    for (std::uint8_t i = 0; i < 64; ++i) s.WriteUInt8(i);  // exactly the first capacity
    ASSERT_TRUE(s.Append(s));
    ASSERT_EQ(s.Length(), 128u);
    for (std::uint32_t i = 0; i < 128; ++i) ASSERT_EQ(s.Data()[i], i % 64) << i;
}

TEST(MemoryStreamTest, TakeDataHandsOutOwnedBytesOrLends) {
    // Taken before any stream of this test exists, so blocks that belong to others under the same
    // tag cancel out in the final comparison.
    const support::MemTagCounts before = support::GetMemTagCounts("MemoryStream");
    {
        MemoryStream s;
        s.WriteUInt32(0x01020304);
        std::uint8_t* lent = nullptr;
        std::uint32_t length = 0;
        s.TakeData(&lent, &length, false);
        EXPECT_EQ(lent, s.Data());
        EXPECT_EQ(length, 4u);

        std::uint8_t* owned = nullptr;
        s.TakeData(&owned, &length, true);
        // The same address as the lent pointer: ownership moves with the block and no copy is
        // made. The stream must forget the block, or its destructor would free it a second time.
        EXPECT_EQ(owned, lent);
        EXPECT_EQ(length, 4u);
        EXPECT_EQ(s.Length(), 0u);
        EXPECT_EQ(s.Data(), nullptr);
        support::MemFree(owned);

        const std::uint8_t file[] = {1, 2};
        MemoryStream borrowed(file, 2);
        borrowed.TakeData(&owned, &length, true);
        ASSERT_NE(owned, file) << "borrowed bytes are copied before they are handed over";
        EXPECT_EQ(owned[1], 2);
        support::MemFree(owned);
    }
    EXPECT_EQ(support::GetMemTagCounts("MemoryStream").liveBlocks, before.liveBlocks);
}

// A buffer with inline storage, built the way a message buffer is: attach puts the stream on the
// inline bytes; growth moves to a heap block of exactly the size needed; release frees only heap.
class InlineBuffer : public MemoryStream {
  public:
    static constexpr std::uint32_t kInline = 16;
    // Attach must be called here and not left to the base constructor, where a virtual call would
    // still reach the base version of AttachStorage.
    InlineBuffer() { Attach(); }
    // Storage has to go before the base destructor runs, because by then virtual calls no longer
    // reach ReleaseStorage of this class, which knows that inline bytes must not be freed.
    ~InlineBuffer() override { ReleaseBuffer(); }
    bool OnInline() const { return Data() == inline_; }
    // Counts successful growths; it stays 0 as long as the inline bytes are enough.
    int allocations = 0;

  protected:
    void AttachStorage(std::uint8_t*& data, std::uint32_t&, std::uint32_t& capacity) override {
        data = inline_;
        capacity = kInline;
    }
    void ReleaseStorage(std::uint8_t*& data, std::uint32_t&, std::uint32_t& capacity) override {
        // The inline bytes are part of the object and never came from MemAlloc.
        if (data != inline_) support::MemFree(data, "InlineBuffer", 0);
        data = nullptr;
        capacity = 0;
    }
    bool GrowStorage(std::uint32_t currentLength, std::uint32_t extra, std::uint8_t*& data,
                     std::uint32_t& length, std::uint32_t& capacity, const char*, int) override {
        const std::uint32_t size = currentLength + extra;
        // kNoStorage is the largest 32-bit value, so without the first test it would pass for
        // unlimited room.
        if (capacity != kNoStorage && capacity >= size) return true;
        if (data == inline_) {
            auto* heap = static_cast<std::uint8_t*>(support::MemAlloc(size, "InlineBuffer", 0));
            // Returns before data or capacity change, so the stream still describes its old
            // storage after a failure.
            if (!heap) return false;
            // Inline bytes cannot be handed to MemRealloc, so the first move allocates a block and
            // copies; later growth takes the other branch.
            std::memcpy(heap, data, std::min(length, capacity));
            data = heap;
        } else {
            void* grown = support::MemRealloc(data, size, "InlineBuffer", 0);
            if (!grown) return false;
            data = static_cast<std::uint8_t*>(grown);
        }
        ++allocations;
        capacity = size;
        return true;
    }

  private:
    std::uint8_t inline_[kInline];
};

TEST(MemoryStreamTest, DerivedStorageKeepsSmallWritesInlineAndMovesExactly) {
    {
        InlineBuffer b;
        // Sixteen bytes fill the inline storage exactly; the next one asks for 16 + 1 and must
        // give a capacity of 17, where the base stream would double.
        for (std::uint8_t i = 0; i < 16; ++i) b.WriteUInt8(i);
        EXPECT_TRUE(b.OnInline());
        EXPECT_EQ(b.allocations, 0);
        b.WriteUInt8(16);
        EXPECT_FALSE(b.OnInline());
        EXPECT_EQ(b.Capacity(), 17u);
        EXPECT_EQ(b.allocations, 1);
        for (std::uint32_t i = 0; i < 17; ++i) EXPECT_EQ(b.Data()[i], i);
    }
    // Checked outside the scope, after the destructor of b has run.
    EXPECT_EQ(support::GetMemTagCounts("InlineBuffer").liveBlocks, 0u)
        << "the heap block is released by the buffer";
}

}  // namespace
}  // namespace tessera::platform::objects
