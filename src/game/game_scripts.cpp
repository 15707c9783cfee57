/*
 * Keeps one game's script state and turns it into bytes and back. Records of each kind sit in a
 * bounded list and take their id from a counter that starts at 1, so 0 can stand for a refusal
 * when the list is full. Other code holds ids and looks the record up again, since the lists move
 * their records as they grow or shrink. Save and Load both go through Transfer, one template that
 * fixes the field order for writing and reading. Load fills a separate object and replaces the
 * live state after every check has held.
 */
#include "game/game_scripts.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "game/state_io.h"
#include "platform/objects/memory_stream.h"
#include "script/script_context.h"
#include "script/script_program.h"
#include "script/script_thread.h"

namespace tessera {
namespace {

// The first number in the saved form; a load that reads another one fails before it takes anything
// else.
constexpr std::uint32_t kScriptsVersion = 1;

// Carries a real as its 32 bits, so the loaded value equals the saved one bit for bit. The value
// is assigned back when loading only.
template <typename Io>
void TransferReal(Io& io, Real& value) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    io.U32(bits);
    if constexpr (Io::kLoading) value = std::bit_cast<Real>(bits);
}
// Chosen when saving, where Transfer sees a const GameScripts and so const fields.
template <typename Io>
void TransferReal(Io& io, const Real& value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    io.U32(bits);
}

// A list of records, each with its own transfer, bounded by limit.
template <typename Io, typename List, typename Each>
void TransferList(Io& io, List& list, const std::uint32_t limit, const std::uint32_t minItemBytes,
                  Each each) {
    auto count = static_cast<std::uint32_t>(list.size());
    io.Count(count, limit, minItemBytes);
    // The records are made with their defaults first, then filled in place by each.
    if constexpr (Io::kLoading) list.resize(count);
    for (auto& item : list) {
        if (io.Failed()) return;
        each(item);
    }
}

// Ids are given in turn: every record's id is below the next one and given once.
template <typename Io, typename List>
void RequireIds(Io& io, const List& list, const std::uint32_t next) {
    // The ids are sorted in a copy, as the list must keep its own order. Sorting brings equal ids
    // together: 3, 1, 3 becomes 1, 3, 3 and is refused.
    std::vector<std::uint32_t> ids;
    for (const auto& item : list) ids.push_back(item.id);
    std::sort(ids.begin(), ids.end());
    io.Require(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
    // Once sorted, the two ends speak for all the ids. With next at 4, ids 1 to 3 pass, while 0 or
    // 4 fails; an empty list passes without front or back being called.
    io.Require(ids.empty() || (ids.front() != 0 && ids.back() < next));
}

}  // namespace

// These are defined here because the header only declares ScriptThread, and the unique_ptr in a
// thread record needs the complete type to delete it.
GameScripts::GameScripts() = default;
GameScripts::~GameScripts() = default;
GameScripts::GameScripts(GameScripts&&) noexcept = default;
GameScripts& GameScripts::operator=(GameScripts&&) noexcept = default;

// Replaces the program and context alone; triggers, threads, clock and id counters stay as they
// are.
void GameScripts::SetScript(std::shared_ptr<const ScriptProgram> program,
                            std::shared_ptr<ScriptContext> context) {
    program_ = std::move(program);
    context_ = std::move(context);
}

// The context is not touched, so HasScript answers as before until Load has succeeded.
void GameScripts::SetProgramForLoad(std::shared_ptr<const ScriptProgram> program) {
    program_ = std::move(program);
}

std::uint32_t GameScripts::MakeTrigger() {
    if (triggers_.size() >= kMaxTriggers) return 0;
    ScriptTrigger trigger;
    trigger.id = nextTrigger_++;
    triggers_.push_back(trigger);
    return trigger.id;
}

// The pointer leads into the vector: a later MakeTrigger may move the records, so keep the id and
// not the pointer.
ScriptTrigger* GameScripts::FindTrigger(const std::uint32_t id) {
    for (ScriptTrigger& trigger : triggers_)
        if (trigger.id == id) return &trigger;
    return nullptr;
}

// An id set by the caller is overwritten. Ids rise in the order of adding, and FindRegistration
// relies on that; code that changes the list through Registrations must keep it ascending.
std::uint32_t GameScripts::AddRegistration(ScriptEventRegistration registration) {
    if (registrations_.size() >= kMaxRegistrations) return 0;
    registration.id = nextRegistration_++;
    if (registration.text.size() > kMaxScriptEventText) registration.text.resize(kMaxScriptEventText);
    registrations_.push_back(std::move(registration));
    return registrations_.back().id;
}

ScriptEventRegistration* GameScripts::FindRegistration(const std::uint32_t id) {
    // Ids ascend with the list: a search by halves.
    const auto found =
        std::lower_bound(registrations_.begin(), registrations_.end(), id,
                         [](const ScriptEventRegistration& r, std::uint32_t v) { return r.id < v; });
    // lower_bound stops at the first id not below the one asked for. With ids 1, 2, 5 a search for
    // 3 stops at 5, so the id must be compared again.
    return found != registrations_.end() && found->id == id ? &*found : nullptr;
}

// When the queue is full the new event is the one lost; those already waiting keep their places.
bool GameScripts::PostEvent(ScriptEventRecord event) {
    if (pending_.size() >= kMaxPendingEvents) return false;
    if (event.text.size() > kMaxScriptEventText) event.text.resize(kMaxScriptEventText);
    pending_.push_back(std::move(event));
    return true;
}

// An empty queue gives a default record, which looks like any other; ask HasPendingEvents first.
ScriptEventRecord GameScripts::TakeEvent() {
    if (pending_.empty()) return {};
    ScriptEventRecord event = std::move(pending_.front());
    pending_.pop_front();
    return event;
}

// The thread is owned from the call on: when the table is full it is destroyed on return. The
// record's pointer holds until a thread is next registered or removed.
ScriptThreadRecord* GameScripts::RegisterThread(std::unique_ptr<ScriptThread> thread) {
    if (thread == nullptr || threads_.size() >= kMaxThreads) return nullptr;
    ScriptThreadRecord record;
    record.id = nextThread_++;
    record.thread = std::move(thread);
    record.wakeTime = clock_;
    threads_.push_back(std::move(record));
    return &threads_.back();
}

ScriptThreadRecord* GameScripts::FindThread(const std::uint32_t id) {
    for (ScriptThreadRecord& record : threads_)
        if (record.id == id) return &record;
    return nullptr;
}

ScriptThreadRecord* GameScripts::FindThread(const ScriptThread* const thread) {
    for (ScriptThreadRecord& record : threads_)
        if (record.thread.get() == thread) return &record;
    return nullptr;
}

// A copy, so a caller can walk it while threads come and go; FindThread answers null for an id
// that has gone since.
std::vector<std::uint32_t> GameScripts::ThreadIds() const {
    std::vector<std::uint32_t> ids;
    ids.reserve(threads_.size());
    for (const ScriptThreadRecord& record : threads_) ids.push_back(record.id);
    return ids;
}

void GameScripts::RemoveThread(const std::uint32_t id) {
    threads_.erase(std::remove_if(threads_.begin(), threads_.end(),
                                  [id](const ScriptThreadRecord& r) {
                                      // A running thread's record stays, without any sign to the
                                      // caller. A record that has no thread can go.
                                      return r.id == id && (r.thread == nullptr || !r.thread->IsRunning());
                                  }),
                   threads_.end());
}

std::uint32_t GameScripts::MakeSound(ScriptSound sound) {
    if (sounds_.size() >= kMaxSounds) return 0;
    sound.id = nextSound_++;
    // Transfer gives io.Text the same limit for the path, so the two must change together.
    if (sound.path.size() > kMaxText) sound.path.resize(kMaxText);
    sounds_.push_back(std::move(sound));
    return sounds_.back().id;
}

ScriptSound* GameScripts::FindSound(const std::uint32_t id) {
    for (ScriptSound& sound : sounds_)
        if (sound.id == id) return &sound;
    return nullptr;
}

std::uint32_t GameScripts::MakeCamera() {
    if (cameras_.size() >= kMaxCameras) return 0;
    ScriptCamera camera;
    camera.id = nextCamera_++;
    cameras_.push_back(camera);
    return camera.id;
}

ScriptCamera* GameScripts::FindCamera(const std::uint32_t id) {
    for (ScriptCamera& camera : cameras_)
        if (camera.id == id) return &camera;
    return nullptr;
}

bool GameScripts::ShowTimerWindow(const ObjectHandle timer, const std::string& title, const int player,
                                  const bool shown) {
    // The mask has 16 bits, one for each player from 0 to 15.
    if (timer.IsNone() || player < 0 || player >= 16) return false;
    const auto bit = static_cast<std::uint16_t>(1u << player);
    auto found = std::find_if(timerWindows_.begin(), timerWindows_.end(),
                              [&](const ScriptTimerWindow& w) { return w.timer == timer; });
    if (found == timerWindows_.end()) {
        // Hiding a window that does not exist counts as done.
        if (!shown) return true;
        if (timerWindows_.size() >= kMaxTimerWindows) return false;
        timerWindows_.push_back({timer, {}, 0});
        // push_back may move the whole list, so the iterator is taken anew. The new window's mask
        // is empty until the bit is set below.
        found = timerWindows_.end() - 1;
    }
    // All players share one title: the latest call sets it, even a call that hides the window from
    // one of them.
    found->title = title.substr(0, kMaxText);
    found->shownTo = shown ? (found->shownTo | bit) : (found->shownTo & ~bit);
    // Transfer requires a mask other than 0, so a window left with nobody must not stay in the
    // list.
    if (found->shownTo == 0) timerWindows_.erase(found);
    return true;
}

// Self is const GameScripts when saving and GameScripts when loading. The order of the calls is
// the saved layout, so moving, adding or dropping one changes the format.
template <typename Io, typename Self>
void GameScripts::Transfer(Io& io, Self& self) {
    std::uint32_t version = kScriptsVersion;
    io.U32(version);
    io.Require(version == kScriptsVersion);
    // The context decides, not the program. Without one, the saved form ends after this flag.
    bool hasScript = self.context_ != nullptr;
    io.Bool(hasScript);
    if (!hasScript || io.Failed()) return;
    if constexpr (Io::kLoading) io.Require(self.program_ != nullptr);
    if (io.Failed()) return;

    ScriptHandleTable::Transfer(io, self.handles_);
    TransferReal(io, self.clock_);
    // The counters come before the lists, because the id checks below compare the records against
    // them.
    for (auto* next : {&self.nextTrigger_, &self.nextRegistration_, &self.nextThread_, &self.nextSound_,
                       &self.nextCamera_})
        io.U32(*next);
    TransferList(io, self.triggers_, kMaxTriggers, 13, [&](auto& t) { ScriptTrigger::Transfer(io, t); });
    RequireIds(io, self.triggers_, self.nextTrigger_);
    TransferList(io, self.registrations_, kMaxRegistrations, 30,
                 [&](auto& r) { ScriptEventRegistration::Transfer(io, r); });
    // The registrations keep their ids ascending: a found one is searched by halves.
    io.Require(std::adjacent_find(self.registrations_.begin(), self.registrations_.end(),
                                  [](const auto& a, const auto& b) { return a.id >= b.id; }) ==
               self.registrations_.end());
    // The ids are known to ascend here, so the last one is the highest and the only one to
    // compare.
    io.Require(self.registrations_.empty() || self.registrations_.back().id < self.nextRegistration_);
    TransferList(io, self.pending_, kMaxPendingEvents, 25,
                 [&](auto& e) { ScriptEventRecord::Transfer(io, e); });
    io.U16(self.playingPlayers_);
    io.U16(self.leftPlayers_);
    io.Handle(self.listener_);
    TransferList(io, self.sounds_, kMaxSounds, 26, [&](auto& sound) {
        io.U32(sound.id);
        io.Text(sound.path, kMaxText);
        io.Bool(sound.looping);
        io.Bool(sound.positional);
        io.I32(sound.volume);
        TransferReal(io, sound.pitch);
        TransferReal(io, sound.minDistance);
        TransferReal(io, sound.maxDistance);
    });
    RequireIds(io, self.sounds_, self.nextSound_);
    // The least size of a camera: 4 bytes of id, then ten fields and two target coordinates of 4
    // bytes each, 52 in all. It must follow what the lambda transfers.
    TransferList(io, self.cameras_, kMaxCameras, 4 + 4 * (kScriptCameraFields + 2), [&](auto& camera) {
        io.U32(camera.id);
        for (auto& field : camera.fields) TransferReal(io, field);
        TransferReal(io, camera.targetX);
        TransferReal(io, camera.targetY);
    });
    RequireIds(io, self.cameras_, self.nextCamera_);
    TransferList(io, self.timerWindows_, kMaxTimerWindows, 14, [&](auto& window) {
        io.Handle(window.timer);
        io.Text(window.title, kMaxText);
        io.U16(window.shownTo);
        io.Require(!window.timer.IsNone() && window.shownTo != 0);
    });
    if (io.Failed()) return;

    // The context, then the threads' records, each followed by its thread.
    if constexpr (Io::kLoading) {
        // The context has to exist before the threads are read, since each one is loaded through
        // it.
        self.context_ = ScriptContext::Load(self.program_, io.Stream());
        io.Require(self.context_ != nullptr);
    } else {
        io.Require(self.context_->Save(io.Stream()));
    }
    if (io.Failed()) return;
    TransferList(io, self.threads_, kMaxThreads, 32, [&](auto& record) {
        io.U32(record.id);
        TransferReal(io, record.wakeTime);
        io.U32(record.trigger);
        io.U32(record.nextAction);
        ScriptEventRecord::Transfer(io, record.event);
        // Leaves this record only, before a thread is read from or written to a failed stream;
        // TransferList then stops at the next one.
        if (io.Failed()) return;
        if constexpr (Io::kLoading) {
            record.thread = self.context_->LoadThread(io.Stream());
            io.Require(record.thread != nullptr);
        } else {
            io.Require(record.thread != nullptr && record.thread->Save(io.Stream()));
        }
    });
    RequireIds(io, self.threads_, self.nextThread_);
}

bool GameScripts::Save(platform::objects::MemoryStream& stream) const {
    // Checked before any writing.
    for (const ScriptThreadRecord& record : threads_)
        if (record.thread != nullptr && record.thread->IsRunning()) return false;
    // The part is written aside and appended when whole, so a failure halfway leaves nothing in
    // the caller's stream.
    platform::objects::MemoryStream part;
    StateWriter writer(part);
    Transfer(writer, *this);
    if (part.Failed()) return false;
    stream.Append(part);
    return true;
}

bool GameScripts::Load(platform::objects::MemoryStream& stream) {
    // Reading goes into a fresh object that borrows only the program; a failure drops it and
    // leaves this one unchanged.
    GameScripts loaded;
    loaded.program_ = program_;
    StateReader reader(stream);
    Transfer(reader, loaded);
    if (reader.Failed()) {
        stream.MarkFailed();
        return false;
    }
    // A game saved without a script loads without one, so the program given for the load is let go
    // too.
    if (loaded.context_ == nullptr) loaded.program_ = nullptr;
    *this = std::move(loaded);
    return true;
}

}  // namespace tessera
