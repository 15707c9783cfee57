/*
 * Works out the format and length of a sound from the bytes of a wave, Ogg Vorbis or FLAC file and
 * turns them into display text. ReadSoundFileInfo picks a reader by the leading signature, and
 * GetSoundFileInfo does the same for a file on disk. A reader that meets a header it cannot use
 * returns a default SoundFileInfo. The meaning of valueB depends on the kind: sample bits for a
 * wave, a variable bit rate flag for Ogg.
 */
#include "editor/app/sound_editor/sound_file_info.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "editor/app/menu_builder.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

// The header is read with bounds on every field: a cursor over the given bytes.
class Bytes {
  public:
    Bytes(const void* data, const std::size_t size)
        : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}
    std::size_t Size() const { return size_; }
    bool Has(const std::size_t at, const std::size_t count) const {
        // Written as a subtraction because at + count could wrap around. The first test must come
        // first, or size_ - at would wrap instead. With 10 bytes, 4 bytes at offset 8 fail as 4 >
        // 2.
        return at <= size_ && count <= size_ - at;
    }
    bool Matches(const std::size_t at, const std::string_view text) const {
        return Has(at, text.size()) && std::memcmp(data_ + at, text.data(), text.size()) == 0;
    }
    // Does no bounds check, so callers need a successful Has for the same range first. The last
    // byte is the highest: 44 AC 00 00 (hex) gives 44100. At most 8 bytes fit the result.
    std::uint64_t Little(const std::size_t at, const int count) const {
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i) value = value << 8 | data_[at + static_cast<std::size_t>(i)];
        return value;
    }
    std::uint64_t Big(const std::size_t at, const int count) const {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) value = value << 8 | data_[at + static_cast<std::size_t>(i)];
        return value;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Whole seconds and the remainder are converted apart, so a huge frame count is not multiplied by
// 1000 first. 66150 frames at 44100 give 1000 + 22050 * 1000 / 44100 = 1500.
std::int32_t Milliseconds(const std::uint64_t frames, const std::uint64_t rate) {
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (rate == 0) return 0;
    if (frames / rate > most / 1000) return static_cast<std::int32_t>(most);
    const std::uint64_t whole = frames / rate * 1000 + frames % rate * 1000 / rate;
    // The earlier test lets exactly most / 1000 seconds through, and the added fraction can still
    // push that past the limit.
    return static_cast<std::int32_t>(whole > most ? most : whole);
}

SoundFileInfo ReadWave(const Bytes& bytes) {
    SoundFileInfo info;
    std::uint64_t dataBytes = 0;
    std::uint32_t blockAlign = 0;
    bool format = false;
    bool samples = false;
    // Chunks follow the 12-byte file header, each padded to an even size.
    for (std::size_t at = 12; bytes.Has(at, 8);) {
        const std::uint64_t length = bytes.Little(at + 4, 4);
        const std::size_t body = at + 8;
        if (bytes.Matches(at, "fmt ") && length >= 16 && bytes.Has(body, 16)) {
            // One unsuitable format chunk discards the whole result, not just this chunk.
            if (bytes.Little(body, 2) != 1) return {};  // only plain samples
            info.valueC = static_cast<std::int32_t>(bytes.Little(body + 2, 2));
            info.rate = static_cast<std::uint32_t>(bytes.Little(body + 4, 4));
            blockAlign = static_cast<std::uint32_t>(bytes.Little(body + 12, 2));
            info.valueB = static_cast<std::int32_t>(bytes.Little(body + 14, 2));
            format = true;
        } else if (bytes.Matches(at, "data")) {
            // A cut file plays what it holds.
            const std::size_t held = bytes.Size() - body;
            // The chunk's stated length can exceed the bytes present, so the smaller of the two is
            // counted.
            dataBytes = length < held ? length : held;
            samples = true;
        }
        // Checked before stepping on, so the next offset stays within one padding byte of the end
        // and cannot wrap.
        if (length > bytes.Size() - body) break;
        // A chunk at 12 with 5 bytes has its body at 20 and the next chunk at 20 + 5 + 1 = 26.
        at = body + static_cast<std::size_t>(length) + (length & 1);
    }
    // The two chunks may come in either order, so this waits until the loop is done. It also rules
    // out a zero divisor below.
    if (!format || !samples || info.valueC <= 0 || info.rate == 0 || blockAlign == 0) return {};
    info.kind = 0;
    // 176400 bytes in blocks of 4 are 44100 frames, which at 44100 per second last 1000 ms.
    info.lengthMs = Milliseconds(dataBytes / blockAlign, info.rate);
    return info;
}

SoundFileInfo ReadOgg(const Bytes& bytes) {
    // The first page holds the identification packet: 27 header bytes, the segment table, then
    // "\x01vorbis".
    if (!bytes.Has(0, 27)) return {};
    const std::size_t segments = static_cast<std::size_t>(bytes.Big(26, 1));
    // The segment table takes one byte per segment, so with a single segment the packet starts at
    // 28.
    const std::size_t packet = 27 + segments;
    // The escape ends at "v", which is no hex digit, so the text is 7 bytes long. The 23 bytes
    // after it complete the 30-byte packet.
    if (!bytes.Matches(packet, "\x01vorbis") || !bytes.Has(packet + 7, 23)) return {};
    SoundFileInfo info;
    const std::size_t id = packet + 7;
    info.valueC = static_cast<std::int32_t>(bytes.Little(id + 4, 1));
    info.rate = static_cast<std::uint32_t>(bytes.Little(id + 5, 4));
    const auto maximum = static_cast<std::int32_t>(bytes.Little(id + 9, 4));
    const auto nominal = static_cast<std::int32_t>(bytes.Little(id + 13, 4));
    const auto minimum = static_cast<std::int32_t>(bytes.Little(id + 17, 4));
    if (info.valueC <= 0 || info.rate == 0) return {};
    info.valueD = nominal > 0 ? nominal / 1000 : 0;
    // 0 only when all three bit rates are equal.
    info.valueB = maximum != minimum || maximum != nominal ? 1 : 0;
    // The last page's granule position counts the stream's frames.
    std::uint64_t frames = 0;
    // Walks back from the last offset where a page header fits. The offset is unsigned, so the
    // loop must end by the test for 0 at the bottom, before the decrement would wrap.
    for (std::size_t at = bytes.Size() >= 27 ? bytes.Size() - 27 : 0;; --at) {
        if (bytes.Matches(at, "OggS") && bytes.Has(at, 27)) {
            frames = bytes.Little(at + 6, 8);
            break;
        }
        if (at == 0) break;
    }
    // An unfinished page's position is all ones.
    if (frames == std::numeric_limits<std::uint64_t>::max()) frames = 0;
    info.kind = 1;
    info.lengthMs = Milliseconds(frames, info.rate);
    return info;
}

