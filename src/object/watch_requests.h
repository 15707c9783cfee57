#pragma once
// Watch requests: condition records added to a watcher object of the engine (a listener or value
// watch object) rather than created. Each builder fills the record and hands it to the engine's
// add-request and bind operations on the object. Every builder returns its first argument
// unchanged and does nothing when the engine object is null; callers resolve their reference
// first.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class HandleObject;
struct WatcherRecord;
struct WatchBinding;
struct WatchRequest;

inline constexpr TypeCode kCategoryPositionWatch = CodeFromString("^pro");
inline constexpr TypeCode kWatchListener = 0x6072746C;
inline constexpr TypeCode kWatchLink = 0x606C6B6C;
inline constexpr TypeCode kWatchThreshold = 0x6072636D;
inline constexpr TypeCode kWatchValueRange = 0x6072706D;
inline constexpr TypeCode kWatchPosition = 0x60706F73;
inline constexpr TypeCode kWatchLinkPosition = 0x606C6E6B;
inline constexpr TypeCode kWatchRelativePosition = 0x6072656C;
inline constexpr TypeCode kWatchAnyPosition = 0x60706375;
inline constexpr TypeCode kWatchListenerRange = 0x6070696C;
inline constexpr TypeCode kWatchBody = 0x6070766D;

// The record in the creation-request layout: category, kind, 0, six zero words, -1, -1.
WatchRequest MakeWatchRequestRecord(TypeCode category, TypeCode classCode);

// Add-request with (request, a), then bind (p, 1).
WatchBinding* AddWatchRequest(WatchBinding* p, HandleObject* object, const WatchRequest& request,
                              std::int32_t a);
// Add-request with (request, c), range bind (p, a), bind (p, 3), pair bind (p, b, 3).
WatchBinding* AddRangeWatchRequest(WatchBinding* p, HandleObject* object, const WatchRequest& request,
                                   std::int32_t a, std::int32_t b, std::int32_t c);
// Add-request with (request, b), bind (p, 2), pair bind (p, a, 2).
WatchBinding* AddPairWatchRequest(WatchBinding* p, HandleObject* object, const WatchRequest& request,
                                  std::int32_t a, std::int32_t b);

// "^pro" any position: the largest finite Real as its first value.
WatchBinding* MakeAnyPositionRequest(WatchBinding* p, HandleObject* object, std::int32_t a);
// "^pro" angle: the wrapped angle, then u and v.
WatchBinding* MakeAngleRequest(WatchBinding* p, HandleObject* object, const Real& angle, const Real& u,
                               const Real& v, std::int32_t a);
// "^lis" range (world units, stored in grid units), added as a range request (b, a, 0).
WatchBinding* MakeListenerRangeRequest(WatchBinding* p, HandleObject* object, std::int32_t a, std::int32_t b,
                                       const Real& range);
// "^mod" body watch: u and v in grid units, w as given; added as a pair request (a, 0).
WatchBinding* MakeBodyWatchRequest(WatchBinding* p, HandleObject* object, std::int32_t a, const Real& u,
                                   const Real& v, const Real& w);

// Requests of the unit and ability code; each is added with AddWatchRequest (p, target, request,
// value).
WatchBinding* MakeListenerRequest(WatchBinding* p, HandleObject* target, Real parameter, std::int32_t value);
WatchBinding* MakeLinkRequest(WatchBinding* p, HandleObject* target, std::int32_t value);
// A threshold of 0 becomes the default threshold of the threshold watchers.
WatchBinding* MakeThresholdRequest(WatchBinding* p, HandleObject* target, Real parameter, Real threshold,
                                   std::int32_t value);
WatchBinding* MakeValueRangeRequest(WatchBinding* p, HandleObject* target, Real a, Real b,
                                    std::int32_t value);
WatchBinding* MakePositionRequest(WatchBinding* p, HandleObject* target, std::int32_t value, Real range = 0);
WatchBinding* MakeLinkPositionRequest(WatchBinding* p, HandleObject* target, std::int32_t value);
// "^pro" relative position with three values; `extra` is the value it is added with.
WatchBinding* MakeRelativePositionRequest(WatchBinding* p, HandleObject* target, Real x, Real y, Real z,
                                          std::int32_t extra);

// Set-up hands the record and its first (A) or second (B) settings block to the engine's set-up of
// the object, then sets the set-up flag (B also the second set-up flag) in the object's flag word.
void WatcherSetupA(WatcherRecord& record, HandleObject* object);
void WatcherSetupB(WatcherRecord& record, HandleObject* object);
// Update resolves the record's handle (null when stale) and hands the object, the record and its
// block to the engine's update.
void WatcherUpdateA(WatcherRecord& record);
void WatcherUpdateB(WatcherRecord& record);

}  // namespace tessera
