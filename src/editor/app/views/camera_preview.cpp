/*
 * Plays a list of timed steps on an array of channels, each with a value, a rate and the time it
 * still has to move. Load fills the steps, SetFromSetup gives the starting values, Start rewinds
 * to the first step, and Advance does the work tick by tick. Load has to come before SetFromSetup,
 * because it clears the channels.
 */
#include "editor/app/views/camera_preview.h"

#include <algorithm>

namespace tessera {

// Reset leaves defaultSetup_ alone, so preset 0 stays the goal of every kPreviewReset step.
CameraPreview::CameraPreview() : defaultSetup_(GetCameraPreset(0)) {
    Reset();
}

void CameraPreview::Reset() {
    triggerName_.clear();
    steps_ = {};
    nextStep_ = -1;
    waitLeft_ = 0.0f;
    running_ = 0;
    elapsed_ = 0.0f;
    totalTime_ = 0.0f;
    channels_.fill(Channel{});
}

void CameraPreview::Load(const std::string& triggerName, const std::vector<CameraPreviewStep>& steps) {
    Reset();
    triggerName_ = triggerName;
    for (CameraPreviewStep step : steps) {
        if (step.channel >= 0) {
            // A step on a channel that does not exist would write past the channels.
            if (step.channel >= kCameraChannelCount) continue;
            ClampCameraField(step.value, step.channel, true);
        } else {
            step.channel = -1;
        }
        steps_.push_back(step);
    }
    ComputeTotalTime();
}

void CameraPreview::ComputeTotalTime() {
    float total = 0.0f;
    float longest = 0.0f;
    for (const CameraPreviewStep& step : steps_) {
        if (step.kind == kPreviewWait) {
            total += step.duration;
            // A wait swallows the steps before it, even longer ones: a 5 s move and a 1 s wait
            // total 1 s.
            longest = 0.0f;
        } else {
            longest = std::max(longest, step.duration);
        }
    }
    if (!steps_.empty() && steps_.back().kind != kPreviewWait) total += longest;
    totalTime_ = total;
}

void CameraPreview::SetFromSetup(const CameraSetup& setup, const Vector3& target) {
    for (int channel = kChannelZOffset; channel < kCameraChannelCount; ++channel)
        channels_[static_cast<std::size_t>(channel)].value = SetupFieldValue(setup, channel);
    channels_[kChannelTargetX].value = target.x;
    channels_[kChannelTargetY].value = target.y;
}

void CameraPreview::Start() {
    elapsed_ = 0.0f;
    nextStep_ = 0;
    running_ = 1;
}

void CameraPreview::StartMove(const int channel, const float value, const float duration,
                              const bool relative) {
    Channel& moving = channels_[static_cast<std::size_t>(channel)];
    const float delta = relative ? value : value - moving.value;
    // A move without length jumps here, which also keeps the division below from dividing by zero.
    if (duration <= 0.0f) {
        moving.value += delta;
        moving.rate = 0.0f;
        moving.timeLeft = 0.0f;
        return;
    }
    // From 90 to 110 over 2 s gives a rate of 10 a second.
    moving.rate = delta / duration;
    moving.timeLeft = duration;
}

void CameraPreview::Advance(const float seconds) {
    if (running_ == 0) return;
    elapsed_ += seconds;
    bool moved = false;
    // Channels move before new steps start, so a step begun in this tick first moves in the next
    // one.
    for (Channel& channel : channels_) {
        if (!(channel.timeLeft > 0.0f)) continue;
        // The last part of a move is cut to the time left, so the value does not run past its
        // goal.
        const float step = std::min(channel.timeLeft, seconds);
        channel.value += step * channel.rate;
        channel.timeLeft -= step;
        moved = true;
    }
    if (waitLeft_ > 0.0f) {
        // The tick that ends a wait starts nothing, and its surplus is lost: with ticks of 0.6 s a
        // 1 s wait goes to 0.4, then -0.2, and the next step starts on the third tick.
        waitLeft_ -= seconds;
        return;
    }
    bool started = false;
    while (nextStep_ >= 0 && nextStep_ < static_cast<std::int32_t>(steps_.size())) {
        const CameraPreviewStep step = steps_[static_cast<std::size_t>(nextStep_)];
        ++nextStep_;
        started = true;
        if (step.kind == kPreviewMoveTo || step.kind == kPreviewMoveBy) {
            StartMove(step.channel, step.value, step.duration, step.kind == kPreviewMoveBy);
        } else if (step.kind == kPreviewReset) {
            // The target's channels are not part of a setup, so a reset leaves the target where it
            // is.
            for (int channel = kChannelZOffset; channel < kCameraChannelCount; ++channel)
                StartMove(channel, SetupFieldValue(defaultSetup_, channel), step.duration, false);
        } else if (step.kind == kPreviewWait) {
            waitLeft_ = step.duration;
            break;
        }
    }
    // The end shows only on a tick that neither started a step nor moved a channel.
    if (!started && !moved) running_ = 0;
}

float CameraPreview::GetChannel(const int channel) const {
    if (channel < 0 || channel >= kCameraChannelCount) return 0.0f;
    return channels_[static_cast<std::size_t>(channel)].value;
}

CameraSetup CameraPreview::GetSetup() const {
    CameraSetup setup;
    for (int channel = kChannelZOffset; channel < kCameraChannelCount; ++channel)
        *SetupField(setup, channel) = GetChannel(channel);
    return setup;
}

Vector3 CameraPreview::GetTarget() const {
    return {GetChannel(kChannelTargetX), GetChannel(kChannelTargetY), 0.0f};
}

}  // namespace tessera
