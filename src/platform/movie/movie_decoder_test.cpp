/*
 * Plays the demo movie and spoiled copies of it through MovieDecoder and checks what each step
 * reports. DemoMovie supplies the bytes, and PlayToTheEnd pulls pictures from an open decoder
 * until a step is something other than kFrame. The demo counts as 50 pictures over about two
 * seconds, and several expectations rest on that number.
 */
#include "platform/movie/movie_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tessera::platform::movie {
namespace {

std::vector<std::uint8_t> DemoMovie() {
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    std::ifstream file(std::string(root != nullptr ? root : ".") + "/data/intro.movie", std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the callers notice through their
    // ASSERT on the decoder or on the size.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Played {
    int frames = 0;
    MovieStep last = MovieStep::kFrame;
    std::string error;
};

// Starts at -1 so that a first picture due at 0.0 passes the strictly rising check. After 10000
// pictures the loop gives up with last still kFrame, which is how callers recognise a movie that
// never ends.
Played PlayToTheEnd(MovieDecoder& decoder, const int width, const int height) {
    Played played;
    MovieFrame frame;
    double previous = -1.0;
    while (played.frames < 10000) {
        played.last = decoder.NextFrame(width, height, &frame, &played.error);
        if (played.last != MovieStep::kFrame) break;
        EXPECT_GT(frame.seconds, previous);
        previous = frame.seconds;
        ++played.frames;
    }
    return played;
}

TEST(MovieDecoderTest, TheDemoMovieGivesEveryPictureInOrderAtTheSizeAsked) {
    std::string error;
    const auto decoder = MovieDecoder::Open(DemoMovie(), &error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->width(), 320);
    EXPECT_EQ(decoder->height(), 160);
    EXPECT_NEAR(decoder->durationSeconds(), 2.0, 0.05);
    MovieFrame frame;
    ASSERT_EQ(decoder->NextFrame(640, 320, &frame, &error), MovieStep::kFrame) << error;
    ASSERT_EQ(frame.rgba.size(), 640u * 320u * 4u);
    EXPECT_EQ(frame.seconds, 0.0);
    // The top of the sky is light, the bottom deep blue; every pixel is opaque.
    const std::uint8_t* const top = frame.rgba.data() + (2 * 640 + 300) * 4;
    const std::uint8_t* const bottom = frame.rgba.data() + (318 * 640 + 600) * 4;
    EXPECT_GT(top[0] + top[1], bottom[0] + bottom[1]);
    EXPECT_GT(bottom[2], bottom[0]);
    EXPECT_EQ(top[3], 255);
    // The same decoder goes on at another output size: one picture is already taken, so 49 of the
    // 50 remain.
    const Played rest = PlayToTheEnd(*decoder, 32, 16);
    EXPECT_EQ(rest.last, MovieStep::kEnd) << rest.error;
    EXPECT_EQ(rest.frames, 49);
    // The end is lasting: asking again after kEnd gives kEnd once more.
    EXPECT_EQ(decoder->NextFrame(32, 16, &frame, &error), MovieStep::kEnd);
}

TEST(MovieDecoderTest, BytesThatHoldNoMovieAreRefusedWithAReason) {
    // No bytes at all, 5000 equal bytes, and a bare 12-byte RIFF header whose little-endian size
    // field claims 0x7FFFFFFF bytes that do not follow.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        std::vector<std::uint8_t>(5000, 0x5A),
        {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0x7F, 'A', 'V', 'I', ' '},
    };
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_EQ(MovieDecoder::Open(bytes, &error), nullptr) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(MovieDecoderTest, ACutOrDamagedMovieEndsWithoutHanging) {
    std::vector<std::uint8_t> movie = DemoMovie();
    // Also makes sure that the noise below, which starts at byte 3000, has plenty to hit.
    ASSERT_GT(movie.size(), 20000u);
    std::vector<std::uint8_t> cut(movie.begin(), movie.begin() + static_cast<std::ptrdiff_t>(movie.size() / 2));
    std::string error;
    // Open may refuse half a file; only when it accepts must playing stop, with fewer than the
    // full 50 pictures.
    if (auto decoder = MovieDecoder::Open(cut, &error)) {
        const Played played = PlayToTheEnd(*decoder, 64, 32);
        EXPECT_NE(played.last, MovieStep::kFrame);
        EXPECT_LT(played.frames, 50);
    }
    // Noise over the pictures: every step either gives a picture, ends or says why.
    for (std::size_t i = 3000; i < movie.size(); i += 7) movie[i] ^= 0xA5;
    if (auto decoder = MovieDecoder::Open(movie, &error)) {
        const Played played = PlayToTheEnd(*decoder, 64, 32);
        EXPECT_NE(played.last, MovieStep::kFrame);
        if (played.last == MovieStep::kError) {
            EXPECT_FALSE(played.error.empty());
        }
    }
}

TEST(MovieDecoderTest, AnOutputSizeOutOfRangeIsRefused) {
    std::string error;
    const auto decoder = MovieDecoder::Open(DemoMovie(), &error);
    ASSERT_NE(decoder, nullptr) << error;
    MovieFrame frame;
    EXPECT_EQ(decoder->NextFrame(0, 10, &frame, &error), MovieStep::kError);
    EXPECT_EQ(decoder->NextFrame(10, kMaxMovieSide + 1, &frame, &error), MovieStep::kError);
    // The sizes are valid here, so the null frame alone must cause the error.
    EXPECT_EQ(decoder->NextFrame(10, 10, nullptr, &error), MovieStep::kError);
}

}  // namespace
}  // namespace tessera::platform::movie