SoundFileInfo ReadLossless(const Bytes& bytes) {
    // "fLaC", then the first metadata block: the stream information (4-byte block header).
    if (!bytes.Has(4, 4 + 18) || (bytes.Big(4, 1) & 0x7F) != 0) return {};
    const std::size_t block = 8;
    const std::uint64_t packed = bytes.Big(block + 10, 8);
    // The top 20 of the 64 bits are the sample rate and the low 36 are the frame count; the 8 bits
    // between are not used.
    const std::uint64_t rate = packed >> 44;
    const std::uint64_t frames = packed & 0xFFFFFFFFFULL;
    if (rate == 0) return {};
    SoundFileInfo info;
    info.kind = 2;
    info.lengthMs = Milliseconds(frames, rate);
    return info;
}

// Text beyond 259 characters is cut. The values must match the format's conversions, which the
// compiler cannot check here; CheckedFormat does that for texts from outside.
std::string Format(const char* format, const auto... values) {
    char text[260] = {};
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The conversions of a format text, in order ("fdds"); what the texts file gives must ask for
// exactly the values passed, or the built-in text stands in.
std::string Conversions(const std::string_view format) {
    std::string letters;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("0123456789.-+ #", format[j]) != nullptr) ++j;
        // A text that ends inside a conversion, such as "5%", yields "?", which equals none of the
        // wanted lists. A doubled percent sign adds no letter.
        if (j >= format.size()) return "?";
        if (format[j] != '%') letters += format[j];
        i = j;
    }
    return letters;
}

std::string CheckedFormat(const char* key, const char* fallback, const std::string_view wanted) {
    std::string format = ResolveMenuText(key);
    // A length modifier counts as the letter found, so "%ld" gives "l" and also falls back to the
    // built-in text.
    return Conversions(format) == wanted ? format : fallback;
}

}  // namespace

SoundFileInfo ReadSoundFileInfo(const void* const data, const std::size_t size) {
    if (data == nullptr) return {};
    const Bytes bytes(data, size);
    // The four bytes between the two marks are skipped; the wave reader goes by the chunks' own
    // lengths.
    if (bytes.Matches(0, "RIFF") && bytes.Matches(8, "WAVE")) return ReadWave(bytes);
    if (bytes.Matches(0, "OggS")) return ReadOgg(bytes);
    if (bytes.Matches(0, "fLaC")) return ReadLossless(bytes);
    return {};
}

SoundFileInfo GetSoundFileInfo(const char* const path) {
    if (path == nullptr || *path == '\0') return {};
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(path, &data, &size)) return {};
    // The bytes must be read before they are freed in the next line.
    const SoundFileInfo info = ReadSoundFileInfo(data, size);
    platform::support::FreeFileData(data);
    return info;
}

std::string FormatSoundFileInfo(const SoundFileInfo& info) {
    // Rates are shown in kilohertz.
    constexpr double kRateFactor = 0.001;
    switch (info.kind) {
        case 0:
            // The order "fdds" mirrors the arguments. The temporary strings behind the c_str()
            // calls live until the whole return expression is done, so the pointers stay valid
            // during the call.
            return Format(
                CheckedFormat("SOUND_INFO_WAVE", "%.3f kHz, %d bit, %d (%s)", "fdds").c_str(),
                info.rate * kRateFactor, info.valueB, info.valueC,
                ResolveMenuText(info.valueC == 1 ? "SOUND_INFO_MONO" : "SOUND_INFO_STEREO").c_str());
        case 1:
            return Format(
                CheckedFormat("SOUND_INFO_COMPRESSED", "%.3f kHz, %d kbit/s (%s), %d", "fdsd").c_str(),
                info.rate * kRateFactor, info.valueD,
                ResolveMenuText(info.valueB != 0 ? "SOUND_INFO_VARIABLE" : "SOUND_INFO_CONSTANT").c_str(),
                info.valueC);
        default:
            return ResolveMenuText("SOUND_INFO_UNKNOWN");
    }
}

std::string FormatSoundDuration(const std::int32_t milliseconds) {
    const std::int32_t hours = milliseconds / 3600000;
    const std::int32_t minutes = milliseconds % 3600000 / 60000;
    const std::int32_t rest = milliseconds % 3600000 % 60000;
    // 65250 ms is 1 minute with 5250 left over, shown as "1:05.250". With hours, 3723004 ms
    // becomes "1:02:03.004".
    if (hours <= 0) return Format("%d:%02d.%03d", minutes, rest / 1000, rest % 1000);
    return Format("%d:%02d:%02d.%03d", hours, minutes, rest / 1000, rest % 1000);
}

}  // namespace tessera
