#include "entry/movie_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gfx/movie/movie_sound.h"

namespace tessera {
namespace {

// Before the sound manager starts (the intro's case) the output opens a device of its own, here
// the audio library's null output.
TEST(MovieSoundTest, WithoutTheSoundManagerTheOutputOpensADeviceOfItsOwn) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    movie::MovieSoundPort::Install(LibraryMovieSoundOutput());
    movie::MovieSoundOutput& output = movie::MovieSoundPort::Get();
    ASSERT_TRUE(output.Open(22050, 1));
    const std::vector<std::int16_t> samples(882, 500);
    output.Queue(samples.data(), samples.size());
    output.Update();
    output.Close();
    // A second movie opens again.
    EXPECT_TRUE(output.Open(44100, 2));
    output.Close();
    movie::MovieSoundPort::TakeBack();
    EXPECT_TRUE(movie::MovieSoundPort::IsDefault());
    EXPECT_FALSE(movie::MovieSoundPort::Get().Open(22050, 1));
}

}  // namespace
}  // namespace tessera
