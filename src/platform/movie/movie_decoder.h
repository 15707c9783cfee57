#pragma once
// Movies decoded from memory: the container and the video stream go through the system's media
// libraries, each frame comes out as RGBA scaled to the size asked for. Sound is not decoded.
// The bytes are the caller's file read whole, so a movie inside a data archive plays the same as
// a plain file; every limit below is checked before anything is allocated for it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessera::platform::movie {

// The largest picture side a movie may declare; larger ones are refused as damaged.
inline constexpr int kMaxMovieSide = 8192;

struct MovieFrame {
    int width = 0;
    int height = 0;
    // width x height pixels, 4 bytes each (red, green, blue, alpha 255), top row first.
    std::vector<std::uint8_t> rgba;
    // When the frame is due, from the start of the movie.
    double seconds = 0.0;
};

enum class MovieStep { kFrame, kEnd, kError };

class MovieDecoder {
  public:
    // Null with `error` set when the bytes hold no container the libraries read, no video stream
    // or no decoder for it.
    static std::unique_ptr<MovieDecoder> Open(std::vector<std::uint8_t> bytes, std::string* error);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // The picture size of the video stream.
    int width() const;
    int height() const;
    // 0 when the container does not say.
    double durationSeconds() const;

    // The next picture, scaled to outWidth x outHeight (each 1..kMaxMovieSide). kEnd once the
    // stream is done; kError with `error` set when the data is damaged (the movie cannot go on).
    MovieStep NextFrame(int outWidth, int outHeight, MovieFrame* frame, std::string* error);

  private:
    struct State;
    explicit MovieDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace tessera::platform::movie
