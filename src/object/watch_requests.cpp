/*
 * Turns typed parameters into watch requests and hands them to the engine for one object. The Make
 * functions build a request from a category, a class code and its real values, then pass it to one
 * of three Add functions, which add it to the object and bind p with differing engine calls. A
 * null object or target skips all of that, and p is returned either way. The watcher functions at
 * the end are separate: they set up or update a WatcherRecord with the first or second of its
 * settings blocks.
 */
#include "object/watch_requests.h"

#include <initializer_list>
#include <limits>

#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/watcher_ref.h"
#include "pathing/watcher_objects.h"

namespace tessera {

namespace {

// Values fill the slots from 0 in list order, so the order in a caller's braces is part of the
// request: {x, y, z} puts x in slot 0 and z in slot 2.
WatchRequest RequestWithReals(TypeCode category, TypeCode classCode, std::initializer_list<Real> reals) {
    WatchRequest request = MakeWatchRequestRecord(category, classCode);
    int slot = 0;
    for (const Real value : reals) request.SetReal(slot++, value);
    return request;
}

void SetUp(WatcherRecord& record, HandleObject* object, const WatchSettings& block, std::uint32_t flags) {
    if (object == nullptr) return;
    EngineSetUpWatcher(object, record, block);
    // The flags are ORed in after the engine's set-up, so bits already in the word survive. An
    // object without a flag word is still set up; it just gets no flags.
    if (std::uint32_t* const word = WatcherFlagWord(object)) *word |= flags;
}

}  // namespace

WatchRequest MakeWatchRequestRecord(TypeCode category, TypeCode classCode) {
    WatchRequest request;
    request.category = category;
    request.classCode = classCode;
    return request;
}

WatchBinding* AddWatchRequest(WatchBinding* p, HandleObject* object, const WatchRequest& request,
                              std::int32_t a) {
    if (object == nullptr) return p;
    EngineAddWatchRequest(object, request, a);
    EngineBindWatch(object, p, 1);
    return p;
}

// The three integers go to different calls: c is added with the request, a goes to the range
// binding and b to the pair binding. The 3 is given to both EngineBindWatch and
// EngineBindWatchPair, as 2 is in the pair form, so change the two together.
WatchBinding* AddRangeWatchRequest(WatchBinding* p, HandleObject* object, const WatchRequest& request,
                                   std::int32_t a, std::int32_t b, std::int32_t c) {
    if (object == nullptr) return p;
    EngineAddWatchRequest(object, request, c);
    EngineBindWatchRange(object, p, a);
    EngineBindWatch(object, p, 3);
    EngineBindWatchPair(object, p, b, 3);
    return p;
}

WatchBinding* AddPairWatchRequest(WatchBinding* p, HandleObject* object, const WatchRequest& request,
                                  std::int32_t a, std::int32_t b) {
    if (object == nullptr) return p;
    EngineAddWatchRequest(object, request, b);
    EngineBindWatch(object, p, 2);
    EngineBindWatchPair(object, p, a, 2);
    return p;
}

WatchBinding* MakeAnyPositionRequest(WatchBinding* p, HandleObject* object, std::int32_t a) {
    if (object == nullptr) return p;
    const WatchRequest request =
        RequestWithReals(kCategoryPositionWatch, kWatchAnyPosition, {std::numeric_limits<Real>::max()});
    return AddWatchRequest(p, object, request, a);
}

WatchBinding* MakeAngleRequest(WatchBinding* p, HandleObject* object, const Real& angle, const Real& u,
                               const Real& v, std::int32_t a) {
    if (object == nullptr) return p;
    const WatchRequest request =
        RequestWithReals(kCategoryPositionWatch, kWatchRelativePosition, {WrapAngle(angle), u, v});
    return AddWatchRequest(p, object, request, a);
}

WatchBinding* MakeListenerRangeRequest(WatchBinding* p, HandleObject* object, std::int32_t a, std::int32_t b,
                                       const Real& range) {
    if (object == nullptr) return p;
    const WatchRequest request =
        RequestWithReals(kCategoryListener, kWatchListenerRange, {WorldToGrid(range)});
    // The integers change places on the way: with a = 1 and b = 2, the range binding gets 2, the
    // pair binding gets 1, and the request is added with 0.
    return AddRangeWatchRequest(p, object, request, b, a, 0);
}

WatchBinding* MakeBodyWatchRequest(WatchBinding* p, HandleObject* object, std::int32_t a, const Real& u,
                                   const Real& v, const Real& w) {
    if (object == nullptr) return p;
    const WatchRequest request =
        RequestWithReals(kCategoryValueWatch, kWatchBody, {WorldToGrid(u), WorldToGrid(v), w});
    return AddPairWatchRequest(p, object, request, a, 0);
}

WatchBinding* MakeListenerRequest(WatchBinding* p, HandleObject* target, Real parameter, std::int32_t value) {
    if (target == nullptr) return p;
    return AddWatchRequest(p, target, RequestWithReals(kCategoryListener, kWatchListener, {parameter}),
                           value);
}

WatchBinding* MakeLinkRequest(WatchBinding* p, HandleObject* target, std::int32_t value) {
    if (target == nullptr) return p;
    return AddWatchRequest(p, target, MakeWatchRequestRecord(kCategoryListener, kWatchLink), value);
}

WatchBinding* MakeThresholdRequest(WatchBinding* p, HandleObject* target, Real parameter, Real threshold,
                                   std::int32_t value) {
    if (target == nullptr) return p;
    // Exactly 0 selects the default, so a threshold of zero cannot be requested; other values,
    // negative ones included, go through as they are.
    const Real used = threshold == 0 ? ThresholdListenerRef::kDefaultThreshold : threshold;
    return AddWatchRequest(p, target,
                           RequestWithReals(kCategoryValueWatch, kWatchThreshold, {parameter, used}), value);
}

WatchBinding* MakeValueRangeRequest(WatchBinding* p, HandleObject* target, Real a, Real b,
                                    std::int32_t value) {
    if (target == nullptr) return p;
    return AddWatchRequest(p, target, RequestWithReals(kCategoryValueWatch, kWatchValueRange, {a, b}), value);
}

WatchBinding* MakePositionRequest(WatchBinding* p, HandleObject* target, std::int32_t value, Real range) {
    if (target == nullptr) return p;
    // The range is stored without WorldToGrid, unlike in MakeListenerRangeRequest, so the two do
    // not take the same units.
    return AddWatchRequest(p, target, RequestWithReals(kCategoryPositionWatch, kWatchPosition, {range}),
                           value);
}

WatchBinding* MakeLinkPositionRequest(WatchBinding* p, HandleObject* target, std::int32_t value) {
    if (target == nullptr) return p;
    return AddWatchRequest(p, target, MakeWatchRequestRecord(kCategoryPositionWatch, kWatchLinkPosition),
                           value);
}

WatchBinding* MakeRelativePositionRequest(WatchBinding* p, HandleObject* target, Real x, Real y, Real z,
                                          std::int32_t extra) {
    if (target == nullptr) return p;
    return AddWatchRequest(
        p, target, RequestWithReals(kCategoryPositionWatch, kWatchRelativePosition, {x, y, z}), extra);
}

void WatcherSetupA(WatcherRecord& record, HandleObject* object) {
    SetUp(record, object, record.first, WatcherState::kFlagSetUp);
}

void WatcherSetupB(WatcherRecord& record, HandleObject* object) {
    // Sets the common flag as well as its own, so a test for kFlagSetUp covers both set-ups and
    // kFlagSetUpSecond singles out this one.
    SetUp(record, object, record.second, WatcherState::kFlagSetUp | WatcherState::kFlagSetUpSecond);
}

void WatcherUpdateA(WatcherRecord& record) {
    // The object is looked up again on each update from the recorded index and serial, not from a
    // stored pointer, so an entry reused under a new serial is not mistaken for the watched
    // object.
    EngineUpdateWatcher(LookupHandle(record.handle.index, record.handle.serial), record, record.first);
}

void WatcherUpdateB(WatcherRecord& record) {
    // Uses the block that WatcherSetupB set up with; a record set up through A is updated through
    // WatcherUpdateA, so that both steps read the same settings.
    EngineUpdateWatcher(LookupHandle(record.handle.index, record.handle.serial), record, record.second);
}

}  // namespace tessera
