#pragma once
// The world engine's two save passes and two load passes inside the object-system part of a
// saved game.
//
// Pass 1 restores every engine object with the index and serial it had, before anything reads a
// handle: the handle table's arrays (sizes, free chains, next serial), one record per in-use
// entry in handle order {index, serial, category, class code, dead, class-info handle}, each
// category's pass-1 data, then the class lists and the owner attachment lists in their order.
// Pass 2 holds what names other objects or runs in time: the engine's motion time, each category's
// pass-2 data and the engine's time queues with their pending object timers.
//
// A subsystem whose engine objects carry state of their own (shapes, bodies, regions, listener
// and value objects) registers hooks for its category once, before saving or loading:
//
//   EngineSaveHooks hooks;
//   hooks.make = [](WorldEngine&, TypeCode, TypeCode classCode) -> HandleObject* { return new
//   Shape(classCode); }; hooks.save1 = &SaveShapeCells;   hooks.load1 = &LoadShapeCells;
//   RegisterEngineSaveHooks(kCategoryShape, hooks);
//
// A category without hooks is restored as a bare HandleObject of that category (handle, class
// list and attachments kept). Loaders use the stream's failed state for every error (bad count,
// index out of range, entry used twice) and never allocate from an unchecked count.

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class HandleObject;
class WorldEngine;

struct EngineSaveHooks {
    // Makes an empty object of the category for a saved record; it then gets its saved handle and
    // class list from the pass. Null fails the load.
    HandleObject* (*make)(WorldEngine& engine, TypeCode category, TypeCode classCode) = nullptr;
    // Once the object has its handle (the object model makes a link's agent here).
    void (*restored)(HandleObject& object) = nullptr;
    // State that names no other object.
    void (*save1)(const HandleObject& object, platform::objects::MemoryStream& stream) = nullptr;
    void (*load1)(HandleObject& object, platform::objects::MemoryStream& stream) = nullptr;
    // State that names other objects by handle (resolved at once on load).
    void (*save2)(const HandleObject& object, platform::objects::MemoryStream& stream) = nullptr;
    void (*load2)(HandleObject& object, platform::objects::MemoryStream& stream) = nullptr;
};

// One set of hooks per category; a second registration replaces the first.
void RegisterEngineSaveHooks(TypeCode category, const EngineSaveHooks& hooks);
void UnregisterEngineSaveHooks(TypeCode category);
void ClearEngineSaveHooks();
const EngineSaveHooks* FindEngineSaveHooks(TypeCode category);

// The engine must have its handle slots set. Loading expects an engine that holds no objects
// (a fresh world); a load into an engine that does marks the stream failed.
void SaveEnginePass1(WorldEngine& engine, platform::objects::MemoryStream& stream);
void LoadEnginePass1(WorldEngine& engine, platform::objects::MemoryStream& stream);
void SaveEnginePass2(WorldEngine& engine, platform::objects::MemoryStream& stream);
void LoadEnginePass2(WorldEngine& engine, platform::objects::MemoryStream& stream);

}  // namespace tessera
