#pragma once
// The front end's screens by row: the definition name each row's screen is built from (the name
// its frame class is registered under too), the creator of that class and the row of the screen
// audio table it plays. Rows whose screen class is not built yet have no creator; their
// definitions do not exist either, so switching to them fails as a missing screen does.

#include <array>
#include <cstdint>
#include <new>

#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/frame.h"

namespace tessera {

inline constexpr int kScreenRowCount = 56;
// Rows with a fixed meaning.
inline constexpr int kGameLaunchRow = 1;
inline constexpr int kFirstScreenRow = 2;
inline constexpr int kOwnBackdropRow = 6;
inline constexpr int kPostGameRow = 11;
inline constexpr int kNoScreenRow = 16;
// Rows of the screens built here.
inline constexpr int kAnyKeyRow = 0;
inline constexpr int kMessagePopupRow = 17;
inline constexpr int kScreenModelRow = 3;
// Rows the screens switch to by number.
inline constexpr int kMainMenuRow = 2;
inline constexpr int kSinglePlayerRow = 4;
inline constexpr int kLocalSetupRow = 5;
inline constexpr int kCampaignRow = 6;
inline constexpr int kLanListRow = 7;
inline constexpr int kLanCreateRow = 8;
inline constexpr int kSavedGameHostRow = 9;
inline constexpr int kLobbyRow = 10;
inline constexpr int kOptionsRow = 12;
inline constexpr int kOnlineServiceRow = 15;
inline constexpr int kOnlineAccountRow = 21;

inline constexpr std::int32_t kNoScreenAudio = -1;

struct ScreenTableRow {
    const char* name;
    FrameCreator creator;
    std::int32_t audio;
};

struct ScreenAudioRow {
    // Null stops the music, empty keeps the running music, else an INI key naming a music list.
    const char* musicKey;
    // Empty: no ambience; else a sound name.
    const char* ambience;
};

// Rows outside 0..54 answer a row without name, creator or audio.
const ScreenTableRow& GetScreenTableRow(int row);
// Null for -1 and any index outside the table.
const ScreenAudioRow* GetScreenAudioRow(std::int32_t index);
// Registers the rows that have a creator with the definition registry.
void RegisterScreenCreators();

// The creators of the table share one shape: a new frame of the class under the parent, one
// reference held for the caller; null when it cannot be allocated.
template <typename Screen>
void* CreateScreenFrame(void* const parent, std::int32_t /*identifier*/, std::int32_t /*orderValue*/) {
    auto* const screen = new (std::nothrow) Screen(static_cast<Frame*>(parent));
    if (screen == nullptr) return nullptr;
    screen->AddRef();
    return static_cast<Frame*>(screen);
}

}  // namespace tessera
