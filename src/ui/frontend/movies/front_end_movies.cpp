/*
 * Plays a named movie in place of the front end. A request is checked at once, but the movie
 * itself waits for the next frame, so the screens are not released while the code that asked is
 * still running. File names are built only from checked movie names, and two options decide on
 * subtitles and sound.
 */
#include "ui/frontend/movies/front_end_movies.h"

#include <cstdio>

#include "base/option_store.h"
#include "platform/objects/next_frame_call.h"
#include "platform/support/debug_log.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera::frontend {
namespace {

constexpr const char* kCannotPlayString = "MovieCannotPlay";
constexpr std::size_t kPathSize = 260;
constexpr std::size_t kTextSize = 512;

// A movie name is one plain file name: it cannot reach out of the movie folder.
bool IsMovieName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        // Dots, slashes and colons are all missing from this set, so "../intro" is refused at its
        // first character.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// Falls back to the given default when there is no store or the option has no number; otherwise
// any value but 0 means on.
bool OptionOn(const int option, const bool otherwise) {
    OptionStore* const store = GetOptionStore();
    std::int32_t value = otherwise ? 1 : 0;
    if (store == nullptr || store->GetNumber(option, value) == 0) return otherwise;
    return value != 0;
}

void PlayNamedMovie(const std::string& name) {
    ScreenManager* const screens = FindScreenManager();
    const std::string path = FormatMoviePath(name);
    if (screens == nullptr || path.empty()) return;
    // The row is read before the screens are released, so that the front end can return to it
    // afterwards.
    SetReturnScreenRow(screens->currentRow());
    screens->ReleaseScreens(false);
    if (!PlayMovie(path.c_str(), FormatMovieName(name).c_str()))
        platform::support::DebugLog(platform::support::LogLevel::kWarning, "movie %s did not play",
                                    path.c_str());
    // Reached after a failed play too, so the player gets the screens back either way.
    screens->RestoreFrontEnd();
}
using PendingMovie = platform::objects::NextFrameCall<&PlayNamedMovie>;

}  // namespace

std::string FormatMoviePath(const std::string& name) {
    if (!IsMovieName(name)) return {};
    const std::string relative = std::string(kMovieFolder) + "/" + name + ".movie";
    char path[kPathSize];
    // A path that cannot be built becomes an empty string, which callers treat like a refused
    // name.
    return BuildBasePath(relative.c_str(), path, sizeof path) ? path : std::string();
}

std::string FormatMovieName(const std::string& name) {
    if (!IsMovieName(name)) return kNoSubtitles;
    return std::string(kMovieFolder) + "\\" + name + ".subtitles";
}

bool PlayMovie(const char* const file, const char* const caption) {
    const bool subtitles = OptionOn(kSubtitlesOption, true);
    const bool mute = !OptionOn(kMovieSoundOption, true);
    // The caption is used only with subtitles on and a text that is neither null nor empty.
    const char* const shown = subtitles && caption != nullptr && caption[0] != '\0' ? caption : kNoSubtitles;
    return FrontEndMoviePort::Get().Play(file, shown, mute);
}

bool PlayMovieFromFrontEnd(const std::string& name) {
    const std::string path = FormatMoviePath(name);
    if (path.empty() || !FrontEndMoviePort::Get().CanPlay(path.c_str())) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning, "movie %s cannot be played",
                                    path.empty() ? name.c_str() : path.c_str());
        char text[kTextSize];
        // If the string is not defined, its key is shown, so the popup is never blank.
        if (GetDefinitionString(kCannotPlayString, text, sizeof text) == 0)
            std::snprintf(text, sizeof text, "%s", kCannotPlayString);
        ShowMessagePopup(kPopupLayoutOk, text, 0, nullptr, 0, 4, true);
        return false;
    }
    // True means the movie was asked for, not that it played; a later failure is only logged.
    PendingMovie::Ask(name);
    return true;
}

const std::string& PendingFrontEndMovie() {
    return PendingMovie::Pending();
}

}  // namespace tessera::frontend
