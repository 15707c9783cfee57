/*
 * Checks the dump text character by character, since padding and rounding are part of the line
 * format. One test sends a heading and four items through a sink and then clears it. The other
 * calls RealToText directly with rounding, overwide and truncated values.
 */
#include "object/field_dump.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

TEST(FieldDump, ItemsPrintOneLineEachAndAreCounted) {
    DumpSink sink;
    sink.DumpText("Unit\n");
    DumpInt(sink, "flags", -3);
    DumpHandle(sink, "owner", ObjectHandle{4, 17});
    DumpRealMember(sink, "life", 1.5f);
    DumpVector3(sink, "range", 1.0f, -2.25f, 12345.678f);
    EXPECT_EQ(sink.Text(),
              "Unit\n"
              "flags: -3\n"
              "owner: handle 4 17\n"
              "life:      1.500\n"
              "range:      1.000     -2.250  12345.678\n");
    EXPECT_EQ(sink.ItemCount(), 4);
    sink.Clear();
    EXPECT_EQ(sink.ItemCount(), 0);
    EXPECT_TRUE(sink.Text().empty());
}

TEST(FieldDump, RealToTextPadsRoundsAndStaysInItsBuffer) {
    struct Case {
        Real value;
        int width, precision;
        const char* expected;
    };
    // The float nearest -0.0005 lies slightly beyond it, so it rounds away from zero to -0.001.
    // 1e12f is stored as 999999995904, whose 16 characters exceed the width of 10 and are kept
    // whole.
    const Case cases[] = {
        {0.0f, 10, 3, "     0.000"},
        {-0.0005f, 10, 3, "    -0.001"},
        {2.0f / 3.0f, 10, 3, "     0.667"},
        {1e12f, 10, 3, "999999995904.000"},
        {7.0f, 0, 0, "7"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        const std::size_t length = RealToText(c.value, c.width, c.precision, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(length, std::string(c.expected).size());
    }
    char small[4];
    EXPECT_EQ(RealToText(123456.0f, 10, 3, small, sizeof small), 3u);
    EXPECT_STREQ(small, "123");
}

}  // namespace
}  // namespace tessera
