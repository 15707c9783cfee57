// Animation requests of a model instance and what its model's sequence ends do to them.
#include <algorithm>

#include "model/scene_model_instance.h"

namespace tessera {

namespace {
// One counter serves all instances in the process. It is handed out by reference so that
// RepickSequence can advance it and ResetVariedStartCounter can set it back.
std::uint32_t& VariedStart() {
    static std::uint32_t counter = 0;
    return counter;
}
}  // namespace

// Narrows in a fixed order: name match, then weight, then the cut to one entry. The order of the
// result matters, because callers take the front entry as the best match and read the duration
// from it. Bad arguments and a missing sequence table give an empty list, so a non-empty result
// also proves that sequences_ is set.
std::vector<std::int32_t> SceneModelInstance::Candidates(const std::uint32_t* const tokens, const std::int32_t n,
                                                         const std::uint32_t requestFlags) const {
    std::vector<std::int32_t> candidates;
    if (sequences_ == nullptr || tokens == nullptr || n < 1 || n > 32) return candidates;
    candidates = ChooseSequenceCandidates(*sequences_, tokens, n, (requestFlags & kAnimExact) != 0);
    if (candidates.empty()) return candidates;
    // With both weight flags set the heaviest wins, since the filter is told just whether
    // kAnimHeaviest is present.
    if ((requestFlags & (kAnimHeaviest | kAnimLightest)) != 0)
        FilterSequencesByWeight(*sequences_, (requestFlags & kAnimHeaviest) != 0, candidates);
    // The weight filter may have changed the list, so emptiness is tested again: begin() + 1 needs
    // at least one entry. A list of {4, 7, 9} becomes {4}.
    if (!candidates.empty() && (requestFlags & kAnimFirstOnly) != 0)
        candidates.erase(candidates.begin() + 1, candidates.end());
    return candidates;
}

// Common path of both play methods. fill writes the candidates into the new entry and returns the
// duration; leaving the candidates empty means failure. The old front and back are examined before
// Push, because afterwards Back() would be the new entry, and on an empty queue Front() would be
// too.
template <typename Fill>
float SceneModelInstance::Request(const std::int32_t firstToken, const std::uint32_t requestFlags, Fill fill) {
    const std::uint32_t asked = requestFlags & 0xFFFFFFu;
    bool newestLoops = false;
    // Looping is judged by the first candidate alone. Without a table, or with an index outside
    // it, the newest entry counts as not looping, so a request that waits for an end stays queued.
    if (const AnimRequest* const newest = queue_.Back(); newest != nullptr && !newest->candidates.empty()) {
        const std::int32_t c = newest->candidates.front();
        newestLoops = sequences_ != nullptr && c >= 0 && static_cast<std::size_t>(c) < sequences_->records.size() &&
                      (sequences_->records[static_cast<std::size_t>(c)].flags & kSequenceNoLoop) == 0;
    }
    const AnimRequest* const front = queue_.Front();
    const bool frontFinished = front != nullptr && (front->flags & kAnimRequestFinished) != 0;

    AnimRequest& entry = queue_.Push();
    entry.flags = asked & kAnimRequestKeptFlags;
    entry.firstToken = firstToken;
    const float duration = fill(entry.candidates);
    const bool queued = (asked & (kAnimQueueIfEnds | kAnimQueueAlways)) != 0;
    // A failed queued request leaves the queue as it was. A failed immediate request still cancels
    // what was waiting and keeps just the oldest entry, so the current animation goes on.
    if (entry.candidates.empty()) {
        queue_.PopBack();
        if (!queued)
            while (queue_.count > 1) queue_.PopBack();
        return 0.0f;
    }
    if (queued) {
        // OnSequenceEnd marked this front when it ended with nothing behind it. The new entry
        // therefore takes over now instead of waiting for another end.
        if (frontFinished) {
            queue_.PopFront();
            currentSequence_ = kSequenceChooseAgain;
            SetAnimationToken(-1);
        }
        // A request that waits only for an end is dropped behind a looping animation.
        if (newestLoops && (asked & kAnimQueueAlways) == 0) queue_.PopBack();
        // Also reached when the request was just dropped, so a non-zero result does not prove that
        // it is in the queue.
        return duration;
    }
    while (queue_.count > 1) queue_.PopFront();
    // The model is not touched here. RepickSequence later picks from the one entry left in the
    // queue.
    currentSequence_ = kSequenceChooseAgain;
    if (GetAnimationToken() != firstToken) SetAnimationToken(-1);
    return duration;
}

float SceneModelInstance::PlayAnimationTokens(const std::uint32_t* const tokens, const std::int32_t n,
                                              const std::uint32_t requestFlags) {
    // Tested before Request so that a malformed call leaves the queue alone, whereas well-formed
    // tokens that match nothing go through its failure path. The test also covers the read of
    // tokens[0] below.
    if (sequences_ == nullptr || tokens == nullptr || n < 1 || n > 32) return 0.0f;
    return Request(static_cast<std::int32_t>(tokens[0]), requestFlags, [&](std::vector<std::int32_t>& out) {
        out = Candidates(tokens, n, requestFlags & (kAnimExact | kAnimHeaviest | kAnimLightest | kAnimFirstOnly));
        // This is the first candidate's duration; the weighted pick made later may land on another
        // candidate with a different length.
        return out.empty() ? 0.0f : sequences_->records[static_cast<std::size_t>(out.front())].duration;
    });
}

float SceneModelInstance::PlaySequence(const std::int32_t sequence, const std::uint32_t requestFlags) {
    return Request(kAnimRequestByIndex, requestFlags, [&](std::vector<std::int32_t>& out) {
        SequenceInfo info;
        // The unsigned comparison also rejects negative indices: -1 becomes 4294967295. The check
        // uses the model and not sequences_, so playing by index works without a sequence table.
        if (!model_ || static_cast<std::uint32_t>(sequence) >= static_cast<std::uint32_t>(model_->GetSequenceCount()) ||
            !model_->GetSequenceInfo(sequence, info))
            return 0.0f;
        out.assign(1, sequence);
        return static_cast<float>(info.duration) * kSequenceSecondsPerTick;
    });
}

// Falls back to sequence 0 when nothing matches, so the result cannot tell a miss from a match on
// 0. BestSequence returns -1 for a miss and involves no weighted choice.
std::int32_t SceneModelInstance::PickSequence(const std::uint32_t* const tokens, const std::int32_t n,
                                              const std::uint32_t requestFlags) const {
    const std::vector<std::int32_t> candidates = Candidates(tokens, n, requestFlags);
    if (candidates.empty()) return 0;
    return PickWeightedSequence(*sequences_, candidates);
}

std::int32_t SceneModelInstance::BestSequence(const std::uint32_t* const tokens, const std::int32_t n,
                                              const std::uint32_t requestFlags) const {
    const std::vector<std::int32_t> candidates = Candidates(tokens, n, requestFlags);
    return candidates.empty() ? -1 : candidates.front();
}

float SceneModelInstance::SequenceLength(const std::int32_t sequence) const {
    if (sequences_ == nullptr || sequence < 0 ||
        static_cast<std::size_t>(sequence) >= sequences_->records.size())
        return 0.0f;
    return sequences_->records[static_cast<std::size_t>(sequence)].duration;
}

bool SceneModelInstance::HasAnimation(const std::uint32_t* const tokens, const std::int32_t n,
                                      const std::uint32_t requestFlags) const {
    if (sequences_ == nullptr || tokens == nullptr || n < 1 || n > 32) return false;
    return !ChooseSequenceCandidates(*sequences_, tokens, n, (requestFlags & kAnimExact) != 0).empty();
}

// The front request stays in the queue after the pick, so a later call can choose again among its
// candidates. Varied start, speed reset and flag 8 are cleared and act once, while the transition
// flags stay and act on every repick of that request.
void SceneModelInstance::RepickSequence() {
    bool select8 = (flags_ & kInstanceOneShotSelect8) != 0;
    flags_ &= ~kInstanceOneShotSelect8;
    std::int32_t sequence = -1;
    std::uint32_t startFlags = 0;
    if (AnimRequest* const front = queue_.Front()) {
        sequence = sequences_ != nullptr ? PickWeightedSequence(*sequences_, front->candidates)
                                         : (front->candidates.empty() ? 0 : front->candidates.front());
        SetAnimationToken(front->firstToken);
        if ((front->flags & kAnimRequestResetSpeed) != 0) SetAnimationSpeed(1.0f);
        if ((front->flags & kAnimRequestSelectFlag8) != 0) select8 = true;
        startFlags = front->flags & (kAnimRequestVariedStart | kAnimRequestTransitionOn | kAnimRequestTransitionOff);
        front->flags &= ~(kAnimRequestVariedStart | kAnimRequestResetSpeed | kAnimRequestSelectFlag8);
    } else {
        SetAnimationToken(-1);
    }
    currentSequence_ = static_cast<std::int16_t>(sequence);
    if (!model_) return;
    // With an empty queue the model shows sequence 0 while currentSequence_ is -1, which
    // OnSequenceEnd treats as neither looping nor repeating.
    const std::int32_t shown = std::max(sequence, 0);
    // A request may switch the transition for its own change only.
    const bool transitionWas = model_->IsTransitionEnabled();
    const bool switchesTransition = (startFlags & (kAnimRequestTransitionOn | kAnimRequestTransitionOff)) != 0;
    // If both transition flags are set, off wins.
    if (switchesTransition) model_->SetTransitionEnabled((startFlags & kAnimRequestTransitionOff) == 0);
    model_->SetSequence(shown, select8 ? 8u : 0u);
    if (switchesTransition) model_->SetTransitionEnabled(transitionWas);
    if ((startFlags & kAnimRequestVariedStart) != 0) {
        // After a reset the start times run 107, 214, 65 (321 - 256) and so on. As 107 is odd, all
        // 256 values come up before one repeats.
        VariedStart() = (VariedStart() + 107u) % 256u;
        model_->SetAnimationTime(shown, static_cast<std::int32_t>(VariedStart()));
    }
}

void ResetVariedStartCounter() {
    VariedStart() = 0;
}

// Returns 0 only when the handler refuses, and then the queue and the current sequence stay as
// they are.
int SceneModelInstance::OnSequenceEnd() {
    if (endHandler_ != nullptr) {
        platform::objects::RefPtr<SceneModelInstance> keep(this);
        if (endHandler_(*this, endHandlerData_) == 0) return 0;
    }
    AnimRequest* const front = queue_.Front();
    bool loops = false;
    if (currentSequence_ >= 0 && sequences_ != nullptr &&
        static_cast<std::size_t>(currentSequence_) < sequences_->records.size())
        loops = (sequences_->records[static_cast<std::size_t>(currentSequence_)].flags & kSequenceNoLoop) == 0;
    const bool repeat = front != nullptr && (front->flags & kAnimRequestRepeat) != 0;
    // A looping or repeating sequence gives way to a waiting request at its end. With none
    // waiting, the same entry is picked from again, so candidates {2, 5} can show 2 on one pass
    // and 5 on the next.
    if (currentSequence_ >= 0 && (loops || repeat)) {
        if (queue_.count > 1) queue_.PopFront();
        currentSequence_ = kSequenceChooseAgain;
        SetAnimationToken(-1);
        return 1;
    }
    if (queue_.count > 1) {
        queue_.PopFront();
        currentSequence_ = kSequenceChooseAgain;
        SetAnimationToken(-1);
        return 1;
    }
    // Nothing loops and nothing waits. The mark lets the next queued request start at once in
    // Request.
    if (front != nullptr) front->flags |= kAnimRequestFinished;
    return 1;
}

}  // namespace tessera
