/*
 * Checks the parsing of subtitle times and lines, and the redraw answers of SubtitleTrack, on
 * short texts written in the tests.
 */
#include "gfx/movie/movie_subtitles.h"

#include <gtest/gtest.h>

namespace tessera::movie {
namespace {

TEST(MovieSubtitlesTest, TimesReadFourDigitPairsWhateverTheSeparators) {
    struct Case {
        const char* text;
        float seconds;
    };
    const Case cases[] = {
        {"00:00:01:50", 1.5f}, {"00:00:03:00", 3.0f}, {"01-02-03.04", 3723.04f},
        {"00:00:0x:00", -1.0f}, {"00:00:01", -1.0f}, {"", -1.0f},
    };
    // The tolerance covers the rounding of float: 3723.04 has no exact float value.
    for (const Case& c : cases) EXPECT_NEAR(ParseSubtitleTime(c.text), c.seconds, 1e-3f) << c.text;
}

TEST(MovieSubtitlesTest, ALineShowsItsTextFromItsStartUntilItsEnd) {
    SubtitleTrack track(ParseSubtitles("00:00:01:50 00:00:03:00 Over the hills\n"));
    struct Step {
        double position;
        bool redraw;
        std::size_t shown;
    };
    // The start belongs to the entry and the end does not: it shows at 1.5 and is gone at 3.0.
    // That step still asks for a redraw, because the old text has to be wiped from the picture.
    const Step steps[] = {{1.4, false, 0}, {1.5, true, 1}, {2.9, false, 1}, {3.0, true, 0}, {3.1, false, 0}};
    for (const Step& step : steps) {
        EXPECT_EQ(track.Update(step.position), step.redraw) << step.position;
        EXPECT_EQ(track.Shown().size(), step.shown) << step.position;
    }
}

TEST(MovieSubtitlesTest, BreaksAndCarriageReturnsMakeOneEntryPerLineWithTheSameTimes) {
    const auto entries = ParseSubtitles(
        "00:00:00:20\t \t00:00:01:20  First[n]   second\rthird\r\n"
        "not a subtitle line\n"
        "00:00:01:00 00:00:01:90 \xC3\xA9t\xC3\xA9 \xFF\n");
    // The first line gives three entries, split at "[n]" and at the inner carriage return, the
    // second gives none and the last gives one.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, U"First");
    EXPECT_EQ(entries[1].text, U"second");
    EXPECT_EQ(entries[2].text, U"third");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(entries[i].start, 0.2f);
        EXPECT_FLOAT_EQ(entries[i].end, 1.2f);
    }
    // UTF-8 decodes; a stray byte stands as the replacement character.
    EXPECT_EQ(entries[3].text, U"\u00E9t\u00E9 \uFFFD");
    // An overlong carriage return or a surrogate is no character either.
    const auto odd = ParseSubtitles("00:00:00:00 00:00:01:00 a\xC0\x8D" "b\xED\xA0\x80" "c\n");
    // The literal is in pieces because a hex escape takes in every hex digit after it; joined up,
    // the letter b would become part of the escape before it.
    ASSERT_EQ(odd.size(), 1u);
    // Each rejected byte gets a replacement character of its own: two for C0 8D, three for ED A0
    // 80.
    EXPECT_EQ(odd[0].text, U"a\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFDc");
}

TEST(MovieSubtitlesTest, TheFirstShownEntryChangingRedrawsAndOverlapsShowInFileOrder) {
    SubtitleTrack track(ParseSubtitles("00:00:00:00 00:00:02:00 one\n00:00:01:00 00:00:03:00 two\n"));
    EXPECT_TRUE(track.Update(0.5));
    EXPECT_EQ(track.FirstShown(), 0);
    // A second entry joining under the first keeps the first: no redraw asked by the rule.
    EXPECT_FALSE(track.Update(1.5));
    ASSERT_EQ(track.Shown().size(), 2u);
    EXPECT_EQ(track.Shown()[0]->text, U"one");
    EXPECT_EQ(track.Shown()[1]->text, U"two");
    // At 2.5 the first entry has ended, so the first shown index moves from 0 to 1 and a redraw is
    // due.
    EXPECT_TRUE(track.Update(2.5));
    EXPECT_EQ(track.FirstShown(), 1);
}

TEST(MovieSubtitlesTest, AFileWithTooManyLinesKeepsTheFirstOnes) {
    std::string text;
    // Ten lines more than the limit, each good for one entry, so the cut must come from the limit
    // and not from bad lines.
    for (std::size_t i = 0; i < kMaxSubtitleEntries + 10; ++i) text += "00:00:00:00 00:00:01:00 x\n";
    EXPECT_EQ(ParseSubtitles(text).size(), kMaxSubtitleEntries);
}

}  // namespace
}  // namespace tessera::movie
