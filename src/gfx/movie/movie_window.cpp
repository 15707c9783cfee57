/*
 * Plays one opened movie in a popup window and returns when that window is gone. RunMovieWindow
 * keeps the playback state on its stack and passes its address to MovieWindowProc at creation, so
 * the message handler and the loop work on the same data. Each turn of the loop pumps messages,
 * takes the due pictures from the decoder, refreshes the subtitles and paints if something
 * changed. User input, loss of focus and the end of the stream all go through EndMovie; the
 * destroy message that follows sets the closed flag, which stops the loop.
 */
#include "gfx/movie/movie_window.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "base/fixed_names.h"
#include "gfx/movie/movie_display_modes.h"
#include "gfx/movie/movie_subtitles.h"
#include "gfx/movie/subtitle_font.h"
#include "platform/app/font_files.h"
#include "platform/app/input_events.h"
#include "platform/app/window_messages.h"
#include "platform/app/window_system.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"

namespace tessera::movie {
namespace {

namespace app = platform::app;
using platform::movie::MovieDecoder;
using platform::movie::MovieFrame;
using platform::movie::MovieStep;
using platform::support::DebugLog;
using platform::support::LogLevel;

// Real time with a screen, a fixed step per turn without one.
class MovieClock {
  public:
    // Time counts from construction, so the clock is made after the window is shown and the time
    // spent opening it does not skip pictures.
    explicit MovieClock(const bool realTime) : realTime_(realTime), start_(std::chrono::steady_clock::now()) {}
    double Now() const {
        if (!realTime_) return virtual_;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    // Called once at the end of each turn. Without a screen this is the one place where time
    // moves, so such a run does not sleep and its times do not depend on the machine's speed.
    void Wait() {
        if (realTime_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else {
            virtual_ += kHeadlessStepSeconds;
        }
    }

  private:
    bool realTime_;
    std::chrono::steady_clock::time_point start_;
    double virtual_ = 0.0;
};

// Shared by the loop and the window procedure. It must outlive the window, which holds a plain
// pointer to it as its user data.
struct MovieWindowState {
    app::WindowSystem* windows = nullptr;
    // Set by the create message and null again after the destroy message, so it is valid just
    // while the window exists.
    app::WindowHandle window = nullptr;
    std::unique_ptr<MovieDecoder> movie;
    std::string movieName;
    std::string subtitleFile;
    bool mute = false;
    MovieDisplayMode mode;
    // Remembers whether the switch succeeded, so that the destroy message restores the desktop
    // mode only after a real change.
    bool modeApplied = false;
    int width = 0;
    int height = 0;
    MovieLayout layout;
    SubtitleTrack subtitles;
    std::unique_ptr<SubtitleFont> font;
    MovieFrame shown;
    // The picture decoded ahead, waiting for its time; it holds a valid one while haveNext is
    // true.
    MovieFrame next;
    bool haveNext = false;
    bool streamDone = false;
    // Meaningful once streamDone is set: the time at which the window is to close.
    double endAt = 0.0;
    double nextSubtitleUpdate = 0.0;
    // True from the start, so the first turn paints even before a picture is due.
    bool dirty = true;
    bool closed = false;
    int picturesShown = 0;
    std::vector<std::uint8_t> picture;
};

// A missing or unreadable file gives no entries, and the movie plays without subtitles. The
// entries hold their own decoded text, so the file data can be freed before they are returned.
std::vector<SubtitleEntry> LoadSubtitles(const std::string& file) {
    char* data = nullptr;
    std::size_t size = 0;
    if (file.empty() || !platform::support::LoadFile(file.c_str(), &data, &size)) return {};
    std::vector<SubtitleEntry> entries = ParseSubtitles(std::string_view(data, size));
    platform::support::FreeFileData(data);
    return entries;
}

std::string SubtitleFontFile() {
    char path[1024] = {};
    app::ResolveFontFile(fixed_names::kDefaultFontFile, path, sizeof path);
    return path;
}

// Needs the window size in the state. The default source size stands in when the movie does not
// state a positive one, which also keeps the division in ComputeMovieLayout away from zero.
void StartMovie(MovieWindowState& state) {
    int sourceWidth = kDefaultMovieWidth;
    int sourceHeight = kDefaultMovieHeight;
    if (state.movie != nullptr && state.movie->width() > 0 && state.movie->height() > 0) {
        sourceWidth = state.movie->width();
        sourceHeight = state.movie->height();
    }
    state.layout = ComputeMovieLayout(state.width, state.height, sourceWidth, sourceHeight);
    // Sound is not decoded: every movie plays as if muted.
}

void StopMovie(MovieWindowState& state) {
    state.movie.reset();
    state.haveNext = false;
}

void EndMovie(MovieWindowState& state) {
    // Several messages can ask for the end; once the window is destroyed, further calls do
    // nothing.
    if (state.closed || state.window == nullptr) return;
    StopMovie(state);
    state.windows->DestroyWindow(state.window);
}

void Paint(MovieWindowState& state) {
    // Zeroes give black, and the loop below makes every fourth byte 255 so the picture is opaque.
    // The bars above and below the video are what is left of this fill.
    state.picture.assign(static_cast<std::size_t>(state.width) * state.height * 4, 0);
    for (std::size_t i = 3; i < state.picture.size(); i += 4) state.picture[i] = 255;
    const MovieFrame& frame = state.shown;
    // The rows are copied without scaling, so the widths must be equal; AdvanceVideo asks the
    // decoder for pictures of the window's width. Before the first picture the frame is empty and
    // the screen stays black.
    if (frame.width == state.width && !frame.rgba.empty()) {
        const int top = std::max(0, state.layout.videoTop);
        // Limits the copy to the rows that fit below top, so it does not run past the end of the
        // buffer.
        const int rows = std::min(frame.height, state.height - top);
        for (int row = 0; row < rows; ++row) {
            std::memcpy(state.picture.data() + (static_cast<std::size_t>(top + row) * state.width) * 4,
                        frame.rgba.data() + static_cast<std::size_t>(row) * frame.width * 4,
                        static_cast<std::size_t>(frame.width) * 4);
        }
    }
    if (state.font != nullptr) {
        int line = 0;
        // Entries that show at the same time are stacked downwards in file order, one line spacing
        // apart.
        for (const SubtitleEntry* entry : state.subtitles.Shown()) {
            state.font->DrawCentered(entry->text, state.layout.subtitleTop + kSubtitleLineSpacing * line, state.picture.data(),
                                     state.width, state.height);
            ++line;
        }
    }
    state.windows->PresentPixels(state.window, state.picture.data(), state.width, state.height);
    state.dirty = false;
}

std::intptr_t MovieWindowProc(const app::WindowHandle window, const std::uint32_t message, const std::uintptr_t wParam,
                              const std::intptr_t lParam) {
    auto* state = static_cast<MovieWindowState*>(app::GetWindowSystem().GetWindowUserData(window));
    // The user data is not set yet at this point, so the state comes from the creation parameter.
    // Storing it here is what lets later messages find it.
    if (message == app::kWindowCreate) {
        state = reinterpret_cast<MovieWindowState*>(lParam);
        if (state == nullptr) return 0;
        state->window = window;
        state->windows->SetWindowUserData(window, state);
        state->subtitles = SubtitleTrack(LoadSubtitles(state->subtitleFile));
        if (!state->subtitles.empty()) {
            state->font = std::make_unique<SubtitleFont>(SubtitleFontFile(), kSubtitleFontHeight);
            // Without a usable font the pointer goes back to null, and Paint leaves the subtitles
            // out.
            if (state->font->empty()) state->font.reset();
        }
        return 0;
    }
    // Messages that arrive before the state is attached get the default handling.
    if (state == nullptr) return app::DefaultWindowProcedure(window, message, wParam, lParam);
    switch (message) {
        case app::kWindowKeyDown: {
            const std::int64_t key = app::KeyParamCode(lParam);
            if (key == app::kInterfaceKeyEnter || key == app::kInterfaceKeyEscape || key == ' ') EndMovie(*state);
            return 0;
        }
        case app::kWindowMouseUp: {
            const std::uint32_t button = app::ButtonParamButton(wParam);
            if (button == 1 || button == 2) EndMovie(*state);
            return 0;
        }
        case app::kWindowClose:
        // Losing the focus ends the movie just as closing the window does.
        case app::kWindowKillFocus:
            EndMovie(*state);
            return 0;
        // Swallowed, so the default procedure does not act on them during the movie.
        case app::kWindowSysCommand:
        case app::kWindowKeyRepeat:
        case app::kWindowCharacter:
            return 0;
        case app::kWindowPaint:
            Paint(*state);
            return 0;
        case app::kWindowDestroy:
            // Uses the window argument, as the handle is still needed for the display call; the
            // state's own handle is cleared a few lines below.
            if (state->modeApplied) RestoreDesktopMode(*state->windows, window);
            state->font.reset();
            state->subtitles = SubtitleTrack();
            state->closed = true;
            state->window = nullptr;
            return 0;
        default:
            return app::DefaultWindowProcedure(window, message, wParam, lParam);
    }
}

// Shows every picture that is due; once the stream is done, ends the movie when its last picture
// has had its time.
void AdvanceVideo(MovieWindowState& state, const double now) {
    // One turn may take several pictures. If the clock reads 0.10 and pictures are due at 0.00,
    // 0.04 and 0.08, all three pass through and are counted, but only the last gets painted.
    while (state.movie != nullptr && !state.streamDone) {
        if (!state.haveNext) {
            std::string error;
            // The height is at least 1, even when a very wide source makes the layout's height
            // round down to 0.
            const MovieStep step = state.movie->NextFrame(state.width, std::max(1, state.layout.videoHeight), &state.next, &error);
            if (step == MovieStep::kError) {
                DebugLog(LogLevel::kWarning, "movie %s: %s; playback ends", state.movieName.c_str(), error.c_str());
                state.streamDone = true;
                // An error closes the window in this same turn, without waiting for the movie's
                // stated length.
                state.endAt = now;
                break;
            }
            if (step == MovieStep::kEnd) {
                state.streamDone = true;
                // The later of the two times counts. With a length of 10.0 and a last picture at
                // 9.96 the window stays until 10.0; with a length of 0 it closes at the last
                // picture's time.
                state.endAt = std::max(state.movie->durationSeconds(), state.shown.seconds);
                break;
            }
            state.haveNext = true;
        }
        if (state.next.seconds > now) break;
        // A swap moves the buffers instead of copying the pixels; the old picture's buffer goes to
        // the next decode.
        std::swap(state.shown, state.next);
        ++state.picturesShown;
        state.haveNext = false;
        state.dirty = true;
    }
    if (state.streamDone && now >= state.endAt) EndMovie(state);
}

}  // namespace

MovieLayout ComputeMovieLayout(const int windowWidth, const int windowHeight, const int sourceWidth,
                               const int sourceHeight) {
    MovieLayout layout;
    if (sourceWidth <= 0 || sourceHeight <= 0) return layout;
    // Fits the video to the window's width, in 64 bits so the product cannot overflow. A 1920x1080
    // source in a 1024x768 window gives 1024 x 1080 / 1920 = 576 rows, a top of (768 - 576) / 2 =
    // 96 and subtitles from row 672.
    const long long scaled = static_cast<long long>(windowWidth) * sourceHeight / sourceWidth;
    // A source that is taller in shape than the window is cut to the window's height while keeping
    // the full width, so it is squeezed and not cropped.
    layout.videoHeight = static_cast<int>(std::min<long long>(scaled, windowHeight));
    layout.videoTop = (windowHeight - layout.videoHeight) / 2;
    layout.subtitleTop = layout.videoTop + layout.videoHeight;
    return layout;
}

// The decoder gets its own copy of the whole file, so the loaded data is freed before decoding
// starts. On failure the result is null and the reason is in error, which may be null for a read
// failure.
std::unique_ptr<MovieDecoder> OpenMovieFile(const char* const movieFile, std::string* const error) {
    char* data = nullptr;
    std::size_t size = 0;
    if (movieFile == nullptr || movieFile[0] == '\0' || !platform::support::LoadFile(movieFile, &data, &size)) {
        if (error != nullptr) *error = "the file cannot be read";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + size);
    platform::support::FreeFileData(data);
    return MovieDecoder::Open(std::move(bytes), error);
}

int RunMovieWindow(const char* const movieFile, const char* const subtitleFile, const bool mute) {
    if (movieFile == nullptr || movieFile[0] == '\0') return 0;
    std::string error;
    auto movie = OpenMovieFile(movieFile, &error);
    if (movie == nullptr) {
        DebugLog(LogLevel::kWarning, "movie %s cannot be played: %s", movieFile, error.c_str());
        return 0;
    }
    return RunMovieWindow(std::move(movie), movieFile, subtitleFile, mute);
}

int RunMovieWindow(std::unique_ptr<MovieDecoder> movie, const std::string& movieName, const char* const subtitleFile,
                   const bool mute) {
    app::WindowSystem& windows = app::GetWindowSystem();
    MovieWindowState state;
    state.windows = &windows;
    state.movie = std::move(movie);
    state.movieName = movieName;
    state.subtitleFile = subtitleFile != nullptr && subtitleFile[0] != '\0' ? subtitleFile : kDefaultSubtitleFile;
    state.mute = mute;
    windows.SetCursorVisible(false);
    // The size has to be known before the layout and the window are made, so the mode is chosen
    // first and applied later, when there is a window handle to apply it to.
    state.mode = ChooseMovieDisplayMode(windows);
    state.width = state.mode.settings.width;
    state.height = state.mode.settings.height;
    StartMovie(state);
    app::WindowCreateInfo info;
    info.popup = true;
    info.width = state.width;
    info.height = state.height;
    info.title = "";
    info.procedure = MovieWindowProc;
    info.creationParameter = &state;
    if (windows.CreateWindow(info) == nullptr) {
        DebugLog(LogLevel::kWarning, "movie %s: no window can be opened", movieName.c_str());
        windows.SetCursorVisible(true);
        // Still 1: in the overload above, 0 stands for a missing name or a movie that could not be
        // opened.
        return 1;
    }
    state.modeApplied = ApplyMovieDisplayMode(windows, state.window, state.mode);
    windows.ShowWindow(state.window, app::WindowShow::kNormal);
    windows.RaiseWindow(state.window);
    MovieClock clock(windows.HasDisplay());
    while (!state.closed) {
        windows.PumpMessages();
        // A message may have ended the movie, leaving no decoder and no window handle, so the rest
        // of the turn must not run. The same holds after AdvanceVideo.
        if (state.closed) break;
        const double now = clock.Now();
        AdvanceVideo(state, now);
        if (state.closed) break;
        // Subtitles are looked up at this interval and not on each turn. The first turn does it at
        // once, as the next update time starts at 0.
        if (now >= state.nextSubtitleUpdate) {
            if (state.subtitles.Update(now)) state.dirty = true;
            state.nextSubtitleUpdate = now + kSubtitleUpdateSeconds;
        }
        if (state.dirty) Paint(state);
        clock.Wait();
    }
    windows.SetCursorVisible(true);
    DebugLog(LogLevel::kInfo, "movie %s: %d pictures shown", movieName.c_str(), state.picturesShown);
    return 1;
}

}  // namespace tessera::movie
