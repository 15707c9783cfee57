/*
 * Decodes the video stream of a movie held wholly in memory and hands it out as RGBA pictures, one
 * per call. Open takes over the bytes, connects FFmpeg's demuxer to them through a read and a seek
 * callback, then picks the video stream and opens its decoder. NextFrame asks the decoder for a
 * picture first and feeds it packets only when it wants more, then scales the picture to the
 * caller's size. State owns every FFmpeg object, so an early return from Open frees what was made
 * so far. Draining and the end are remembered there between calls.
 */
#include "platform/movie/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace tessera::platform::movie {
namespace {

constexpr int kIoBufferSize = 32 * 1024;
// A damaged stream can hold packets that never give a picture; past this many in a row the movie
// is taken as damaged instead of reading on.
constexpr int kMaxPacketsWithoutFrame = 4096;

// Returns a copy of FFmpeg's text for the code; the zeroed array keeps it terminated in any case.
std::string ErrorText(const int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// `position` never passes the end of `bytes`; both callbacks keep to this, and the subtraction in
// ReadMemory would wrap without it.
struct MemoryInput {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

int ReadMemory(void* const opaque, std::uint8_t* const buffer, const int size) {
    auto* const input = static_cast<MemoryInput*>(opaque);
    if (size <= 0) return 0;
    const std::size_t left = input->bytes.size() - input->position;
    // The end must be reported as AVERROR_EOF, not as 0 bytes. With 10 bytes left and 32 asked
    // for, one call gives 10 and the next gives the end.
    if (left == 0) return AVERROR_EOF;
    const std::size_t count = std::min(left, static_cast<std::size_t>(size));
    std::memcpy(buffer, input->bytes.data() + input->position, count);
    input->position += count;
    return static_cast<int>(count);
}

std::int64_t SeekMemory(void* const opaque, const std::int64_t offset, const int whence) {
    auto* const input = static_cast<MemoryInput*>(opaque);
    const auto size = static_cast<std::int64_t>(input->bytes.size());
    std::int64_t target = 0;
    // AVSEEK_FORCE is a flag that may be combined with the seek mode, so it is masked off before
    // the modes are compared.
    switch (whence & ~AVSEEK_FORCE) {
        // A question about the size, not a seek: the position stays where it is.
        case AVSEEK_SIZE: return size;
        case SEEK_SET: target = offset; break;
        case SEEK_CUR: target = static_cast<std::int64_t>(input->position) + offset; break;
        case SEEK_END: target = size + offset; break;
        default: return -1;
    }
    // Seeking exactly to the end is allowed, and the next read then reports the end. A refused
    // seek leaves the position unchanged.
    if (target < 0 || target > size) return -1;
    input->position = static_cast<std::size_t>(target);
    return target;
}

}  // namespace

// The I/O context keeps a raw pointer to `input`, so a State must stay at one address; it is
// created on the heap and only its unique_ptr is moved.
struct MovieDecoder::State {
    MemoryInput input;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    // Set once the demuxer has no more packets and the decoder is handing out what it still holds;
    // `ended` follows when that is used up.
    bool draining = false;
    bool ended = false;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // The demuxer goes before the I/O context because it reads through it. With custom I/O,
        // closing the demuxer leaves that context to its owner.
        if (format != nullptr) avformat_close_input(&format);
        if (io != nullptr) {
            // Frees the buffer through the context, as FFmpeg may have replaced the one passed in
            // at Open. Freeing the context does not free its buffer.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

std::unique_ptr<MovieDecoder> MovieDecoder::Open(std::vector<std::uint8_t> bytes, std::string* const error) {
    std::string ignored;
    std::string& why = error != nullptr ? *error : ignored;
    // Applies to FFmpeg in the whole process, not to this movie alone; failures are told through
    // `error` instead.
    av_log_set_level(AV_LOG_QUIET);
    if (bytes.empty()) {
        why = "the movie file is empty";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->input.bytes = std::move(bytes);
    // Has to come from av_malloc, since FFmpeg may free or replace this buffer itself.
    auto* const buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    if (buffer == nullptr) {
        why = "out of memory";
        return nullptr;
    }
    state->io = avio_alloc_context(buffer, kIoBufferSize, 0, &state->input, ReadMemory, nullptr, SeekMemory);
    if (state->io == nullptr) {
        // No context owns the buffer yet, so State's destructor could not free it.
        av_free(buffer);
        why = "out of memory";
        return nullptr;
    }
    state->format = avformat_alloc_context();
    if (state->format == nullptr) {
        why = "out of memory";
        return nullptr;
    }
    state->format->pb = state->io;
    state->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (const int code = avformat_open_input(&state->format, nullptr, nullptr, nullptr); code < 0) {
        // The library frees the context on failure.
        state->format = nullptr;
        why = "no movie format reads it (" + ErrorText(code) + ")";
        return nullptr;
    }
    // Reads ahead in the streams to fill in what the headers may leave out, such as the picture
    // size checked below.
    if (const int code = avformat_find_stream_info(state->format, nullptr); code < 0) {
        why = "its streams cannot be read (" + ErrorText(code) + ")";
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->stream < 0 || decoder == nullptr) {
        why = "it holds no video stream that can be decoded";
        return nullptr;
    }
    const AVCodecParameters* const parameters = state->format->streams[state->stream]->codecpar;
    // Bounds the size the container claims before a decoder is opened for it. NextFrame checks
    // each picture again, because the size can change within a stream.
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxMovieSide ||
        parameters->height > kMaxMovieSide) {
        why = "its picture size " + std::to_string(parameters->width) + " x " +
              std::to_string(parameters->height) + " is out of range";
        return nullptr;
    }
    state->codec = avcodec_alloc_context3(decoder);
    if (state->codec == nullptr || avcodec_parameters_to_context(state->codec, parameters) < 0) {
        why = "its decoder cannot be set up";
        return nullptr;
    }
    // One thread: the movie loop owns all of the decoding, and its results do not depend on timing.
    state->codec->thread_count = 1;
    if (const int code = avcodec_open2(state->codec, decoder, nullptr); code < 0) {
        why = "its decoder cannot be opened (" + ErrorText(code) + ")";
        return nullptr;
    }
    state->packet = av_packet_alloc();
    state->decoded = av_frame_alloc();
    if (state->packet == nullptr || state->decoded == nullptr) {
        why = "out of memory";
        return nullptr;
    }
    return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(state)));
}

MovieDecoder::MovieDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
MovieDecoder::~MovieDecoder() = default;

int MovieDecoder::width() const {
    return state_->codec->width;
}

int MovieDecoder::height() const {
    return state_->codec->height;
}

// FFmpeg counts this in AV_TIME_BASE units of a microsecond, so 2500000 gives 2.5. An unknown
// duration gives 0.
double MovieDecoder::durationSeconds() const {
    const std::int64_t duration = state_->format->duration;
    return duration > 0 && duration != AV_NOPTS_VALUE ? static_cast<double>(duration) / AV_TIME_BASE : 0.0;
}

MovieStep MovieDecoder::NextFrame(const int outWidth, const int outHeight, MovieFrame* const frame,
                                  std::string* const error) {
    std::string ignored;
    std::string& why = error != nullptr ? *error : ignored;
    State& s = *state_;
    if (frame == nullptr || outWidth < 1 || outHeight < 1 || outWidth > kMaxMovieSide || outHeight > kMaxMovieSide) {
        why = "no room for the picture";
        return MovieStep::kError;
    }
    if (s.ended) return MovieStep::kEnd;
    for (int packets = 0; packets <= kMaxPacketsWithoutFrame; ++packets) {
        // Asked before any packet is read, since one packet can yield several pictures and the
        // rest wait in the decoder for later calls.
        const int received = avcodec_receive_frame(s.codec, s.decoded);
        if (received == 0) break;
        if (received == AVERROR_EOF) {
            s.ended = true;
            return MovieStep::kEnd;
        }
        if (received != AVERROR(EAGAIN)) {
            why = "a picture cannot be decoded (" + ErrorText(received) + ")";
            return MovieStep::kError;
        }
        // No input is left to give, so a decoder that asks for more is taken as finished;
        // otherwise the loop would keep reading past the end.
        if (s.draining) {
            s.ended = true;
            return MovieStep::kEnd;
        }
        const int read = av_read_frame(s.format, s.packet);
        if (read < 0) {
            // The end of the file (or a cut one): what the decoder still holds comes out first.
            s.draining = true;
            // A null packet tells the decoder that the input is over. It then releases the
            // pictures it held back for reordering, one per receive, and finally reports the end.
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream) {
            const int sent = avcodec_send_packet(s.codec, s.packet);
            // Invalid data is passed over, so one damaged packet does not stop the movie. Other
            // failures, apart from a full decoder, end the call.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                av_packet_unref(s.packet);
                why = "a packet cannot be decoded (" + ErrorText(sent) + ")";
                return MovieStep::kError;
            }
        }
        av_packet_unref(s.packet);
        // The count starts anew with each call and includes packets of other streams, such as
        // sound.
        if (packets == kMaxPacketsWithoutFrame) {
            why = "the stream gives no pictures";
            return MovieStep::kError;
        }
    }
    const AVFrame& decoded = *s.decoded;
    if (decoded.width <= 0 || decoded.height <= 0 || decoded.width > kMaxMovieSide || decoded.height > kMaxMovieSide) {
        av_frame_unref(s.decoded);
        why = "a picture has a size out of range";
        return MovieStep::kError;
    }
    // Reuses the scaler while sizes and format stay the same, and otherwise frees it and makes
    // another. The result must therefore replace the stored pointer.
    s.scaler = sws_getCachedContext(s.scaler, decoded.width, decoded.height, static_cast<AVPixelFormat>(decoded.format),
                                    outWidth, outHeight, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (s.scaler == nullptr) {
        av_frame_unref(s.decoded);
        why = "a picture cannot be converted";
        return MovieStep::kError;
    }
    frame->width = outWidth;
    frame->height = outHeight;
    // Rows are packed at 4 bytes a pixel, so 320 x 240 takes 307200 bytes. The cast comes first so
    // that the product is computed in size_t.
    frame->rgba.assign(static_cast<std::size_t>(outWidth) * outHeight * 4, 0);
    std::uint8_t* planes[4] = {frame->rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {outWidth * 4, 0, 0, 0};
    sws_scale(s.scaler, decoded.data, decoded.linesize, 0, decoded.height, planes, strides);
    const AVRational base = s.format->streams[s.stream]->time_base;
    const std::int64_t stamp = decoded.best_effort_timestamp;
    // Stamps count in the stream's own time base: 300 at 1/600 is 0.5 seconds. A picture without a
    // stamp gets 0, so this value alone does not prove it is the first.
    frame->seconds = stamp != AV_NOPTS_VALUE && base.den != 0 ? static_cast<double>(stamp) * av_q2d(base) : 0.0;
    av_frame_unref(s.decoded);
    return MovieStep::kFrame;
}

}  // namespace tessera::platform::movie
