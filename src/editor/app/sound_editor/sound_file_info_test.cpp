/*
 * Builds small wave, Ogg and lossless files byte by byte in memory, hands them to
 * ReadSoundFileInfo and checks the format and length that come back. Wave and Ogg produce whole
 * files from a few parameters, both through the Put overloads, and the damaged cases are made by
 * cutting or varying their result. The plain tests need no editor data, while the test of the
 * dialog's lines runs on a module window fixture because those lines come from the editor's texts.
 */
#include "editor/app/sound_editor/sound_file_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/app/module_window_test_fixture.h"

namespace tessera {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low count bytes of value, lowest byte first, the order that wave and Ogg headers
// use. Put(b, 22050, 4) gives 22 56 00 00 in hexadecimal. A count above 8 would shift by 64 bits
// or more, which is undefined.
void Put(Bytes& out, const std::uint64_t value, const int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// Appends the characters alone, with no length and no closing zero, as chunk and page tags need.
void Put(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A wave file of frames frames; an odd chunk before the format checks the padding.
Bytes Wave(const std::uint32_t rate, const int channels, const int bits, const std::uint32_t frames,
           const std::uint16_t format = 1) {
    Bytes b;
    Put(b, "RIFF");
    Put(b, 0, 4);
    Put(b, "WAVE");
    Put(b, "note");
    // The size field counts the three text bytes and not the zero after them. A reader that steps
    // by the size alone would land one byte before "fmt ".
    Put(b, 3, 4);
    Put(b, "abc");
    b.push_back(0);
    Put(b, "fmt ");
    Put(b, 16, 4);
    Put(b, format, 2);
    Put(b, static_cast<std::uint64_t>(channels), 2);
    Put(b, rate, 4);
    Put(b, rate * static_cast<std::uint32_t>(channels * bits / 8), 4);
    Put(b, static_cast<std::uint64_t>(channels * bits / 8), 2);
    Put(b, static_cast<std::uint64_t>(bits), 2);
    Put(b, "data");
    // The length follows from this size and the bytes per second: 33075 mono frames of 16 bits are
    // 66150 bytes, at 44100 bytes per second 1500 ms.
    const std::uint32_t size = frames * static_cast<std::uint32_t>(channels * bits / 8);
    Put(b, size, 4);
    b.resize(b.size() + size);
    return b;
}

// Two pages, the first with the Vorbis identification packet, the second with the final granule
// position, which counts samples and so gives the length. The edge value goes into both the
// maximum and the minimum bit rate, around the nominal one.
Bytes Ogg(const std::uint32_t rate, const int channels, const std::int32_t nominal, const std::int32_t edge,
          const std::uint64_t lastGranule) {
    Bytes b;
    const auto page = [&b](const std::uint64_t granule) {
        Put(b, "OggS");
        b.push_back(0);
        b.push_back(0);
        Put(b, granule, 8);
        // Serial number, page sequence and checksum all stay zero, so these streams can only be
        // read by code that does not verify the checksum.
        for (int i = 0; i < 3; ++i) Put(b, 0, 4);
        b.push_back(1);  // one segment
        // The one segment's length, which must match what follows each page header: the
        // identification packet is 30 bytes long, and the last page is filled up with 30 zeros.
        b.push_back(30);
    };
    page(0);
    b.push_back(1);
    Put(b, "vorbis");
    Put(b, 0, 4);
    b.push_back(static_cast<std::uint8_t>(channels));
    Put(b, rate, 4);
    Put(b, static_cast<std::uint32_t>(edge), 4);
    Put(b, static_cast<std::uint32_t>(nominal), 4);
    Put(b, static_cast<std::uint32_t>(edge), 4);
    b.push_back(0xB8);
    b.push_back(1);
    b.resize(b.size() + 40);
    page(lastGranule);
    b.resize(b.size() + 30);
    return b;
}

TEST(SoundFileInfoTest, WaveAndOggHeadersGiveTheirFormatAndLength) {
    const SoundFileInfo wave = [] {
        const Bytes b = Wave(22050, 1, 16, 33075);
        return ReadSoundFileInfo(b.data(), b.size());
    }();
    EXPECT_EQ(wave.kind, 0);
    EXPECT_EQ(wave.rate, 22050u);
    EXPECT_EQ(wave.valueB, 16);
    EXPECT_EQ(wave.valueC, 1);
    EXPECT_EQ(wave.lengthMs, 1500);

    // 154350 samples at 44100 per second are 3.5 seconds.
    const Bytes ogg = Ogg(44100, 2, 128000, 0, 44100 * 3 + 22050);
    const SoundFileInfo compressed = ReadSoundFileInfo(ogg.data(), ogg.size());
    EXPECT_EQ(compressed.kind, 1);
    EXPECT_EQ(compressed.rate, 44100u);
    EXPECT_EQ(compressed.valueC, 2);
    EXPECT_EQ(compressed.valueD, 128);
    EXPECT_EQ(compressed.valueB, 1) << "the edges differ from the nominal rate";
    EXPECT_EQ(compressed.lengthMs, 3500);
    // A lossless stream: its information block's rate and frame count (3 seconds).
    Bytes lossless = {'f', 'L', 'a', 'C', 0x80, 0, 0, 34, 0x10, 0, 0x10, 0, 0, 0, 0, 0, 0, 0};
    // Rate in the top 20 bits, then channels less one in 3, bits per sample less one in 5 and the
    // frame count in the low 36: here 44100 Hz, 2 channels, 16 bits and 132300 frames.
    const std::uint64_t packed = 44100ULL << 44 | 1ULL << 41 | 15ULL << 36 | 44100ULL * 3;
    // This format stores its numbers highest byte first, so Put cannot be used here.
    for (int i = 7; i >= 0; --i) lossless.push_back(static_cast<std::uint8_t>(packed >> (8 * i)));
    // Completes the 34 bytes that the block header announces: 10 before the packed value, 8 for it
    // and 16 after.
    lossless.resize(lossless.size() + 16);
    const SoundFileInfo flac = ReadSoundFileInfo(lossless.data(), lossless.size());
    EXPECT_EQ(flac.kind, 2);
    EXPECT_EQ(flac.lengthMs, 3000);
    const Bytes constant = Ogg(48000, 1, 96000, 96000, 48000);
    EXPECT_EQ(ReadSoundFileInfo(constant.data(), constant.size()).valueB, 0);
}

TEST(SoundFileInfoTest, DamagedOrUnknownFilesAreKindMinusOne) {
    Bytes cutWave = Wave(22050, 2, 16, 22050);
    // 44100 of the 88200 sample bytes remain while the data chunk still announces all of them. At
    // 88200 bytes per second that is 500 ms.
    cutWave.resize(cutWave.size() - 22050 * 2);  // half the samples are missing
    const Bytes compressedWave = Wave(22050, 1, 16, 10, 2);
    Bytes headerOnly = Wave(22050, 1, 16, 10);
    // Ends inside the header of the format chunk, which starts at byte 24, so no format can be
    // read.
    headerOnly.resize(30);
    const Bytes unknown = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    // A granule position with all bits set means in Ogg that no packet ends on the page, so it
    // must not be taken for a sample count.
    const Bytes endless = Ogg(44100, 2, 128000, 128000, ~0ULL);
    EXPECT_EQ(ReadSoundFileInfo(cutWave.data(), cutWave.size()).lengthMs, 500)
        << "a cut file plays what it holds";
    EXPECT_EQ(ReadSoundFileInfo(compressedWave.data(), compressedWave.size()).kind, -1);
    EXPECT_EQ(ReadSoundFileInfo(headerOnly.data(), headerOnly.size()).kind, -1);
    EXPECT_EQ(ReadSoundFileInfo(unknown.data(), unknown.size()).kind, -1);
    EXPECT_EQ(ReadSoundFileInfo(nullptr, 0).kind, -1);
    EXPECT_EQ(ReadSoundFileInfo(endless.data(), endless.size()).lengthMs, 0);
}

// The editor's texts give the lines; a text that asks for other values than the line passes is
// not used.
class SoundFileInfoTextTest : public testing_support::ModuleWindowTest {};

TEST_F(SoundFileInfoTextTest, TheLinesComeFromTheEditorsTexts) {
    SoundFileInfo wave;
    wave.kind = 0;
    wave.rate = 22050;
    wave.valueB = 16;
    wave.valueC = 1;
    EXPECT_EQ(FormatSoundFileInfo(wave), "22.050 kHz, 16 bit, 1 channel(s) (mono)");
    SoundFileInfo compressed;
    compressed.kind = 1;
    compressed.rate = 44100;
    compressed.valueB = 1;
    compressed.valueC = 2;
    compressed.valueD = 128;
    EXPECT_EQ(FormatSoundFileInfo(compressed), "44.100 kHz, 128 kbit/s (variable), 2 channel(s)");
    EXPECT_EQ(FormatSoundFileInfo(SoundFileInfo{}), "Unknown sound format");
}

// Either side of the hour: 3599999 is 59 minutes, 59 seconds and 999 ms. Only the leading number
// goes without padding, so 61005 gives 1:01.005.
TEST(SoundFileInfoTest, DurationsShowHoursFromOneHourOn) {
    EXPECT_EQ(FormatSoundDuration(3600000), "1:00:00.000");
    EXPECT_EQ(FormatSoundDuration(3599999), "59:59.999");
    EXPECT_EQ(FormatSoundDuration(61005), "1:01.005");
    EXPECT_EQ(FormatSoundDuration(0), "0:00.000");
}

}  // namespace
}  // namespace tessera
