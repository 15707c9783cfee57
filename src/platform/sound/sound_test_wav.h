/*
 * Builds a whole WAV file in one string: a 44-byte header, then the samples, with each number put
 * low byte first by two lambdas.
 */
#pragma once
// For tests: a small 16-bit mono WAV file of a sine tone, made in memory.

#include <cmath>
#include <cstdint>
#include <string>

namespace tessera::platform::sound {

inline std::string MakeTestWav(const double seconds, const int rate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string wav;
    auto put32 = [&wav](const std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&wav](const std::uint32_t v) {
        wav.push_back(static_cast<char>(v));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    // Counts what follows this field: 0.5 s at 22050 gives 11025 frames, so 36 + 22050 = 22086.
    put32(36 + frames * 2);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A step of 0.1 radian repeats about every 63 frames at any rate.
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    }
    return wav;
}

}  // namespace tessera::platform::sound
