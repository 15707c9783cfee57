/*
 * Decides when the loading wait ends, how the bar's value follows the loader and in which order
 * players are listed, without touching a frame, the session or a clock. A flow starts in kLoading;
 * OnLoadingFinished either finishes at once or moves to the wait for the user, which OnTimer or
 * OnKey ends. These paths meet in Finish, which runs the callback at most once. Times come from
 * the caller, so the start and the finish must be read from the same clock.
 */
#include "ui/frontend/loading/loading_screen.h"

#include <algorithm>
#include <utility>

#include "ui/frontend/loading/loading_names.h"

namespace tessera::frontend {

float LoadingReadingTime(const std::size_t characters) {
    // 100 characters give 100 * 0.04 + 2 = 6 seconds; the cap of 15 is reached at 325 characters.
    return std::min(static_cast<float>(characters) * kReadingSecondsPerCharacter + kReadingBaseSeconds,
                    kReadingMaxSeconds);
}

LoadingScreenFlow::LoadingScreenFlow(const bool descriptionMode, const bool networkGame, const float readingTime,
                                     const float startTime, std::function<void()> finish)
    : descriptionMode_(descriptionMode),
      networkGame_(networkGame),
      readingTime_(readingTime),
      startTime_(startTime),
      finish_(std::move(finish)) {}

void LoadingScreenFlow::OnLoadingFinished(const float now) {
    if (state_ != LoadingState::kLoading) return;
    if (!descriptionMode_) {
        state_ = LoadingState::kWaitingForOthers;
        Finish();
        return;
    }
    if (!networkGame_) {
        // Nobody waits for a single player: the text stays until it is dismissed.
        state_ = LoadingState::kWaitingForUser;
        return;
    }
    // With a reading time of 6 and a start at 10, loading done at 13 leaves 3 seconds for the
    // timer; done at 17 it leaves -1 and the flow finishes at once.
    const float remaining = readingTime_ - (now - startTime_);
    if (remaining > 0.0f) {
        state_ = LoadingState::kWaitingForUser;
        timerSeconds_ = remaining;
        return;
    }
    Finish();
}

void LoadingScreenFlow::OnTimer() {
    // Only the reading time's timer ends a wait; a single player's wait has none.
    if (state_ == LoadingState::kWaitingForUser && timerSeconds_ > 0.0f) Finish();
}

void LoadingScreenFlow::OnKey(const int key, const bool click) {
    if (state_ == LoadingState::kWaitingForUser && (click || key == kKeyEnter)) Finish();
}

void LoadingScreenFlow::Finish() {
    if (finished_) return;
    // Set before the callback runs, so a call that comes back into Finish from it returns at the
    // check above.
    finished_ = true;
    timerSeconds_ = 0.0f;
    if (descriptionMode_) state_ = networkGame_ ? LoadingState::kWaitingForOthers : LoadingState::kIdle;
    if (finish_) finish_();
}

bool LoadingScreenFlow::AddLoadedPlayer(const std::uint8_t player) {
    if (std::find(loaded_.begin(), loaded_.end(), player) != loaded_.end()) return false;
    loaded_.push_back(player);
    return true;
}

std::vector<std::uint8_t> LoadingScreenFlow::TakeNewlyLoaded() {
    // marked_ counts the entries already handed out, which works because loaded_ only grows at its
    // end.
    std::vector<std::uint8_t> added(loaded_.begin() + static_cast<std::ptrdiff_t>(marked_), loaded_.end());
    marked_ = loaded_.size();
    return added;
}

void LoadingProgress::Report(const float amount) {
    if (amount == 0.0f) return;
    shown_ = std::max(shown_, total_);
    total_ += amount;
}

float LoadingProgress::Advance(const float animationLength) {
    // After Report(0.1) from zero the first call shows 0.05; the gap is then no longer above 0.05,
    // so later calls add 0.005 and can pass the total.
    shown_ += total_ - shown_ > kLargeStep ? kLargeStep : kSmallStep;
    return std::min(shown_, 1.0f) * animationLength;
}

std::vector<LoadingListLine> PlanLoadingPlayerList(const std::array<LoadingListSlot, 12>& slots,
                                                   const std::vector<std::uint32_t>& forceMasks) {
    std::vector<std::uint32_t> forces;
    for (const std::uint32_t mask : forceMasks) {
        // Empty forces go before numbering: masks 0x3, 0 and 0xC make forces 1 and 2.
        if (mask != 0) forces.push_back(mask);
    }
    if (forces.empty()) forces.push_back(0xFFFFFFFFu);
    const auto playing =
        std::count_if(slots.begin(), slots.end(), [](const LoadingListSlot& s) { return s.playing; });
    // Four playing in two forces get headings; two playing in two forces get none.
    const bool headings = static_cast<std::size_t>(playing) != forces.size() && forces.size() > 1;
    std::vector<LoadingListLine> lines;
    for (std::size_t f = 0; f < forces.size(); ++f) {
        bool headed = false;
        for (std::size_t p = 0; p < slots.size(); ++p) {
            if (!slots[p].listed || slots[p].observer || (forces[f] & (1u << p)) == 0) continue;
            if (headings && !headed) {
                lines.push_back({LoadingListLine::kForceHeading, static_cast<int>(f + 1)});
                headed = true;
            }
            lines.push_back({LoadingListLine::kPlayer, static_cast<int>(p)});
        }
    }
    bool headed = false;
    for (std::size_t p = 0; p < slots.size(); ++p) {
        if (!slots[p].listed || !slots[p].observer) continue;
        if (!headed) lines.push_back({LoadingListLine::kObserverHeading, 0});
        headed = true;
        lines.push_back({LoadingListLine::kPlayer, static_cast<int>(p)});
    }
    return lines;
}

const char* LoadingRaceStringName(const std::uint8_t race) {
    // 0x42 is read as 2; a mix of race bits such as 3 takes the default.
    switch (race & ~0x40u) {
        case 1:
            return loading_names::kRaceStrings[1];
        case 2:
            return loading_names::kRaceStrings[2];
        case 4:
            return loading_names::kRaceStrings[3];
        case 8:
            return loading_names::kRaceStrings[4];
        case 32:
            return loading_names::kRaceStrings[0];
        default:
            return loading_names::kRaceDefaultString;
    }
}

}  // namespace tessera::frontend
