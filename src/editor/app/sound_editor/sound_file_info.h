#pragma once
// What the sound dialog tells of a sound file: its format and its playing time, read from the
// file's own header (a wave file's format and data chunks, an Ogg stream's first and last pages,
// a lossless stream's information block) and never from its samples. Every read is bounded by
// the bytes given; a file the reader does not know, or a damaged one, is kind -1.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessera {

// Kinds: 0 plain wave samples, 1 a compressed (Ogg) stream, 2 a lossless stream (length only).
struct SoundFileInfo {
    std::int32_t kind = -1;
    std::int32_t lengthMs = 0;
    // Kinds 0 and 1: samples per second.
    std::uint32_t rate = 0;
    // Kind 0: bits per sample; kind 1: non-zero when the bit rate varies.
    std::int32_t valueB = 0;
    // Kinds 0 and 1: channels (1 is mono).
    std::int32_t valueC = 0;
    // Kind 1: the nominal bit rate in kilobits per second.
    std::int32_t valueD = 0;
};

SoundFileInfo ReadSoundFileInfo(const void* data, std::size_t size);
// The file looked up as the sound library finds it (the archives, then plain paths); kind -1 when
// it cannot be read.
SoundFileInfo GetSoundFileInfo(const char* path);
// One line for the sound dialog; a fixed text for kind -1.
std::string FormatSoundFileInfo(const SoundFileInfo& info);
// Minutes, seconds and milliseconds; with hours from one hour on.
std::string FormatSoundDuration(std::int32_t milliseconds);

}  // namespace tessera
